// The numbers of an attack: the profile fought with, the armour worn, the AP an attack costs, the
// ammunition test, the critical chance, the melee bonus, steadiness and stun resistance.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/rules/attack_values.hpp"
#include "tests/engine/rules/combat_fixture.hpp"

namespace bw::test {
namespace {

// Members other than these three stay at their defaults. An empty ammo id means that the attack
// needs no rounds.
AttackProfile profile(const char* skill, std::int32_t apCost, const char* ammo = "") {
    AttackProfile made;
    made.skill = skill;
    made.apCost = apCost;
    made.ammo = ammo;
    return made;
}

// The inventory has to exist before the weapon is set through it. The entity gets no sheet and no
// combat record, so each test adds the ones its case depends on.
Entity armed(const char* weapon) {
    Entity entity;
    entity.inventory = Kit{};
    entity.inventory->weapon = weapon;
    return entity;
}

TEST(AttackProfileOf, TheWeaponsRecordElseUnarmed) {
    auto db = combatGame();
    addWeapon(*db, "pistol", profile("guns", 3));
    addItem(*db, "stick");  // carried in the weapon slot, but no weapon record
    const AttackProfile* unarmed = &db->config.combat.unarmed;
    // Addresses are compared, not values: the result must refer to the profile held in the
    // database, so an equal copy would fail. The same goes for the fallback, which must be the
    // configured unarmed attack itself.
    EXPECT_EQ(&attackProfileOf(*db, armed("pistol")), &*db->findItem("pistol")->weapon);
    EXPECT_EQ(&attackProfileOf(*db, armed("stick")), unarmed) << "a weapon item without a weapon record";
    EXPECT_EQ(&attackProfileOf(*db, armed("ghost")), unarmed) << "an unknown item";
    EXPECT_EQ(&attackProfileOf(*db, armed("")), unarmed);
    EXPECT_EQ(&attackProfileOf(*db, Entity{}), unarmed) << "no inventory";
}

TEST(ArmourOf, WornSlotsAddUpTheWeaponNeverCountsAndChemsReduce) {
    auto db = combatGame();
    addArmour(*db, "coat", 10, 20, "leather");
    addArmour(*db, "hat", 2, 5, "brim");
    addArmour(*db, "charm", 1, 1);
    addArmour(*db, "shield_gun", 50, 50);  // armour stats on a weapon-slot item
    addChem(*db, "stim", 0, 7);
    Entity entity = armed("shield_gun");
    entity.inventory->armor = "coat";
    entity.inventory->head = "hat";
    entity.inventory->trinket = "charm";
    // Coat, hat and charm give 10 + 2 + 1 = 13 defence and 20 + 5 + 1 = 26 reduction. Counting the
    // weapon slot would add 50 to both.
    ArmorDef expected;
    expected.defense = 13;
    expected.reduction = 26;
    expected.worn = "leather";  // only the body armour's look
    EXPECT_EQ(armourOf(*db, entity), expected);

    entity.sheet = CharacterSheet{};
    // The chem adds its 7 to the reduction, 26 + 7 = 33, and leaves the defence and the worn look
    // as they were.
    entity.sheet->chems = {{"stim", 50}};
    expected.reduction = 33;
    EXPECT_EQ(armourOf(*db, entity), expected);

    Entity bare;
    bare.inventory = Kit{};
    bare.inventory->head = "hat";
    // Starts afresh because the earlier expectation still holds "leather", which an entity without
    // body armour must not show.
    expected = ArmorDef{};
    expected.defense = 2;
    expected.reduction = 5;
    EXPECT_EQ(armourOf(*db, bare), expected) << "a hat gives no worn look";
}

TEST(AttackApCost, SurchargePlusCostLessDiscountAndTheFreeFirstShot) {
    auto db = combatGame();
    db->config.combat.aimedApCost = 2;
    addWeapon(*db, "rifle", profile("guns", 4));
    addWeapon(*db, "knife", profile("blades", 1));
    PerkEffects steady;
    steady.apDiscount = 2;
    steady.apSkill = "guns";
    addPerk(*db, "steady", steady);
    PerkEffects quickdraw;
    quickdraw.freeFirstShot = "guns";
    addPerk(*db, "quickdraw", quickdraw);
    struct Case {
        const char* name;
        const char* weapon;
        std::vector<PerkHeld> perks;
        bool sheet;
        std::int32_t attacksThisTurn;
        bool aimed;
        std::int32_t expected;
    };
    // The aiming surcharge is added apart from the weapon's own cost. An aimed rifle shot costs 4
    // + 2 = 6, the discount brings an unaimed one to 4 - 2 = 2, and a free first shot drops the 4
    // but still pays the 2 for aiming. After one attack in the turn the rifle costs its full 4
    // again.
    const std::vector<Case> cases = {
        {"no sheet", "rifle", {}, false, 0, false, 4},
        {"no sheet, aimed", "rifle", {}, false, 0, true, 6},
        {"a discount for the skill", "rifle", {{"steady", 1}}, true, 0, false, 2},
        {"a discount never takes the cost below 1", "knife", {{"steady", 1}}, true, 0, false, 1},
        {"a discount for another skill", "knife", {{"steady", 1}}, true, 0, true, 3},
        {"the free first shot costs the surcharge alone", "rifle", {{"quickdraw", 1}}, true, 0, true, 2},
        {"the free first shot, not aimed", "rifle", {{"quickdraw", 1}}, true, 0, false, 0},
        {"only the first attack of a turn is free", "rifle", {{"quickdraw", 1}}, true, 1, false, 4},
        {"free only with the perk's skill", "knife", {{"quickdraw", 1}}, true, 0, false, 1},
    };
    for (const Case& c : cases) {
        Entity entity = armed(c.weapon);
        // Perks live on the sheet, so a case without one can have neither discount nor free shot.
        if (c.sheet) {
            entity.sheet = CharacterSheet{};
            entity.sheet->perks = c.perks;
        }
        // Every case in the table gets a combat record, since the free shot depends on its attack
        // count.
        entity.combat = CombatState{};
        entity.combat->attacksThisTurn = c.attacksThisTurn;
        EXPECT_EQ(attackApCost(*db, entity, c.aimed), c.expected) << c.name;
    }
    Entity noRecord = armed("rifle");
    noRecord.sheet = CharacterSheet{};
    noRecord.sheet->perks = {{"quickdraw", 1}};
    EXPECT_EQ(attackApCost(*db, noRecord, false), 4) << "no combat record: no first shot to be free";
}

TEST(IsOutOfAmmo, OnlyAPlayerWithoutTheRoundsRunsDry) {
    auto db = combatGame();
    addWeapon(*db, "pistol", profile("guns", 3, "bullet"));
    addWeapon(*db, "knife", profile("blades", 1));
    struct Case {
        const char* name;
        const char* weapon;
        std::int32_t bullets;  // -1: no inventory record at all
        const char* instance;
        bool companion;
        bool expected;
    };
    // A non-empty instance marks an NPC. The companion case leaves the instance empty, so the flag
    // alone must exempt it.
    const std::vector<Case> cases = {
        {"a player with rounds", "pistol", 3, "", false, false},
        {"a player without", "pistol", 0, "", false, true},
        {"a weapon that needs none", "knife", 0, "", false, false},
        {"an NPC never runs dry", "pistol", 0, "guard_1", false, false},
        {"a companion never runs dry", "pistol", 0, "", true, false},
    };
    for (const Case& c : cases) {
        Entity entity = armed(c.weapon);
        // With 0 bullets the item list stays empty, so running dry is tested as a missing entry
        // rather than an entry with a count of 0.
        if (c.bullets > 0) entity.inventory->items = {{"bullet", c.bullets}};
        entity.instance = c.instance;
        entity.companion = c.companion;
        EXPECT_EQ(isOutOfAmmo(*db, entity), c.expected) << c.name;
    }
    // Without an inventory the weapon slot is empty: the unarmed attack, which may need ammunition too.
    db->config.combat.unarmed.ammo = "bullet";
    // A default-made entity has neither instance nor companion flag, so it counts as a player, and
    // it holds no bullets for the unarmed attack.
    Entity player;
    EXPECT_TRUE(isOutOfAmmo(*db, player));
    player.companion = true;
    EXPECT_FALSE(isOutOfAmmo(*db, player));
}

TEST(CritChance, BaseWeaponAimSkillAndAttributeHeldToFifty) {
    auto db = combatGame();
    db->config.combat.critPercent = 5;
    db->config.attributeEffects.critStat = "grit";
    db->config.attributeEffects.critPerPoint = 2;
    struct Case {
        const char* name;
        bool sheet;
        std::int32_t blades, grit, weaponCrit;
        bool aimed;
        std::int32_t expected;
    };
    // The sum is base 5, the weapon's crit, 5 when aimed, a tenth of the blades skill above 50,
    // and 2 for each point of grit above or below 5. Skill 79 gives 29 / 10 = 2, so 5 + 2 = 7.
    // Skill 60 with grit 3 gives 5 + 1 - 4 = 2. The case held to 50 would otherwise reach 5 + 40 +
    // 5 + 25 + 10 = 85.
    const std::vector<Case> cases = {
        {"no sheet", false, 0, 0, 10, true, 20},
        {"a tenth of the skill above 50, truncated", true, 79, 5, 0, false, 7},
        {"skill below 50 takes nothing away", true, 10, 5, 0, false, 5},
        {"attribute points below the pivot take away", true, 60, 3, 0, false, 2},
        {"attribute points above the pivot", true, 50, 8, 0, true, 16},
        {"held to 50", true, 300, 10, 40, true, 50},
        {"held to 0", true, 0, 0, -20, false, 0},
        {"no sheet held to 0", false, 0, 0, -20, false, 0},
        {"extreme attributes clamp", true, INT_MAX, INT_MAX, 0, false, 50},
    };
    for (const Case& c : cases) {
        AttackProfile knife = profile("blades", 1);
        knife.crit = c.weaponCrit;
        CharacterSheet sheet = sheetWith(c.grit, 5);
        sheet.skills = {{"blades", c.blades}};
        // Without a sheet the skill and attribute parts drop out altogether. A grit of 0 read from
        // a sheet would take 10 away, but the first case still expects 5 + 10 + 5 = 20.
        EXPECT_EQ(critChance(*db, c.sheet ? &sheet : nullptr, knife, c.aimed), c.expected) << c.name;
    }
    db->config.attributeEffects.critStat.clear();
    // Grit 0 would cost 10 points and bring the chance down to 0, so a result of 5 shows that the
    // attribute is ignored once its id is empty.
    CharacterSheet weak = sheetWith(0, 5);
    EXPECT_EQ(critChance(*db, &weak, profile("blades", 1), false), 5) << "no crit attribute: no points";
}

TEST(MeleeDamagePercent, PointsOfTheMeleeAttributeForTheMeleeSkillOnly) {
    auto db = combatGame();
    // A reference into the configuration, so the changes made in the loop reach the database that
    // the call reads.
    AttributeEffects& effects = db->config.attributeEffects;
    effects.meleeStat = "grit";
    effects.meleeSkill = "blades";
    effects.meleeDamagePerPoint = 10;
    struct Case {
        const char* name;
        std::int32_t perPoint, grit;
        const char* skill;
        std::int32_t expected;
    };
    // The result is 100 plus the points of grit away from 5 times the rate: 100 + 3 x 10 = 130,
    // and 100 - 5 x 18 = 10 at the floor. Grit -84 is 89 points below, which gives 11, just above
    // it. The last product doesn't fit 32 bits and must end at INT_MAX instead of wrapping.
    const std::vector<Case> cases = {
        {"above the pivot", 10, 8, "blades", 130},
        {"below the pivot", 10, 3, "blades", 80},
        {"another skill", 10, 8, "guns", 100},
        {"a bonus of -90 bottoms out at 10", 18, 0, "blades", 10},
        {"a bonus of -89 is still taken", 1, -84, "blades", 11},
        {"an extreme bonus clamps", 50, INT_MAX, "blades", INT_MAX},
    };
    for (const Case& c : cases) {
        effects.meleeDamagePerPoint = c.perPoint;
        EXPECT_EQ(meleeDamagePercent(*db, sheetWith(c.grit, 5), c.skill), c.expected) << c.name;
    }
    effects.meleeStat.clear();
    // The rate is still 50 from the last case, so counting grit 8 would give 250.
    EXPECT_EQ(meleeDamagePercent(*db, sheetWith(8, 5), "blades"), 100) << "no melee attribute";
}

TEST(SteadyAndStunResist, AttributeThresholdsThatNeedASheet) {
    auto db = combatGame();
    db->config.attributeEffects.critStat = "grit";
    db->config.attributeEffects.steadyAt = 7;
    db->config.attributeEffects.stunResistAt = 6;
    // Grit 7 equals the steadiness threshold, which shows that reaching it is enough. The 5 of the
    // other sheet is below both thresholds.
    const CharacterSheet tough = sheetWith(7, 5);
    const CharacterSheet soft = sheetWith(5, 5);
    EXPECT_TRUE(isSteady(*db, &tough));
    EXPECT_FALSE(isSteady(*db, &soft));
    EXPECT_FALSE(isSteady(*db, nullptr));
    EXPECT_EQ(stunAfterResist(*db, &tough, 3), 2);
    EXPECT_EQ(stunAfterResist(*db, &tough, 0), 0) << "never below 0";
    EXPECT_EQ(stunAfterResist(*db, &soft, 3), 3);
    EXPECT_EQ(stunAfterResist(*db, nullptr, 3), 3);
    // Resisting takes 1 off the stun, which would overflow from INT_MIN, so the result must be
    // held at 0 without wrapping.
    EXPECT_EQ(stunAfterResist(*db, &tough, INT_MIN), 0);

    // A threshold of 0 switches the effect off. Compared as a plain number it would let every
    // sheet with grit 0 or more pass.
    db->config.attributeEffects.steadyAt = 0;
    db->config.attributeEffects.stunResistAt = 0;
    EXPECT_FALSE(isSteady(*db, &tough)) << "steadiness off";
    EXPECT_EQ(stunAfterResist(*db, &tough, 3), 3) << "resistance off";
    // The thresholds are restored first, so the results below can come only from the cleared
    // attribute ids.
    db->config.attributeEffects.steadyAt = 7;
    db->config.attributeEffects.stunResistAt = 6;
    db->config.attributeEffects.critStat.clear();
    db->config.constitutionStat.clear();
    EXPECT_FALSE(isSteady(*db, &tough)) << "no attribute to measure";
    EXPECT_EQ(stunAfterResist(*db, &tough, 3), 3);
}

}  // namespace
}  // namespace bw::test
