// Gambling tables: a fresh table's stakes and heat, the game read by exact name, every key held,
// and the mismatches at their element paths.
#include <array>

#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Checks gambling tables from JSON to stored struct, including the game, which is an enum read
// from its name. A table starts with its defaults, and a value that can't be read leaves the
// default and adds an error line at the element's path. Enum names are tested twice: directly
// through readTableGame, and through a whole config document. Ranges in the field rows are checked
// as data only, since reading stores numbers outside them.
TEST(GamblingTables, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    Effects thrownOut;
    thrownOut.hurt = 5;
    thrownOut.log = "Out!";
    // All 19 members are given by position. Many neighbours are strings, so a swapped pair would
    // compile, and only the comparison with the fixture would show it.
    const GamblingTable den{"den",       "The Den",      TableGame::Tally, 2,          50,       "Beat the dealer.",
                            "den_heat",  8,              2,                "marked_deck", "sleight", 3,
                            "den_rig",   "den_rig_known", "den_won",       "den_lost",  "den_caught", thrownOut,
                            "Sal"};
    EXPECT_EQ(read.config.tables, std::vector<GamblingTable>{den});
}

TEST(GamblingTables, NullsAndNames) {
    test::expectNullsReportInListOrder(&readGamblingTable, "tables[0]");
    EXPECT_EQ(fieldInfosOf<GamblingTable>().size(), 19u);
    const auto names = enumNames<TableGame>();
    // The names are compared in order, since the error messages list the allowed values in that
    // same order.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
              (std::vector<std::string_view>{"pips", "wheel", "tally"}));
    // Tally is the third name and has the value 2, so names and enumerators line up when counted
    // from 0.
    EXPECT_EQ(static_cast<int>(TableGame::Tally), 2);
}

TEST(GamblingTables, RowsCarryTheirRangesFlagsAndReferences) {
    const auto rows = fieldInfosOf<GamblingTable>();
    EXPECT_EQ(rows[0], test::fieldInfo({.key = "id", .label = "ID", .required = true}));
    EXPECT_EQ(rows[2], test::fieldInfo({.key = "game", .label = "Game"}));
    // The range applies to this field alone; nothing in the row ties the maximum to the minimum
    // stake.
    EXPECT_EQ(rows[4], test::fieldInfo({.key = "maxStake", .label = "Maximum stake", .min = 1, .max = 10000}));
    // The heat numbers have no range.
    EXPECT_EQ(rows[7], test::fieldInfo({.key = "heatLimit", .label = "Suspicion limit", .omitIfDefault = true}));
    EXPECT_EQ(rows[10], test::fieldInfo({.key = "cheatSkill",
                                         .label = "Cheat skill",
                                         .refKind = RefKind::Skill,
                                         .omitIfDefault = true}));
    EXPECT_EQ(rows[17], test::fieldInfo({.key = "onCaught", .label = "When caught", .omitIfDefault = true}));
    EXPECT_TRUE(isKnownGamblingTableKey("caughtVar"));
    // "heat" is only the beginning of real keys such as heatLimit, and a partial key doesn't
    // count.
    EXPECT_FALSE(isKnownGamblingTableKey("heat"));
}

TEST(GamblingTables, ReadTableGameTakesOnlyTheExactNames) {
    struct Case {
        const char* json;
        TableGame expected;
        const char* message;  // empty: read
    };
    // The failing rows expect Wheel because the loop starts from it. A different case or an empty
    // string is an unknown value, while a number or null is refused earlier as not being a string,
    // with another message.
    const Case cases[] = {
        {R"("pips")", TableGame::Pips, ""},
        {R"("wheel")", TableGame::Wheel, ""},
        {R"("tally")", TableGame::Tally, ""},
        {R"("dice")", TableGame::Wheel, "unknown value 'dice' (allowed: pips, wheel, tally)"},
        {R"("Wheel")", TableGame::Wheel, "unknown value 'Wheel' (allowed: pips, wheel, tally)"},
        {R"("")", TableGame::Wheel, "unknown value '' (allowed: pips, wheel, tally)"},
        {"1", TableGame::Wheel, "expected a string, got number"},
        {"null", TableGame::Wheel, "expected a string, got null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // New for each case, since diagnostics add up and an earlier error would break the checks
        // of the next one.
        Diagnostics got;
        TableGame game = TableGame::Wheel;  // a value other than the first, so "left as it was" shows
        readTableGame(test::parseForTest(c.json), game, ReadContext{got, ""}, "tables[0].game");
        EXPECT_EQ(game, c.expected);
        if (*c.message == '\0') {
            EXPECT_TRUE(got.empty());
        } else {
            // The reader's line is severity, path and message. The explicit std::string is needed
            // because two character pointers can't be joined with +.
            EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{std::string("error: tables[0].game: ") + c.message});
        }
    }
}

