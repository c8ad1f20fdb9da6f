// The ledger screen: a fresh gauge's 100 and 30, every key held, and the mismatches of its flag,
// page names and lists at their paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Needs full_config.json as a whole to read without a line, so a misspelt key in another section
// of that fixture fails this test too, although just the ledger is compared.
TEST(LedgerScreen, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Filled by position in the order of the field list. The six strings of the crew member all
    // differ, as do the four of the upgrade, so two members swapped by the reader would show. The
    // gauge's 80 and 20 stay clear of the defaults 100 and 30, which a key left unread would leave
    // behind.
    const LedgerScreen expected{
        "The Ledger",
        {"DAY", "HANDS", "JOBS", "DOCK", "NAME"},
        {{"Fuel", "fuel", 80, "fuel_cap", 20}},
        true,
        "debt",
        "The Harbour Bank",
        {{"mara", "Mara", "Pilot", "mara_hired", "mara_post", "mara_morale"}},
        {{"winch", "Winch", "Lifts crates.", "winch_built"}},
        {{"fence", "Old Tam"}},
    };
    EXPECT_EQ(read.config.ledger, expected);
}

// Each nested struct has a reader that can be called alone with the path it would have inside the
// ledger. That keeps its nulls apart from those of the screen, where a null for gauges is refused
// as a whole and no gauge is reached.
TEST(LedgerScreen, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder(&readLedgerScreen, "ledger");
    // Written by hand, like the four counts below, so a field added to one of these structs has to
    // be entered here as well.
    EXPECT_EQ(fieldInfosOf<LedgerScreen>().size(), 9u);
    test::expectNullsReportInListOrder(&readLedgerGauge, "ledger.gauges[0]");
    EXPECT_EQ(fieldInfosOf<LedgerGauge>().size(), 5u);
    test::expectNullsReportInListOrder(&readCrewMember, "ledger.crew[0]");
    EXPECT_EQ(fieldInfosOf<CrewMember>().size(), 6u);
    test::expectNullsReportInListOrder(&readUpgrade, "ledger.upgrades[0]");
    EXPECT_EQ(fieldInfosOf<Upgrade>().size(), 4u);
    test::expectNullsReportInListOrder(&readBuyer, "ledger.buyers[0]");
    EXPECT_EQ(fieldInfosOf<Buyer>().size(), 2u);
}

