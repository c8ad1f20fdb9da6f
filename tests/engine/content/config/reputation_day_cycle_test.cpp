// The reputation tiers and day-cycle keys: fresh elements carry their own defaults (-100, 100),
// wrong elements are still appended, and the element paths name their index.
#include "tests/engine/content/config/config_reading.hpp"
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Checks two lists that sit at the top level of the config, the reputation tiers and the day-cycle
// keys, from JSON text to stored elements and diagnostic lines. An element starts from its
// struct's defaults and then takes whichever members have the right type. Range limits live in the
// field rows for other users of the list; reading stores numbers outside them without a line.
TEST(ReputationDayCycle, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("rules_full.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The third and fourth values are min and pricePercent. The second tier has both flags off and
    // an empty text, so values carried over from the first would show.
    EXPECT_EQ(read.config.reputation,
              (std::vector<ReputationTier>{{"hated", "Hated", -100, 200, true, true, "{npc} spits."},
                                           {"liked", "Liked", 30, 90, false, false, ""}}));
    // The values are at, tint and light, with at counted in percent of the day: 25 is a quarter of
    // the way through.
    EXPECT_EQ(read.config.dayCycle,
              (std::vector<DayCycleKey>{{0, "sky.night", 230}, {25, "sky.dawn", 120}}));
}

TEST(ReputationDayCycle, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder<ReputationTier>(readReputationTier, "reputation[3]");
    test::expectNullsReportInListOrder<DayCycleKey>(readDayCycleKey, "dayCycle[0]");
    // The counts guard against a row missing from the list, which the null check can't see because
    // it builds its expectations from that list.
    EXPECT_EQ(fieldInfosOf<ReputationTier>().size(), 7u);
    EXPECT_EQ(fieldInfosOf<DayCycleKey>().size(), 3u);
    EXPECT_EQ(fieldInfosOf<ReputationTier>()[3],
              test::fieldInfo({.key = "pricePercent", .label = "Prices (%)", .min = 10, .max = 1000}));
    // The row marks the tint as required and as a palette reference, yet reading checks neither:
    // an empty key object and a tint such as a.b both pass without a line.
    EXPECT_EQ(fieldInfosOf<DayCycleKey>()[1],
              test::fieldInfo({.key = "tint", .label = "Tint", .required = true, .refKind = RefKind::PaletteColour}));
}

TEST(ReputationDayCycle, EdgeCases) {
    test::runConfigCases({
        {"a tier of only id and name starts at -100 with prices at 100%",
         R"({"reputation": [{"id": "neutral", "name": "Neutral"}]})",
         {},
         [](const GameConfig& c) {
             // A pricePercent of 100 leaves prices unchanged, and -100 is the default for min.
             EXPECT_EQ(c.reputation, (std::vector<ReputationTier>{{"neutral", "Neutral", -100, 100, false, false, ""}}));
         }},
        {"a tier that is a string is still appended with the fresh defaults",
         R"({"reputation": ["hated", {"id": "b", "min": 10}]})",
         {"error: reputation[0]: expected an object, got string"},
         [](const GameConfig& c) {
             ASSERT_EQ(c.reputation.size(), 2u);
             // Nothing could be read from the string, so these are the struct's own defaults and
             // not zeros.
             EXPECT_EQ(c.reputation[0].min, -100);
             EXPECT_EQ(c.reputation[0].pricePercent, 100);
             EXPECT_EQ(c.reputation[1].min, 10);
         }},
        {"reputation as an object",
         R"({"reputation": {"id": "x"}})",
         {"error: reputation: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.reputation.empty()); }},
        {"out-of-range standing and prices are stored as read",
         R"({"reputation": [{"min": 150, "pricePercent": 5}]})",
         {},
         [](const GameConfig& c) {
             // Here 5 lies under the row's minimum of 10 and is still stored as given.
             EXPECT_EQ(c.reputation.at(0).min, 150);
             EXPECT_EQ(c.reputation.at(0).pricePercent, 5);
         }},
        {"hostile given as 1 in the third tier",
         R"({"reputation": [{}, {}, {"hostile": 1, "pricePercent": 3000000000}]})",
         {"error: reputation[2].pricePercent: number 3000000000 is out of range",
          "error: reputation[2].hostile: expected true or false, got number"},
         [](const GameConfig& c) {
             EXPECT_FALSE(c.reputation.at(2).hostile);
             // The number 3000000000 is above 2147483647, the largest signed 32-bit value, so it
             // is refused and 100 stays. This differs from the 5 above, which fits the type and
             // only misses the row's range.
             EXPECT_EQ(c.reputation.at(2).pricePercent, 100);
         }},
        {"a key at 12.5 percent of the day keeps 0",
         R"({"dayCycle": [{"tint": "a.b"}, {"at": 12.5, "light": 40}]})",
         {"error: dayCycle[1].at: expected an integer, got number"},
         [](const GameConfig& c) {
             // A fraction is refused outright and not cut down to 12, so at stays 0 while light in
             // the same object is still read.
             EXPECT_EQ(c.dayCycle.at(1).at, 0);
             EXPECT_EQ(c.dayCycle.at(1).light, 40);
         }},
        {"a colour key is a typo; the key's other members read",
         R"({"dayCycle": [{"colour": "sky.red", "at": 50, "tint": "sky.noon", "light": 9}]})",
         {"warning: dayCycle[0].colour: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.dayCycle, (std::vector<DayCycleKey>{{50, "sky.noon", 9}})); }},
        {"a key {} is at 0 with no tint and no light",
         R"({"dayCycle": [{}]})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.dayCycle, (std::vector<DayCycleKey>{{0, "", 0}})); }},
        {"an empty day-cycle array leaves the list empty",
         R"({"dayCycle": []})",
         {},
         [](const GameConfig& c) { EXPECT_TRUE(c.dayCycle.empty()); }},
    });
}

}  // namespace
}  // namespace bw