// 3000000000 is refused although heatLimit has no range, because it exceeds 2147483647, the most a
// 32-bit integer holds. The last case gives no check function, so only its lines are compared.
TEST(GamblingTables, EdgeCases) {
    test::runConfigCases({
        {"a table with only id and game holds the fresh stakes and heat",
         R"({"tables": [{"id": "wheel1", "game": "wheel"}]})",
         {},
         [](const GameConfig& c) {
             // Setting just id and game on a fresh table means the other fields are compared with
             // the defaults.
             GamblingTable expected;
             expected.id = "wheel1";
             expected.game = TableGame::Wheel;
             EXPECT_EQ(c.tables, std::vector<GamblingTable>{expected});
             // The equality above would move along with changed defaults. The literals fix them:
             // stakes 1 to 20, limit 10, 1 per big win, 2 for cheating.
             EXPECT_EQ((std::array{expected.minStake, expected.maxStake, expected.heatLimit, expected.heatPerBigWin,
                                   expected.cheatHeat}),
                       (std::array{1, 20, 10, 1, 2}));
             EXPECT_EQ(expected.onCaught, Effects{});
         }},
        {"an unknown game leaves pips",
         R"({"tables": [{"id": "t", "game": "dice"}]})",
         {"error: tables[0].game: unknown value 'dice' (allowed: pips, wheel, tally)"},
         [](const GameConfig& c) { EXPECT_EQ(c.tables.at(0).game, TableGame::Pips); }},
        {"tables given as an object leaves the list empty",
         R"({"tables": {"id": "t"}})",
         {"error: tables: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.tables.empty()); }},
        {"a table that is a number is still appended with every default",
         R"({"tables": [5]})",
         {"error: tables[0]: expected an object, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.tables, std::vector<GamblingTable>{GamblingTable{}}); }},
        {"a heat limit past 32 bits keeps 10",
         R"({"tables": [{"heatLimit": 3000000000}]})",
         {"error: tables[0].heatLimit: number 3000000000 is out of range"},
         [](const GameConfig& c) { EXPECT_EQ(c.tables.at(0).heatLimit, 10); }},
        {"an unknown key is warned after the table's fields",
         R"({"tables": [{"heat": 3, "dealer": 4, "name": "Den"}]})",
         {"error: tables[0].dealer: expected a string, got number", "warning: tables[0].heat: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.tables.at(0).name, "Den"); }},
        {"stakes outside their range, and a maximum under the minimum, are stored",
         R"({"tables": [{"minStake": 0, "maxStake": -5}]})",
         {},
         [](const GameConfig& c) {
             // Both are below the row's minimum of 1, and -5 is also under the minimum stake. They
             // are stored without a diagnostic, so code using a table can't assume minStake <=
             // maxStake from reading alone.
             EXPECT_EQ(c.tables.at(0).minStake, 0);
             EXPECT_EQ(c.tables.at(0).maxStake, -5);
         }},
        {"the caught outcome reports at its path",
         R"({"tables": [{"onCaught": {"table": 3}, "cheatItem": false}]})",
         {"error: tables[0].cheatItem: expected an id string, got boolean",
          "error: tables[0].onCaught.table: expected an id string, got number"}},
    });
}

}  // namespace
}  // namespace bw
