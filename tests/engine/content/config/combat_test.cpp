// The combat section: its defaults (a punch is not a fresh attack profile), a document setting every
// key, and the body plans' nested lists with their paths.
#include "tests/engine/content/config/config_reading.hpp"

namespace bw {
namespace {

using test::ConfigCase;

// Feeds JSON to the combat section's reader and compares two results: the diagnostic lines in
// order and the CombatRules left behind. Most tests go through a whole config document, while some
// call readCombatRules or readBodyZone directly with a path and a Diagnostics of their own. The
// tests share no state, and reads start from the section's defaults unless a test fills it first.
// The last test leaves reading aside and checks the lookups of plans and zones.
TEST(CombatRules, FreshSectionHoldsTheStartingNumbers) {
    const CombatRules combat;
    EXPECT_EQ(combat.hpBase, 15);
    EXPECT_EQ(combat.apBase, 5);
    EXPECT_EQ(combat.apMin, 6);
    EXPECT_EQ(combat.apMax, 10);
    EXPECT_EQ(combat.minHitChance, 5);
    EXPECT_EQ(combat.maxHitChance, 95);
    EXPECT_EQ(combat.critDamagePercent, 200);
    EXPECT_EQ(combat.darkAt, 200);
    EXPECT_TRUE(combat.bodyPlans.empty());
    // The unarmed attack is 3/1/3/1 while a fresh profile is 4/1/4/1; the rest is a fresh profile's.
    AttackProfile punch;
    punch.apCost = 3;
    punch.damageMax = 3;
    EXPECT_EQ(combat.unarmed, punch);
    // These two pin the other side of the difference. Without them a fresh profile could drift to
    // 3 and the comparison above would still pass.
    EXPECT_EQ(AttackProfile{}.apCost, 4);
    EXPECT_EQ(AttackProfile{}.damageMax, 4);

    // A key that isn't in the document is no problem: it gives no line and leaves the default in
    // place.
    const auto read = test::readConfigText("{}");
    EXPECT_TRUE(read.lines.empty());
    EXPECT_EQ(read.config.combat, combat);
}

// The expected section starts from the defaults, so a fixture value that isn't repeated here, or a
// value here that the reader dropped, makes the final comparison fail.
TEST(CombatRules, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("rules_full.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});

    CombatRules expected;
    expected.hpBase = 20;
    expected.hpPerConstitution = 4;
    expected.hpPerLevel = 5;
    expected.regenTicks = 90;
    expected.apBase = 6;
    expected.apMin = 7;
    expected.apMax = 12;
    expected.moveApCost = 2;
    expected.hitBonus = -10;
    expected.critPercent = 5;
    expected.critDamagePercent = 150;
    expected.scalePercent = 50;
    expected.scaleSkillPerLevel = 3;
    expected.critStyleTier = 2;
    expected.coverPenalty = 25;
    expected.darkPenalty = 30;
    expected.darkAt = 180;
    expected.litRange = 3;
    expected.styleChance = 15;
    expected.rangePenalty = 6;
    expected.minHitChance = 10;
    expected.maxHitChance = 90;
    expected.unarmed.skill = "brawl";
    expected.unarmed.apCost = 2;
    expected.unarmed.damageMin = 2;
    expected.unarmed.damageMax = 6;
    expected.unarmed.sound = "punch";
    expected.aiDelayTicks = 20;
    expected.escapeRange = 9;
    expected.bloodDecal = "decals.blood";
    expected.blastDecal = "decals.scorch";
    expected.aimedApCost = 2;
    // The zones are filled by position, so the order of BodyZone's members matters: two
    // neighbouring numbers such as -40 and 200 could be swapped and still compile. The crawler
    // covers a plan with an empty zone list.
    expected.bodyPlans = {
        BodyPlan{"human",
                 {BodyZone{"head", "Head", -40, 200, 1, false, 50, 10},
                  BodyZone{"arms", "Arms", -20, 80, 0, true, 30, 45}}},
        BodyPlan{"crawler", {}},
    };
    expected.restraint = "irons";
    EXPECT_EQ(read.config.combat, expected);
}

// The document and the expected lines are both generated from the type, so the comparison covers
// the order of the errors and their number. A null is reported and overwrites nothing, which is
// why the section still equals a fresh one.
TEST(CombatRules, ListsAndKeysGiveOneErrorPerFieldInListOrder) {
    Diagnostics got;
    CombatRules combat;
    readCombatRules(nullsDocument<CombatRules>(), combat, ReadContext{got, ""}, "combat");
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<CombatRules>("", "combat")));
    EXPECT_EQ(combat, CombatRules{});
    // The counts are written out because a field missing from the list could vanish from the
    // document and the expected lines alike, and the comparisons would still agree.
    EXPECT_EQ(fieldInfosOf<CombatRules>().size(), 30u);
    EXPECT_EQ(fieldInfosOf<BodyPlan>().size(), 2u);
    EXPECT_EQ(fieldInfosOf<BodyZone>().size(), 8u);

