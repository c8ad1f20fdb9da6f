// The theft, watch and skill-use sections: starting numbers, a document setting every key, and the
// two look-alike records that must not accept each other's keys.
#include "tests/engine/content/config/config_reading.hpp"
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Pins the literal numbers. The edge cases below compare with freshly built records, which alone
// would not notice a changed default.
TEST(TheftWatchSkills, WithoutTheSectionsTheStartingNumbersStand) {
    const auto read = test::readConfigText("{}");
    EXPECT_TRUE(read.lines.empty());
    const auto& c = read.config;
    // By position the second value is baseChance (30) and the fourth the divisor (2); the two
    // empty strings are the attribute and skill ids.
    EXPECT_EQ(c.theft, (TheftRules{6, 30, 5, 2, -15, "", ""}));
    // WatchRules has the same shape as TheftRules, five integers and two strings, so values pasted
    // from one to the other would compile. The divisor starts at 3 here, not 2.
    EXPECT_EQ(c.watch, (WatchRules{6, 5, 3, 3, -5, "", ""}));
    // The strings at positions 0, 4 and 7 are skill ids, with the numbers that follow them in
    // between.
    EXPECT_EQ(c.skillUses, (SkillUseRules{"", 20, 3, 25, "", 15, 50, "", 20, 50, 60}));
}

