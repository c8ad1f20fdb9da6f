// Reading achievement definitions.
#include "engine/content/types/achievement_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Checks how achievement JSON becomes a record: first a text that sets each key, then a table of
// odd inputs, then the rarity reader on its own, and last the field list that the reading follows.
// A table case pairs a JSON text with the change it should make to the starting record and the
// messages it should raise, in order. The suffix below ends both rarity refusals in the table, so
// a new rarity name has to be added here as well.
constexpr const char* kRarityAllowed = " (allowed: common, uncommon, rare, legendary)";

TEST(AchievementDefRead, EveryKeyReadsIntoItsMember) {
    // Each value has to differ from the member's default, because readEveryKey also fails on a
    // member that still equals a fresh record's. A field added to the list therefore needs a key
    // with a non-default value in this text.
    const auto achievement = readEveryKey<AchievementDef>(readAchievementDef, R"({
      "schemaVersion": 2, "id": "dry_week", "name": "Dry Week", "description": "Seven days, no water bought.",
      "hint": "Ration.", "category": "survival", "rarity": "legendary", "hidden": true, "coop": true,
      "when": {"stat": "day", "gte": 7}, "counter": "sat", "count": 3})");
    const auto expected = made<AchievementDef>([](AchievementDef& a) {
        a.schemaVersion = 2;
        a.id = "dry_week";
        a.name = "Dry Week";
        a.description = "Seven days, no water bought.";
        a.hint = "Ration.";
        a.category = "survival";
        a.rarity = Rarity::Legendary;
        a.hidden = true;
        a.coop = true;
        a.when = made<Condition>([](Condition& c) {
            c.stat = ConditionStat::Day;
            c.gte = 7;
        });
        a.counter = "sat";
        a.count = 3;
    });
    // readEveryKey only shows that each member changed. This comparison shows that it took the
    // value of its own key, so a reader that crossed name and description would fail here.
    EXPECT_TRUE(achievement == expected);
}

TEST(AchievementDefRead, EdgeCases) {
    // Reading doesn't apply the limits of the rows: count -1 is stored without a message though
    // its row has min 0, and the required category may be missing. For when, null means absent,
    // but 4 gives an error and still leaves a present, default condition. The epic case starts
    // from Rare and expects no change, so a refused name must not reset the member. In the last
    // case counter stands first in the text, yet category is reported first, as in the list.
    const std::vector<ReadCase<AchievementDef>> cases = {
        {"required texts and ids only", R"({"id": "a", "name": "A", "description": "D", "category": "c"})",
         [](AchievementDef& a) {
             a.id = "a";
             a.name = "A";
             a.description = "D";
             a.category = "c";
         }},
        {"every rarity name", R"({"rarity": "uncommon"})", [](AchievementDef& a) { a.rarity = Rarity::Uncommon; }},
        {"capitalised rarity", R"({"rarity": "Rare"})", {},
         {errorLine("rarity", std::string("unknown value 'Rare'") + kRarityAllowed)}},
        {"unknown rarity keeps what was there", R"({"rarity": "epic"})", {},
         {errorLine("rarity", std::string("unknown value 'epic'") + kRarityAllowed)},
         [](AchievementDef& a) { a.rarity = Rarity::Rare; }},
        {"rarity a number", R"({"rarity": 2})", {}, {mismatchLine("rarity", "a string", "number")}},
        {"negative count reads", R"({"count": -1})", [](AchievementDef& a) { a.count = -1; }},
        {"when null stays absent", R"({"when": null})"},
        {"when a number is present at its defaults", R"({"when": 4})",
         [](AchievementDef& a) { a.when = Condition{}; }, {mismatchLine("when", "an object", "number")}},
        {"when's own messages", R"({"when": {"stat": "mood"}})",
         [](AchievementDef& a) { a.when = made<Condition>([](Condition& c) { c.stat = ConditionStat::Level; }); },
         {errorLine("when.stat", "unknown value 'mood' (allowed: level, xp, water, day, parched, hour, clock)")}},
        {"hidden a number", R"({"hidden": 1})", {}, {mismatchLine("hidden", "true or false", "number")}},
        {"category is an id, counter a text", R"({"counter": 1, "category": 2})", {},
         {mismatchLine("category", "an id string", "number"), mismatchLine("counter", "a string", "number")}},
    };
    runReadCases<AchievementDef>(readAchievementDef, cases, "");
}

TEST(AchievementDefRead, RarityReaderAlone) {
    Diagnostics got;
    // Starts at another rarity than the JSON names, so a reader that writes nothing fails below.
    Rarity rarity = Rarity::Common;
    readRarity(parseCaseJson(R"("legendary")"), rarity, ReadContext{got, kFile}, "rarity");
    EXPECT_EQ(rarity, Rarity::Legendary);
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

TEST(AchievementDefRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(listKeys<AchievementDef>(),
              (std::vector<std::string>{"schemaVersion", "id", "name", "description", "hint", "category", "rarity",
                                        "hidden", "coop", "when", "counter", "count"}));
    // Members not named in an expected row stay at FieldInfo's defaults, so each comparison also
    // covers the limits, help and flags a row should not have.
    EXPECT_EQ(listRow<AchievementDef>("category"), (FieldInfo{.key = "category", .label = "Category", .required = true}));
    EXPECT_EQ(listRow<AchievementDef>("coop"), (FieldInfo{.key = "coop", .label = "Co-op only", .omitIfDefault = true}));
    EXPECT_EQ(listRow<AchievementDef>("count"), (FieldInfo{.key = "count", .label = "Count", .min = 0, .omitIfDefault = true}));
    EXPECT_EQ(listRow<AchievementDef>("counter"),
              (FieldInfo{.key = "counter",
                         .label = "Counter",
                         .help = "A counter the game keeps: passed:<skill>, job_won:<minigame>, visited, sat...",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<AchievementDef>("hint"), (FieldInfo{.key = "hint", .label = "Hint (hidden)", .omitIfDefault = true}));
}

}  // namespace
}  // namespace bw::test