    // null inside a zone: a nested list's element paths carry both indices.
    got = Diagnostics{};
    BodyZone zone;
    // The path is just text handed to the reader, which puts its keys after it, so a zone can be
    // read alone and still report as if it sat in the second plan.
    readBodyZone(nullsDocument<BodyZone>(), zone, ReadContext{got, ""}, "combat.bodyPlans[1].zones[2]");
    EXPECT_EQ(diagnosticLines(got),
              diagnosticLines(expectedNullDiagnostics<BodyZone>("", "combat.bodyPlans[1].zones[2]")));
    EXPECT_EQ(zone, BodyZone{});
}

TEST(CombatRules, RowsCarryTheirRangesFlagsAndReferences) {
    const auto rows = fieldInfosOf<CombatRules>();
    // styleChance is declared before coverPenalty but listed after litRange.
    EXPECT_EQ(rows[14].key, "coverPenalty");
    // Row numbers count from 0 in list order: coverPenalty 14, darkPenalty 15, darkAt 16, litRange
    // 17, styleChance 18. Inserting a row moves the ones after it, and the indices here must
    // follow.
    EXPECT_EQ(rows[18].key, "styleChance");
    // A whole row is compared, so what isn't named must hold Row's defaults: not required, no
    // reference, no help, and not omitted when default.
    EXPECT_EQ(rows[8], test::fieldInfo({.key = "hitBonus", .label = "Hit bonus", .min = -100, .max = 100}));
    // The last of the 30 rows.
    EXPECT_EQ(rows[29], test::fieldInfo({.key = "restraint",
                                   .label = "Restraint (irons)",
                                   .refKind = RefKind::Item,
                                   .help = "The item that puts someone downed in irons (one each time). Empty: "
                                           "nobody's taken alive",
                                   .omitIfDefault = true}));
    EXPECT_EQ(rows[25].refKind, RefKind::PaletteColour);
    const auto zone = fieldInfosOf<BodyZone>();
    // The range only describes the field here. Reading doesn't enforce it, as the hit bonus of 500
    // among the edge cases shows.
    EXPECT_EQ(zone[2], test::fieldInfo({.key = "hitModifier", .label = "Hit modifier", .min = -95, .max = 50}));
    EXPECT_TRUE(zone[1].required);
}

// Each case is read into a config of its own, so the cases can't affect each other. An ASSERT that
// fails inside a check leaves only that lambda, and the remaining cases still run.
TEST(CombatRules, EdgeCases) {
    test::runConfigCases({
        {"a zone without its numbers keeps 100/50/50; missing id and name are validation's business",
         R"({"combat": {"bodyPlans": [{"id": "p", "zones": [{"hitModifier": -5}]}]}})",
         {},
         [](const GameConfig& c) {
             ASSERT_EQ(c.combat.bodyPlans.size(), 1u);
             ASSERT_EQ(c.combat.bodyPlans[0].zones.size(), 1u);
             const auto& zone = c.combat.bodyPlans[0].zones[0];
             EXPECT_EQ(zone.hitModifier, -5);
             EXPECT_EQ(zone.damagePercent, 100);
             EXPECT_EQ(zone.atX, 50);
             EXPECT_EQ(zone.atY, 50);
             // A missing id gives no diagnostic when reading; the zone just holds an empty one.
             EXPECT_EQ(zone.id, "");
         }},
        {"unarmed read in place keeps the section's own 3/1/3/1 for keys it leaves out",
         R"({"combat": {"unarmed": {"damageMax": 5}}})",
         {},
         [](const GameConfig& c) {
             // This is 3 and not 4 because the reader writes into the existing profile. Starting
             // from a new AttackProfile would give 4 for the missing key.
             EXPECT_EQ(c.combat.unarmed.apCost, 3);
             EXPECT_EQ(c.combat.unarmed.damageMin, 1);
             EXPECT_EQ(c.combat.unarmed.damageMax, 5);
             EXPECT_EQ(c.combat.unarmed.range, 1);
         }},
        {"unarmed that is no object leaves the punch alone",
         R"({"combat": {"unarmed": [3]}})",
         {"error: combat.unarmed: expected an object, got array"},
         [](const GameConfig& c) { EXPECT_EQ(c.combat.unarmed, defaultUnarmedAttack()); }},
        {"bodyPlans as an object",
         R"({"combat": {"bodyPlans": {"id": "human"}}})",
         {"error: combat.bodyPlans: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.combat.bodyPlans.empty()); }},
        {"a plan that is a string is kept as an empty plan",
         R"({"combat": {"bodyPlans": ["human", {"id": "b"}]}})",
         {"error: combat.bodyPlans[0]: expected an object, got string"},
         [](const GameConfig& c) {
             // The bad element keeps its place, so the indices in the paths match those of the
             // document: "b" is second there and second here.
             ASSERT_EQ(c.combat.bodyPlans.size(), 2u);
             EXPECT_EQ(c.combat.bodyPlans[0], BodyPlan{});
             EXPECT_EQ(c.combat.bodyPlans[1].id, "b");
         }},
        {"a zone that is no object is kept with the starting values",
         R"({"combat": {"bodyPlans": [{"zones": [7]}]}})",
         {"error: combat.bodyPlans[0].zones[0]: expected an object, got number"},
         [](const GameConfig& c) {
             ASSERT_EQ(c.combat.bodyPlans.at(0).zones.size(), 1u);
             EXPECT_EQ(c.combat.bodyPlans[0].zones[0], BodyZone{});
         }},
        {"problems deep in the second plan's third zone, field errors before the zone's own warnings",
         R"({"combat": {"bodyPlans": [{"id": "a"}, {"id": "b", "zones": [{}, {}, {"typo": 1, "disarm": 1, "name": 2, "atX": 70}]}]}})",
         {"error: combat.bodyPlans[1].zones[2].name: expected a string, got number",
          "error: combat.bodyPlans[1].zones[2].disarm: expected true or false, got number",
          "warning: combat.bodyPlans[1].zones[2].typo: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // The document has typo, disarm, name, atX, but the lines come as name, disarm, typo:
             // errors follow the field list, and unknown keys come last.
             const auto& zone = c.combat.bodyPlans.at(1).zones.at(2);
             EXPECT_EQ(zone.atX, 70);
             // The number 1 isn't converted to true; the field keeps its default.
             EXPECT_FALSE(zone.disarm);
         }},
        {"restraint as a number: nobody is taken alive",
         R"({"combat": {"restraint": 3}})",
         {"error: combat.restraint: expected an id string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.combat.restraint, ""); }},
        {"a hit bonus outside -100..100 is stored without a word",
         R"({"combat": {"hitBonus": 500}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.combat.hitBonus, 500); }},
        {"a key differing only in case warns; the listed key still reads",
         R"({"combat": {"apmax": 12, "apMax": 11}})",
         {"warning: combat.apmax: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.combat.apMax, 11); }},
    });
}

// Both reads go into the same section, which already holds a plan, to tell a list that is kept
// from one that is replaced.
TEST(CombatRules, AnArrayReplacesThePlansAndAWrongTypeKeepsThem) {
    CombatRules combat;
    combat.bodyPlans = {BodyPlan{"old", {BodyZone{}}}};
    Diagnostics got;
    readCombatRules(test::parseForTest(R"({"bodyPlans": 5})"), combat, ReadContext{got, ""}, "combat");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{"error: combat.bodyPlans: expected an array, got number"});
    ASSERT_EQ(combat.bodyPlans.size(), 1u);
    EXPECT_EQ(combat.bodyPlans[0].id, "old");

    // The new array doesn't add to the old plans: one plan before, one in the document, one
    // afterwards. The Diagnostics still holds the line from the first read.
    readCombatRules(test::parseForTest(R"({"bodyPlans": [{"id": "new"}]})"), combat, ReadContext{got, ""}, "combat");
    ASSERT_EQ(combat.bodyPlans.size(), 1u);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(combat.bodyPlans[0], (BodyPlan{"new", {}}));
}

TEST(BodyPlans, APlanByBodyIdFallsBackToTheFirstAndZonesByIdWithin) {
    CombatRules combat;
    EXPECT_EQ(bodyPlanFor(combat, "human"), nullptr) << "no plans configured";
    // The doubled "head" and "dog" are there to show which of two equal ids wins; the names tell
    // the two heads apart.
    combat.bodyPlans = {BodyPlan{"human", {BodyZone{.id = "head", .name = "Head"}, BodyZone{.id = "head", .name = "Skull"}}},
                        BodyPlan{"dog", {}}, BodyPlan{"dog", {BodyZone{.id = "tail", .name = "Tail"}}}};
    const std::vector<std::pair<const char*, std::size_t>> cases = {{"human", 0}, {"dog", 1}, {"", 0}, {"ghost", 0}};
    // Addresses are compared, so the result must point into the section's own list and not at a
    // copy. It therefore lasts only as long as that vector isn't changed. "dog" gives index 1 and
    // not 2, while the empty and the unknown id give index 0.
    for (const auto& [body, plan] : cases) EXPECT_EQ(bodyPlanFor(combat, body), &combat.bodyPlans[plan]) << body;

    EXPECT_EQ(findZone(&combat.bodyPlans[0], "head"), &combat.bodyPlans[0].zones[0]) << "the first of an id";
    // Zones have no fallback as plans do. "tail" exists only in the second dog plan, and the
    // search doesn't leave the plan it was given.
    EXPECT_EQ(findZone(&combat.bodyPlans[0], "tail"), nullptr);
    // A null plan is accepted, so the result of bodyPlanFor can be passed straight on even when no
    // plans are configured.
    EXPECT_EQ(findZone(nullptr, "head"), nullptr) << "an absent plan";
}

}  // namespace
}  // namespace bw
