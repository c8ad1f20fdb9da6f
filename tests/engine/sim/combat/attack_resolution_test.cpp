// One attack from start to outcome: what it costs and changes hit or miss, the damage steps
// (perks, aim, criticals, armour, first-hit halving), boss phases, stuns, disarming, what a beaten
// target comes to, and grenades.
#include "engine/sim/combat/attack_resolution.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <string>
#include <vector>

#include "tests/engine/sim/fight_fixture.hpp"

namespace bw::test {
namespace {

// Calls performAttack directly, without the command's checks, and compares the events and the
// changed state with numbers worked out by hand. To make that possible, added weapons have equal
// lowest and highest damage, and hit chances are certain or forced to zero. Events are appended to
// the caller's list, so a list used for several fights is cleared between them. Many comparisons
// take the whole list, which makes the order of events part of what is tested.
TEST(AttackResolution, AMissStillCostsTurnsAndUsesUp) {
    Fight fight;
    // With both limits at 0 the hit chance is held to 0 whatever the skills and distance say, so
    // the miss is certain.
    fight.db->config.combat.minHitChance = 0;
    fight.db->config.combat.maxHitChance = 0;
    // A weapon that is both thrown and fed with ammunition shows both kinds of use in one attack:
    // the single knife goes, and one of the two bolts remains.
    ItemDef& knives = fight.addWeapon("knives", 3, 3);
    knives.weapon->thrown = true;
    knives.weapon->ammo = "bolt";
    // Straight above the player at (1,2); y grows downwards, so the attacker has to end up facing
    // north.
    fight.addBandit(5, "b1", {1, 0});
    Kit& kit = *fight.entity(1).inventory;
    kit.items = {{"knives", 1}, {"bolt", 2}};
    kit.weapon = "knives";
    const Rng before = fight.state.rng;

    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    EXPECT_EQ(events, (EventList{AttackResolved{1, 5, 0, false, 0, "", false, false}}));
    EXPECT_EQ(fight.state.rng, before) << "a chance of 0 draws nothing";
    const Entity& attacker = fight.entity(1);
    // 10 AP less the weapon's 2: a miss costs as much as a hit.
    EXPECT_EQ(attacker.combat->ap, 8);
    EXPECT_EQ(attacker.combat->attacksThisTurn, 1);
    EXPECT_EQ(attacker.facing, Facing::North);
    EXPECT_EQ(attacker.inventory->items, (std::vector<KitItem>{{"bolt", 1}}));
    EXPECT_EQ(attacker.inventory->weapon, "") << "the last thrown knife is gone";
    // Being attacked is enough to turn the target hostile, but only a hit sets hitThisFight. A
    // perk that halves the first hit is therefore not used up by a miss.
    EXPECT_TRUE(fight.combat(5).hostile);
    EXPECT_FALSE(fight.combat(5).hitThisFight);
    EXPECT_EQ(fight.combat(5).hp, 20);
}

// Neither a dead target nor the id 9, which no entity has, may cost the attacker anything:
// performAttack returns before it spends AP or reports an event.
TEST(AttackResolution, NothingWhenEitherSideIsDown) {
    Fight fight;
    fight.addBandit(5, "b1", {2, 2});
    fight.combat(5).dead = true;
    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    performAttack(fight.state, *fight.db, 1, 9, events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fight.combat(1).ap, 10);
}

// A certain hit of a stick that deals exactly 10, against a target of 100 HP.
TEST(AttackResolution, DamageOfAHit) {
    struct Case {
        std::string name;
        std::function<void(Fight&)> set;
        std::int32_t damage;
    };
    // Defines a perk of one rank named after its holder, so attacker and target can each have
    // their own. A second call for the same holder would replace the definition and list the perk
    // twice on the sheet.
    const auto perk = [](Fight& f, std::uint32_t holder, std::function<void(PerkEffects&)> set) {
        PerkEffects effects;
        set(effects);
        PerkDef def;
        def.id = "perk" + std::to_string(holder);
        def.ranks.push_back(PerkRank{"", "", Condition{}, effects});
        f.db->perks[def.id] = def;
        f.entity(holder).sheet->perks.push_back(PerkHeld{def.id, 1});
    };
    // Puts a vest with the given reduction on the target. Pierce is taken off the reduction first
    // and the rest off the damage: 10 - (8 - 3) = 5. A pierce of 3 against a reduction of 2 leaves
    // 0, not a bonus.
    const auto armour = [](Fight& f, std::int32_t reduction) {
        ItemDef& vest = f.db->items["vest"];
        vest.id = "vest";
        vest.armor.emplace();
        vest.armor->reduction = reduction;
        f.entity(5).inventory->armor = "vest";
    };
    const std::vector<Case> cases = {
        {"plain", [](Fight&) {}, 10},
        {"reduction 8 against pierce 3 takes 5", [&](Fight& f) { armour(f, 8); f.db->items["stick"].weapon->pierce = 3; }, 5},
        {"pierce above the reduction takes nothing", [&](Fight& f) { armour(f, 2); f.db->items["stick"].weapon->pierce = 3; }, 10},
        {"never below 1", [&](Fight& f) { armour(f, 50); }, 1},
        {"perk and co-op percents add up",
         [&](Fight& f) {
             // The perk's 30 and the sheet's 20 make 50 %, and 10 x 150 % = 15.
             perk(f, 1, [](PerkEffects& e) { e.damagePercent = 30; });
             f.entity(1).sheet->bonusDamagePercent = 20;
         }, 15},
        {"a perk for another skill does not count",
         [&](Fight& f) { perk(f, 1, [](PerkEffects& e) { e.damagePercent = 30; e.damageSkill = "guns"; }); }, 10},
        {"against the target's body",
         [&](Fight& f) { perk(f, 1, [](PerkEffects& e) { e.vsBody = "human"; e.vsBodyPercent = 50; }); }, 15},
        {"a body perk that pierces ignores armour",
         [&](Fight& f) {
             // Against a reduction of 8 the stick would do 2; the perk sets the armour aside
             // entirely, so the full 10 arrive.
             perk(f, 1, [](PerkEffects& e) { e.vsBody = "human"; e.vsBodyPierce = true; });
             armour(f, 8);
         }, 10},
        {"melee strength after the percents",
         [&](Fight& f) {
             // Points above the pivot count: (8 - 5) x 10 % = 30 %, which makes 13 of 10.
             AttributeEffects& a = f.db->config.attributeEffects;
             a.meleeSkill = "blades";
             a.meleeStat = "grit";
             a.meleeDamagePerPoint = 10;
             f.db->config.progression.attributePivot = 5;
             f.entity(1).sheet->attributes = {{"grit", 8}};
         }, 13},
        {"the target's first hit halved",
         [&](Fight& f) { perk(f, 5, [](PerkEffects& e) { e.firstHitHalved = true; }); }, 5},
        {"not once it has been hit",
         [&](Fight& f) {
             perk(f, 5, [](PerkEffects& e) { e.firstHitHalved = true; });
             f.combat(5).hitThisFight = true;
         }, 10},
        {"huge percents clamp rather than wrap",
         [&](Fight& f) { f.entity(1).sheet->bonusDamagePercent = 2'000'000'000; f.db->items["stick"].weapon->damageMin = 2'000'000'000;
                         // The bonus multiplies 2,000,000,000 by about 20 million, far past 32
                         // bits. The result has to stop at the largest 32-bit value, since a
                         // wrapped one could come out negative and heal the target.
                         f.db->items["stick"].weapon->damageMax = 2'000'000'000; f.combat(5).hp = 100; }, 2147483647},
    };
    for (const Case& c : cases) {
        Fight fight;
        // The stick is set up before the case's own changes, which adjust its pierce or damage and
        // would be lost if it were defined after them.
        fight.addWeapon("stick", 10, 10);
        fight.addBandit(5, "b1", {2, 2});
        // Enough HP that a blow of 10 or 15 does not bring the target down and add further events.
        fight.combat(5).hp = 100;
        c.set(fight);
        EventList events;
        performAttack(fight.state, *fight.db, 1, 5, events);
        const auto resolved = Fight::eventsOf<AttackResolved>(events);
        ASSERT_EQ(resolved.size(), 1u) << c.name;
        EXPECT_EQ(resolved[0], (AttackResolved{1, 5, 100, true, c.damage, "", false, false})) << c.name;
        EXPECT_TRUE(fight.state.findEntity(5)->combat->hitThisFight) << c.name;
    }
}

TEST(AttackResolution, AimedZoneScalesDamageCostsApAndCanDisarm) {
    Fight fight;
    fight.addWeapon("stick", 10, 10);
    fight.db->config.combat.aimedApCost = 1;
    fight.addBandit(5, "b1", {2, 2});
    fight.combat(5).hp = 100;
    fight.entity(5).inventory->items = {{"knife", 2}};
    fight.entity(5).inventory->weapon = "knife";
    // Of these values, 150 is the damage in percent, so 10 becomes 15; 2 is the AP penalty laid on
    // the target; true lets the hit knock the weapon away.
    BodyZone hand{"hand", "Hand", 0, 150, 2, true, 50, 50};

    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events, &hand);
    // The event carries the zone's display name, not its id, and the blow is reported before the
    // weapon it knocks loose.
    EXPECT_EQ(events, (EventList{AttackResolved{1, 5, 100, true, 15, "Hand", false, false}, WeaponDropped{5, "knife"}}));
    // 10 AP less 2 for the stick and 1 for aiming.
    EXPECT_EQ(fight.combat(1).ap, 7);
    EXPECT_EQ(fight.combat(5).apPenalty, 2);
    const Entity& bandit = fight.entity(5);
    // The bandit still carries a second knife, but it is not drawn in place of the lost one: the
    // hand stays empty.
    EXPECT_EQ(bandit.inventory->weapon, "");
    EXPECT_EQ(bandit.inventory->items, (std::vector<KitItem>{{"knife", 1}}));
    ASSERT_EQ(fight.state.ground.size(), 1u);
    // The knife lands on the target's own cell. Its id comes from nextDropId, which then moves on
    // to 2 so that the next drop gets an id of its own.
    EXPECT_EQ(fight.state.ground[0], (GroundItem{"dropped_1", "field", {2, 2}, {"knife", 1}, std::nullopt, 0}));
    EXPECT_EQ(fight.state.nextDropId, 2);
}

TEST(AttackResolution, CriticalsMultiplyAndIgnoreArmour) {
    // critDamagePercent 150 on a hit of 10 against reduction 5: 15 on a critical, else 5. The
    // side generator depends on the tick, so some ticks roll a critical and some do not.
    int crits = 0;
    int plain = 0;
    for (std::uint64_t tick = 0; tick < 40; ++tick) {
        Fight fight;
        fight.addWeapon("stick", 10, 10);
        fight.db->config.combat.critPercent = 50;
        fight.db->config.combat.critDamagePercent = 150;
        ItemDef& vest = fight.db->items["vest"];
        vest.armor.emplace();
        vest.armor->reduction = 5;
        fight.addBandit(5, "b1", {2, 2});
        fight.combat(5).hp = 100;
        fight.entity(5).inventory->armor = "vest";
        fight.state.tick = tick;
        const Rng before = fight.state.rng;
        EventList events;
        performAttack(fight.state, *fight.db, 1, 5, events);
        const AttackResolved resolved = Fight::eventsOf<AttackResolved>(events).at(0);
        // A critical does 10 x 150 % = 15 with the vest ignored; were the armour counted, 10 would
        // be left. A plain hit does 10 - 5 = 5.
        EXPECT_EQ(resolved.damage, resolved.crit ? 15 : 5);
        // Replays the damage draw on a copy of the generator. If the two end up equal, the
        // critical took nothing from the main sequence, so later rolls do not shift with it.
        Rng afterHitAndDamage = before;
        afterHitAndDamage.range(10, 10);
        EXPECT_EQ(fight.state.rng, afterHitAndDamage) << "the critical is drawn on the side";
        ++(resolved.crit ? crits : plain);
    }
    // Both kinds must turn up in the 40 ticks, or the damage check above would have tested only
    // one of its two branches.
    EXPECT_GT(crits, 0);
    EXPECT_GT(plain, 0);

    Fight small;
    small.addWeapon("stick", 1, 1);
    small.db->config.combat.critPercent = 50;
    small.db->config.combat.critDamagePercent = 150;
    small.addBandit(5, "b1", {2, 2});
    for (std::uint64_t tick = 0; tick < 40; ++tick) {
        small.state.tick = tick;
        // One fight serves all 40 blows, so the HP are refilled each time to keep the bandit
        // standing. The AP are not: performAttack does not ask whether they suffice, that being
        // the command's check.
        small.combat(5).hp = 100;
        EventList events;
        performAttack(small.state, *small.db, 1, 5, events);
        EXPECT_EQ(Fight::eventsOf<AttackResolved>(events).at(0).damage, 1) << "1 x 150 % is still 1";
    }
}

// A boss of 100 HP at most, struck for 60 by a stick.
NpcTemplate chiefOf100Hp(Fight& fight) {
    // The sheet's constitution and level add nothing here, so the greatest HP are exactly 100 and
    // a phase's percentage reads directly as HP. One blow of 60 leaves 40.
    fight.addWeapon("stick", 60, 60);
    fight.db->config.combat.hpBase = 100;
    fight.db->config.combat.hpPerConstitution = 0;
    fight.db->config.combat.hpPerLevel = 0;
    // A copy, so the bandit template stays as it was. The caller adds the phases and must store
    // the result under "chief" before placing the boss.
    NpcTemplate boss = *fight.db->findNpcTemplate("bandit");
    boss.id = "chief";
    return boss;
}

TEST(AttackResolution, BossPassesEveryPhaseItFallsBelow) {
    Fight fight;
    NpcTemplate boss = chiefOf100Hp(fight);
    boss.boss.emplace();
    BossPhase angry;
    angry.belowPercent = 75;
    angry.weapon = "knife";
    angry.line = "The chief snarls.";
    angry.effects.log = "Angry.";
    BossPhase desperate;
    desperate.belowPercent = 50;
    desperate.weapon = "axe";  // not carried: kept as it was
    desperate.line = "The chief staggers.";
    desperate.effects.log = "Desperate.";
    BossPhase last;
    last.belowPercent = 10;
    // At 40 HP of 100 the boss is below 75 and 50 but not below 10, so a single blow sets off the
    // first two phases, in this order, and leaves the third waiting.
    boss.boss->phases = {angry, desperate, last};
    fight.db->npcTemplates["chief"] = boss;
    fight.addBandit(5, "c1", {2, 2}, "chief");
    // Set by hand to the full 100, as a bandit is placed with 20 and would die of the blow.
    fight.combat(5).hp = 100;
    fight.entity(5).inventory->items = {{"knife", 1}};

    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    // Phases are numbered from 1. Each one's line comes before the log of its effects, and both
    // before the next phase begins.
    EXPECT_EQ(events, (EventList{AttackResolved{1, 5, 100, true, 60, "", false, false},
                                 BossPhaseChanged{5, 1, "The chief snarls."}, LogLine{"Angry."},
                                 BossPhaseChanged{5, 2, "The chief staggers."}, LogLine{"Desperate."}}));
    EXPECT_EQ(fight.entity(5).inventory->weapon, "knife");
}

TEST(AttackResolution, ABossKilledByItsOwnPhaseEffectsDiesOnce) {
    Fight fight;
    NpcTemplate boss = chiefOf100Hp(fight);
    // A value above 0 gives the XP check at the end its meaning: if the attacker were credited
    // with the kill, the XP would rise.
    boss.xpValue = 50;
    boss.boss.emplace();
    BossPhase last;
    last.belowPercent = 75;
    // The order names the boss's own instance. The blow leaves it 40 HP, the phase below 75 %
    // begins, and its effects kill the boss while the attack is still being resolved; a second
    // death must not follow.
    last.effects.kill = {KillOrder{"c1", ""}};
    boss.boss->phases = {last};
    fight.db->npcTemplates["chief"] = boss;
    fight.addBandit(5, "c1", {2, 2}, "chief");
    fight.combat(5).hp = 100;
    const std::int32_t xpBefore = fight.entity(1).sheet->xp;

    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    const auto died = std::count_if(events.begin(), events.end(),
                                    [](const Event& event) { return std::holds_alternative<Died>(event); });
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(fight.entity(5).combat->dead);
    EXPECT_EQ(fight.entity(1).sheet->xp, xpBefore) << "killed by its own effects, nobody earns it";
}

TEST(AttackResolution, AStunRaisesThePenaltyAndNeverAdds) {
    struct Case {
        std::int32_t penaltyBefore;
        std::int32_t stunAp;
        std::int32_t penaltyAfter;
        bool reported;
    };
    // The penalty becomes the greater of the two: 3 against a stun of 2 stays 3, and 1 becomes 2
    // rather than 3. The event is sent only when the penalty really rises.
    for (const Case& c : std::vector<Case>{{0, 2, 2, true}, {3, 2, 3, false}, {1, 2, 2, true}, {0, 0, 0, false}}) {
        Fight fight;
        fight.db->items["stick"].weapon->stunAp = c.stunAp;
        fight.addBandit(5, "b1", {2, 2});
        fight.combat(5).apPenalty = c.penaltyBefore;
        EventList events;
        performAttack(fight.state, *fight.db, 1, 5, events);
        EXPECT_EQ(fight.combat(5).apPenalty, c.penaltyAfter) << c.penaltyBefore << " " << c.stunAp;
        EXPECT_EQ(Fight::eventsOf<Stunned>(events).size(), c.reported ? 1u : 0u) << c.penaltyBefore << " " << c.stunAp;
    }
}

TEST(AttackResolution, WhatABeatenTargetComesTo) {
    Fight fight;
    fight.addWeapon("stick", 30, 30);
    fight.addBandit(5, "b1", {2, 2});
    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    EXPECT_TRUE(fight.combat(5).dead);
    EXPECT_EQ(Fight::eventsOf<Died>(events), (std::vector<Died>{{5, 1}}));

    Fight knockout;
    // The same 30 damage against 20 HP, but a non-lethal weapon leaves the target downed with 1 HP
    // instead of dead.
    knockout.addWeapon("stick", 30, 30).weapon->nonLethal = true;
    knockout.addBandit(5, "b1", {2, 2});
    events.clear();
    performAttack(knockout.state, *knockout.db, 1, 5, events);
    EXPECT_FALSE(knockout.combat(5).dead);
    EXPECT_EQ(knockout.combat(5).downed, 2);
    EXPECT_EQ(knockout.combat(5).hp, 1);
    EXPECT_EQ(Fight::eventsOf<Died>(events).size(), 0u);

    Fight bleeding;
    bleeding.addWeapon("stick", 30, 30);
    NpcTemplate& bandit = bleeding.db->npcTemplates["bandit"];
    bandit.capture.emplace();
    // At 100 % the roll between dying and going down has only one outcome, so the test does not
    // depend on the generator.
    bandit.capture->mostlyAlivePercent = 100;
    bleeding.addBandit(5, "b1", {2, 2});
    events.clear();
    performAttack(bleeding.state, *bleeding.db, 1, 5, events);
    EXPECT_EQ(bleeding.combat(5).downed, 3);
    EXPECT_EQ(Fight::eventsOf<Downed>(events), (std::vector<Downed>{{5, 3}}));

    Fight hurtPlayer;
    hurtPlayer.addBandit(5, "b1", {2, 2});
    // Less than the stick's 5, so one blow is deadly. Attacker and target change places here: the
    // NPC strikes the player's character.
    hurtPlayer.combat(1).hp = 3;
    hurtPlayer.entity(5).inventory->items = {{"stick", 1}};
    hurtPlayer.entity(5).inventory->weapon = "stick";
    events.clear();
    performAttack(hurtPlayer.state, *hurtPlayer.db, 5, 1, events);
    EXPECT_TRUE(hurtPlayer.combat(1).dead);
    EXPECT_FALSE(hurtPlayer.combat(1).hostile) << "an NPC's blow turns nobody hostile";
}

// A grenade of radius 1 and 9 damage; the thrower at (1,2).
TEST(AttackResolution, GrenadesHitACellAndAllAround) {
    Fight fight;
    ItemDef& grenade = fight.addWeapon("grenade", 9, 9);
    grenade.weapon->blastRadius = 1;
    grenade.weapon->thrown = true;
    grenade.weapon->sound = "boom";
    fight.db->config.combat.blastDecal = "land.rock";
    fight.entity(1).inventory->items = {{"grenade", 2}};
    fight.entity(1).inventory->weapon = "grenade";
    // The three bandits stand at the centre, one cell off it diagonally, and three cells off,
    // beyond the radius of 1.
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {4, 3});
    fight.addBandit(7, "b3", {6, 2});

    EventList events;
    performAttack(fight.state, *fight.db, 1, 5, events);
    // The blast is reported first, then each one hit. The centre takes the full 9, and the
    // neighbouring cell two thirds of it, 6.
    EXPECT_EQ(events, (EventList{Blast{1, 3, 2, 1, "boom"}, AttackResolved{1, 5, 100, true, 9, "", true, false},
                                 AttackResolved{1, 6, 100, true, 6, "", true, false}}));
    EXPECT_EQ(fight.combat(5).hp, 11);
    EXPECT_EQ(fight.combat(6).hp, 14) << "two thirds off the centre";
    EXPECT_EQ(fight.combat(7).hp, 20);
    EXPECT_FALSE(fight.combat(5).hitThisFight) << "a blast does not count as the first hit";
    // One mark for the whole blast, on its centre cell, however many were hit.
    EXPECT_EQ(fight.state.decals, (std::vector<Decal>{{"field", {3, 2}, "land.rock", "fx.gore"}}));
    EXPECT_EQ(fight.entity(1).inventory->items, (std::vector<KitItem>{{"grenade", 1}}));

    // A miss lands one cell short toward the thrower, diagonally when both axes differ; the
    // thrower standing in the blast is hit too.
    Fight miss;
    ItemDef& dud = miss.addWeapon("grenade", 9, 9);
    dud.weapon->blastRadius = 1;
    miss.db->config.combat.minHitChance = 0;
    miss.db->config.combat.maxHitChance = 0;
    miss.entity(1).inventory->weapon = "grenade";
    // From (3,4) one step back towards (1,2) on both axes is (2,3). Thrower and target are then
    // each one cell from the centre, so both take 6.
    miss.addBandit(5, "b1", {3, 4});
    events.clear();
    performAttack(miss.state, *miss.db, 1, 5, events);
    EXPECT_EQ(Fight::eventsOf<Blast>(events), (std::vector<Blast>{{1, 2, 3, 1, ""}}));
    // The throw itself had a chance of 0, yet those caught in the blast are reported as hit with
    // 100: the miss only moved the centre.
    EXPECT_EQ(Fight::eventsOf<AttackResolved>(events),
              (std::vector<AttackResolved>{{1, 1, 100, true, 6, "", true, false}, {1, 5, 100, true, 6, "", true, false}}));
    // The thrower started with 30 HP and lost 6 to their own grenade.
    EXPECT_EQ(miss.combat(1).hp, 24);
}

}  // namespace
}  // namespace bw::test