TEST(LedgerScreen, RowsCarryTheirRangesFlagsAndReferences) {
    const auto screen = fieldInfosOf<LedgerScreen>();
    // The help speaks of five names, but the number is not checked while reading: the edge cases
    // keep a list of three.
    EXPECT_EQ(screen[1], test::fieldInfo({.key = "pages",
                                          .label = "Page names",
                                          .help = "Five: empty is TODAY, CREW, CONTRACTS, YARD, STANDING",
                                          .omitIfDefault = true}));
    // The row marks the id as the name of a world variable. Reading asks just for a string, which
    // is why a debt of 500 is refused as no id and not taken as an amount.
    EXPECT_EQ(screen[4], test::fieldInfo({.key = "debt",
                                          .label = "Debt (variable)",
                                          .refKind = RefKind::WorldVariable,
                                          .omitIfDefault = true}));
    const auto gauge = fieldInfosOf<LedgerGauge>();
    EXPECT_EQ(gauge[0], test::fieldInfo({.key = "label", .label = "Label", .required = true}));
    // Has a lower bound and no upper one, unlike low in the next check, which is a percentage from
    // 0 to 100.
    EXPECT_EQ(gauge[2], test::fieldInfo({.key = "max", .label = "Most", .min = 1}));
    EXPECT_EQ(gauge[4], test::fieldInfo({.key = "low", .label = "Low under (%)", .min = 0, .max = 100}));
    EXPECT_EQ(fieldInfosOf<CrewMember>()[4], test::fieldInfo({.key = "assignment",
                                                              .label = "Assignment (enum variable)",
                                                              .refKind = RefKind::WorldVariable,
                                                              .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<Upgrade>()[3], test::fieldInfo({.key = "built",
                                                           .label = "Built (variable)",
                                                           .required = true,
                                                           .refKind = RefKind::WorldVariable}));
    // A buyer is tied to its trader through this id. The row calls it required, yet a buyer with
    // just a name reads without a diagnostic and keeps an empty npc, as the edge cases show.
    EXPECT_EQ(fieldInfosOf<Buyer>()[0], test::fieldInfo({.key = "npc",
                                                         .label = "Trader (NPC template)",
                                                         .required = true,
                                                         .refKind = RefKind::NpcTemplate}));
    EXPECT_TRUE(isKnownLedgerScreenKey("debtTo"));
    // The same key turns up in the edge cases, where it gives a warning at ledger.crew[0].wage and
    // the name beside it is still read.
    EXPECT_FALSE(isKnownCrewMemberKey("wage"));
}

TEST(LedgerScreen, EdgeCases) {
    test::runConfigCases({
        {"a ledger holding only its title",
         R"({"ledger": {"title": "Books"}})",
         {},
         [](const GameConfig& c) {
             // Compares the whole screen and not just the title, so a single given key must not
             // disturb any other member of the ledger.
             LedgerScreen expected;
             expected.title = "Books";
             EXPECT_EQ(c.ledger, expected);
         }},
        {"a gauge with only label and var reads 100 and 30; out-of-range numbers are kept",
         R"({"ledger": {"gauges": [{"label": "Hull", "var": "hull"}, {"max": 0, "low": 250}]}})",
         {},
         [](const GameConfig& c) {
             // The second gauge breaks both ranges of its rows, max 0 under the minimum of 1 and
             // low 250 over 100, and is stored as given. Its missing label and var stay empty
             // without an error, and the first gauge shows 100 and 30 from a fresh gauge.
             EXPECT_EQ(c.ledger.gauges, (std::vector<LedgerGauge>{{"Hull", "hull", 100, "", 30}, {"", "", 0, "", 250}}));
         }},
        {"three page names are kept; a number among them leaves an empty name",
         R"({"ledger": {"pages": ["A", "B", 3]}})",
         {"error: ledger.pages[2]: expected a string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.ledger.pages, (std::vector<std::string>{"A", "B", ""})); }},
        {"cargo given as yes stays false",
         R"({"ledger": {"cargo": "yes"}})",
         {"error: ledger.cargo: expected true or false, got string"},
         [](const GameConfig& c) { EXPECT_FALSE(c.ledger.cargo); }},
        {"a buyer without npc reads without a word",
         R"({"ledger": {"buyers": [{"name": "Tam"}]}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.ledger.buyers, (std::vector<Buyer>{{"", "Tam"}})); }},
        {"ledger given as an array leaves the section as it was",
         R"({"ledger": [{"title": "Books"}]})",
         {"error: ledger: expected an object, got array"},
         [](const GameConfig& c) { EXPECT_EQ(c.ledger, LedgerScreen{}); }},
        {"an unknown key of a crew member is warned at its path",
         R"({"ledger": {"crew": [{"name": "Mara", "wage": 3}]}})",
         {"warning: ledger.crew[0].wage: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.ledger.crew.at(0).name, "Mara"); }},
        {"the debt variable is an id, whom it is owed to a text",
         R"({"ledger": {"debt": 500, "debtTo": 7, "upgrades": {}, "gauges": [{"low": "30"}]}})",
         {"error: ledger.gauges[0].low: expected an integer, got string",
          "error: ledger.debt: expected an id string, got number", "error: ledger.debtTo: expected a string, got number",
          "error: ledger.upgrades: expected an array, got object"},
         [](const GameConfig& c) {
             // The gauge's error comes before that of debt although the document names debt first,
             // because the lines follow the field list.
             EXPECT_EQ(c.ledger.debt, "");
             // This 30 is the default and not the text "30" converted: the error for
             // ledger.gauges[0].low says that the string was refused.
             EXPECT_EQ(c.ledger.gauges.at(0).low, 30);
         }},
    });
}

}  // namespace
}  // namespace bw