TEST(TheftWatchSkills, EveryKeySetReadsCleanAndIsHeld) {
    // Every number in this document differs from its starting value, for instance 8 against 6 and
    // -20 against -15, so a key that was not read shows as the old number.
    const auto read = test::readConfigText(test::configFixture("rules_full.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_EQ(read.config.theft, (TheftRules{8, 40, 6, 3, -20, "wits", "sleight"}));
    EXPECT_EQ(read.config.watch, (WatchRules{5, 7, 4, 2, -8, "perception", "sneak"}));
    EXPECT_EQ(read.config.skillUses, (SkillUseRules{"haggle", 30, 4, 35, "medic", 10, 75, "outdoors", 25, 60, 70}));
}

TEST(TheftWatchSkills, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder<TheftRules>(readTheftRules, "theft");
    test::expectNullsReportInListOrder<WatchRules>(readWatchRules, "watch");
    test::expectNullsReportInListOrder<SkillUseRules>(readSkillUseRules, "skillUses");
    // Theft and watch both have seven rows, so the counts cannot tell them apart; the next test
    // compares the rows themselves.
    EXPECT_EQ(fieldInfosOf<TheftRules>().size(), 7u);
    EXPECT_EQ(fieldInfosOf<WatchRules>().size(), 7u);
    EXPECT_EQ(fieldInfosOf<SkillUseRules>().size(), 11u);
}

TEST(TheftWatchSkills, WatchDiffersFromTheftOnlyWhereItShould) {
    const auto theft = fieldInfosOf<TheftRules>();
    const auto watch = fieldInfosOf<WatchRules>();
    // Must hold before rows are compared by index, since the two lists are walked in step.
    ASSERT_EQ(theft.size(), watch.size());
    // Rows that differ: baseChance's label, the divisor and skill rows, and watch's omitted ids.
    for (std::size_t i : {0u, 2u, 4u}) EXPECT_EQ(theft[i], watch[i]) << theft[i].key;
    // Row 1 is baseChance in both records; only the wording differs, as the watch's chance is
    // counted per step.
    EXPECT_EQ(watch[1].label, "Base chance (%) a step");
    EXPECT_EQ(watch[3], test::fieldInfo({.key = "sneakDivisor", .label = "Sneaking divisor", .min = 1, .max = 10}));
    EXPECT_EQ(theft[5], test::fieldInfo({.key = "witsStat", .label = "Watcher attribute", .refKind = RefKind::Attribute}));
    // Same key, label and reference as theft's row 5. The one difference is omitIfDefault, which
    // theft's row does not set.
    EXPECT_EQ(watch[5], test::fieldInfo({.key = "witsStat",
                                   .label = "Watcher attribute",
                                   .refKind = RefKind::Attribute,
                                   .omitIfDefault = true}));
    EXPECT_EQ(watch[6], test::fieldInfo({.key = "sneakSkill",
                                   .label = "Stranger's skill",
                                   .refKind = RefKind::Skill,
                                   .omitIfDefault = true}));
    EXPECT_EQ(theft[6], test::fieldInfo({.key = "stealthSkill", .label = "Thief skill", .refKind = RefKind::Skill}));

    // Theft's keys say stealth where the watch's say sneak. Both directions are checked, so a row
    // copied from one record to the other without renaming its key fails.
    EXPECT_TRUE(isKnownTheftRulesKey("stealthDivisor"));
    EXPECT_FALSE(isKnownTheftRulesKey("sneakDivisor"));
    EXPECT_FALSE(isKnownTheftRulesKey("sneakSkill"));
    EXPECT_FALSE(isKnownWatchRulesKey("stealthDivisor"));
    EXPECT_FALSE(isKnownWatchRulesKey("stealthSkill"));
    EXPECT_TRUE(isKnownSkillUseRulesKey("survivalMax"));
    EXPECT_FALSE(isKnownSkillUseRulesKey("SurvivalMax"));
}

TEST(TheftWatchSkills, EdgeCases) {
    test::runConfigCases({
        {"theft's divisor key inside watch is a typo there and read in theft",
         R"({"theft": {"stealthDivisor": 4}, "watch": {"stealthDivisor": 5, "stealthSkill": "x"}})",
         {"warning: watch.stealthDivisor: unknown key, ignored (typo?)",
          "warning: watch.stealthSkill: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // The same key appears in both sections: 4 reaches theft, while the 5 inside watch is
             // only warned about and sneakDivisor keeps its starting 3.
             EXPECT_EQ(c.theft.stealthDivisor, 4);
             EXPECT_EQ(c.watch.sneakDivisor, 3);
             EXPECT_EQ(c.watch.sneakSkill, "");
         }},
        {"watch without its ids stays empty: the stand-by on theft's is the users' rule",
         R"({"theft": {"witsStat": "wits", "stealthSkill": "sleight"}, "watch": {"baseChance": 9}})",
         {},
         [](const GameConfig& c) {
             // Theft's ids are set in this document, yet the watch's stay empty: reading one
             // section copies nothing from the other. Code that uses the watch's ids has to handle
             // the empty string.
             EXPECT_EQ(c.watch.witsStat, "");
             EXPECT_EQ(c.watch.sneakSkill, "");
             EXPECT_EQ(c.watch.baseChance, 9);
         }},
        {"a chance outside 0..100 is stored without a word",
         R"({"theft": {"baseChance": 150}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.theft.baseChance, 150); }},
        {"a divisor given as a string keeps 2",
         R"({"theft": {"stealthDivisor": "3"}})",
         {"error: theft.stealthDivisor: expected an integer, got string"},
         [](const GameConfig& c) { EXPECT_EQ(c.theft.stealthDivisor, 2); }},
        {"a skill id given as a number",
         R"({"skillUses": {"barter": 1, "barterMax": 40}})",
         {"error: skillUses.barter: expected an id string, got number"},
         [](const GameConfig& c) {
             // The number 1 is not turned into the id "1"; barter stays empty and the next key is
             // still read.
             EXPECT_EQ(c.skillUses.barter, "");
             EXPECT_EQ(c.skillUses.barterMax, 40);
         }},
        {"sections that are no objects keep every starting number",
         R"({"theft": [], "watch": "x", "skillUses": null})",
         {"error: theft: expected an object, got array", "error: watch: expected an object, got string",
          "error: skillUses: expected an object, got null"},
         [](const GameConfig& c) {
             // A null section is reported like any other wrong type, unlike an absent one, which
             // is silent. In both situations the starting numbers remain.
             EXPECT_EQ(c.theft, TheftRules{});
             EXPECT_EQ(c.watch, WatchRules{});
             EXPECT_EQ(c.skillUses, SkillUseRules{});
         }},
    });
}

}  // namespace
}  // namespace bw
