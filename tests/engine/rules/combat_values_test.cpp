// A character's maximum HP and AP, what chems and withdrawal add, and the combat record a new
// entity starts with: tables from the formulas, with the rounding toward zero, the AP bounds that
// cross, and content extreme enough to overflow 32 bits.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/rules/combat_values.hpp"
#include "tests/engine/rules/combat_fixture.hpp"

namespace bw::test {
namespace {

// The rows pin hpBase + grit * perConstitution + perLevel * (level - 1) + the perk's HP, and then
// that sum times (100 + bonusPercent) / 100. The division comes last and drops the fraction: 10 +
// 3 * 5 = 25, and 25 * 150 / 100 gives 37. For a sum of -17 the same percent gives -25, where
// rounding down would give -26.
TEST(MaxHp, BaseConstitutionLevelsPerksAndTheCoopPercent) {
    struct Case {
        const char* name;
        std::int32_t hpBase, perConstitution, perLevel, level, grit, perkHp, bonusPercent;
        std::int32_t expected;
    };
    // The clamp to 32 bits has to follow the percent. In the 64-bit row the sum is 1 + 2 *
    // 2000000000 = 4000000001, past INT_MAX, yet a quarter of it is 1000000000. Clamping the sum
    // first would give 536870911.
    const std::vector<Case> cases = {
        {"base and constitution", 15, 3, 3, 1, 5, 0, 0, 30},
        {"levels past the first and a perk", 15, 3, 3, 4, 5, 7, 0, 46},
        {"co-op bonus truncates", 10, 3, 0, 1, 5, 0, 50, 37},
        {"a negative bonus shrinks", 10, 3, 0, 1, 5, 0, -50, 12},
        {"a negative sum truncates toward zero", 1, 3, 0, 1, -6, 0, 50, -25},
        {"overflow clamps high", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
        {"overflow clamps low", 1, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, 0, INT_MIN},
        {"the percent brings a 64-bit sum back into range", 1, 2000000000, 0, 1, 2, 0, -75, 1000000000},
        {"an overflowing percent clamps", 1, INT_MAX, 0, 1, INT_MAX, 0, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        auto db = combatGame();
        db->config.combat.hpBase = c.hpBase;
        db->config.combat.hpPerConstitution = c.perConstitution;
        db->config.combat.hpPerLevel = c.perLevel;
        PerkEffects tough;
        tough.maxHp = c.perkHp;
        addPerk(*db, "tough", tough);
        CharacterSheet sheet = sheetWith(c.grit, 5);
        sheet.level = c.level;
        sheet.perks = {{"tough", 1}};
        sheet.bonusHpPercent = c.bonusPercent;
        EXPECT_EQ(maxHp(*db, sheet), c.expected) << c.name;
    }
}

// apBase + wits / 2 is held to the bounds first, so later terms may pass apMax: 8 held at 8, then
// + 3 + 2 - 4 = 9. The thirst term is taken once however high parched is, here 4 for a parched of
// 2. The floor of 1 comes last.
TEST(MaxAp, HeldBaseThenPerksChemsAndThirstAtLeastOne) {
    struct Case {
        const char* name;
        std::int32_t apBase, wits, apMin, apMax, perkAp;
        bool dosed;  // a chem of +2 AP works
        bool withdrawal;  // a habit of -5 AP with no dose
        std::int32_t parched, parchedAp;
        std::int32_t expected;
    };
    // The crossed rows fix which bound wins when apMin is 8 and apMax is 4: 5 is under the minimum
    // and gives 8, while 9 passes it and is cut to 4. std::clamp requires ordered bounds, so it
    // cannot replace this rule. With wits -3 the half is -1, hence 7 and not 6.
    const std::vector<Case> cases = {
        {"inside the bounds", 5, 6, 6, 10, 0, false, false, 0, 1, 8},
        {"below the minimum", 2, 2, 6, 10, 0, false, false, 0, 1, 6},
        {"above the maximum", 9, 6, 6, 10, 0, false, false, 0, 1, 10},
        {"reflexes halve toward zero", 8, -3, 1, 10, 0, false, false, 0, 1, 7},
        {"crossed bounds: below the minimum gives the minimum", 5, 0, 8, 4, 0, false, false, 0, 1, 8},
        {"crossed bounds: otherwise the maximum caps", 9, 0, 8, 4, 0, false, false, 0, 1, 4},
        {"perk, chem and thirst come after the bounds", 8, 0, 1, 8, 3, true, false, 2, 4, 9},
        {"thirst only while parched", 8, 0, 1, 8, 0, false, false, 0, 4, 8},
        {"parched in withdrawal still gets one", 0, 0, 1, 1, 0, false, true, 1, 10, 1},
        {"overflow clamps", 5, 0, 1, 10, INT_MAX, true, false, 0, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        auto db = combatGame();
        db->config.combat.apBase = c.apBase;
        db->config.combat.apMin = c.apMin;
        db->config.combat.apMax = c.apMax;
        db->config.upkeep.parchedAp = c.parchedAp;
        PerkEffects quick;
        quick.maxAp = c.perkAp;
        addPerk(*db, "quick", quick);
        addChem(*db, "stim", 2, 0);
        // The item and its addiction share one id, and the habit below names both. In the
        // withdrawal row the held value is 1, and 1 - 5 - 10 = -14 is raised to 1.
        addChem(*db, "dust", 0, 0, "dust", -5);
        CharacterSheet sheet = sheetWith(5, c.wits);
        sheet.perks = {{"quick", 1}};
        if (c.dosed) sheet.chems = {{"stim", 100}};
        if (c.withdrawal) sheet.habits = {{"dust", "dust", 0}};
        sheet.parched = c.parched;
        EXPECT_EQ(maxAp(*db, sheet), c.expected) << c.name;
    }
}

TEST(ChemEffects, WorkingDosesAddAndUnfedHabitsTakeAway) {
    auto db = combatGame();
    addChem(*db, "stim", 2, 10, "dust", -3);
    addChem(*db, "pill", 1, 5, "dust", -3);
    addChem(*db, "brew", 1, 0, "drink", -1);
    addItem(*db, "bread");  // no chem part
    struct Case {
        const char* name;
        std::vector<ChemDose> doses;
        std::vector<Habit> habits;
        ChemEffects expected;
        bool dosedWithDust;
    };
    // Expected pairs are AP, then reduction. A habit is fed through the addiction, so a pill
    // covers a dust habit that began with stim. When it is unfed, the habit's own item supplies
    // the loss: brew gives +1 and stim's withdrawal -3, together -2.
    const std::vector<Case> cases = {
        {"nothing taken", {}, {}, {0, 0}, false},
        {"doses add up", {{"stim", 9}, {"brew", 9}}, {}, {3, 10}, true},
        {"any dose of the addiction feeds the habit", {{"pill", 9}}, {{"dust", "stim", 0}}, {1, 5}, true},
        {"an unfed habit withdraws by its own item", {{"brew", 9}}, {{"dust", "stim", 0}}, {-2, 0}, false},
        {"every unfed habit counts", {}, {{"dust", "stim", 0}, {"drink", "brew", 0}}, {-4, 0}, false},
        {"items without a chem count for nothing", {{"bread", 9}, {"ghost", 9}}, {{"drink", "bread", 0}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        CharacterSheet sheet;
        sheet.chems = c.doses;
        sheet.habits = c.habits;
        EXPECT_EQ(chemEffects(*db, sheet), c.expected) << c.name;
        EXPECT_EQ(isDosedWith(*db, sheet, "dust"), c.dosedWithDust) << c.name;
    }
}

TEST(AttributeModifier, EffectiveValueLessThePivotAndNothingForNoAttribute) {
    auto db = combatGame();
    EXPECT_EQ(attributeModifier(*db, sheetWith(8, 5), "grit"), 3);
    EXPECT_EQ(attributeModifier(*db, sheetWith(2, 5), "grit"), -3);
    EXPECT_EQ(attributeModifier(*db, sheetWith(2, 5), ""), 0);
    // INT_MIN - 5 does not fit in 32 bits, so the difference has to be formed wider and clamped;
    // wrapping would turn the lowest value into a large bonus.
    EXPECT_EQ(attributeModifier(*db, sheetWith(INT_MIN, 5), "grit"), INT_MIN);
}

TEST(MakeCombatState, FullHpAndTheSideGivenWithEverythingElseCleared) {
    auto db = combatGame();
    db->config.combat.hpBase = 12;
    Entity npc;
    CombatState expected;
    expected.hp = 12;
    expected.hostile = true;
    EXPECT_EQ(makeCombatState(*db, npc, true), expected) << "without a sheet: hpBase";

    npc.sheet = sheetWith(7, 5);
    npc.sheet->level = 3;
    expected.hp = maxHp(*db, *npc.sheet);
    expected.hostile = false;
    EXPECT_EQ(makeCombatState(*db, npc, false), expected);
    // The expected HP above came from maxHp itself, so this line ties it to a number worked out by
    // hand, 12 + 21 + 6 = 39. It also fixes the sample game's 3 HP per point of grit and per level
    // past the first.
    EXPECT_EQ(expected.hp, 12 + 3 * 7 + 3 * 2);
}

}  // namespace
}  // namespace bw::test
