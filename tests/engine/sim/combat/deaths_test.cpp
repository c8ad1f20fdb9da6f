// Deaths: co-op downing, the bookkeeping of a death, death styles with knockback and flinching,
// blood, drops, experience, and the effect runner's `kill` key.
#include "engine/sim/combat/deaths.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/sim/effects/effect_runner.hpp"
#include "tests/engine/sim/fight_fixture.hpp"

namespace bw::test {
namespace {

// Builds a style in which only the id is required. The defaults give no push, no stain and no
// corpse look, so each test sets just the parts whose effect it checks.
DeathStyle styleOf(const std::string& id, std::int32_t knockback = 0, const std::string& decal = "",
                   const std::string& corpse = "") {
    DeathStyle style;
    style.id = id;
    style.knockbackTiles = knockback;
    style.decal = decal;
    style.corpse = corpse;
    return style;
}

// A fall in co-op has two outcomes, depending on whether another player still stands. Player 1
// falls while 2 is up and only goes down; 2 then falls with nobody left standing and dies for
// good.
TEST(Deaths, CoopPlayerGoesDownWhileAnotherStandsThenDies) {
    Fight fight;
    fight.db->config.coopGetUpPercent = 25;
    // The first argument is the player's number, not an entity id: the new character is entity 2,
    // beside the fixture's own entity 1.
    fight.addPlayerCharacter(1, {2, 2});
    fight.addBandit(5, "b1", {3, 2});
    // The 2 is an index into the order, so bandit 5 holds the turn. Taking 1 out from before the
    // holder starts no new turn, which is why PlayerDown can be the only event below.
    fight.state.battle = Battle{{1, 2, 5}, 2, 1, 0};

    EventList events;
    killEntity(fight.state, *fight.db, 1, 5, events, false);
    EXPECT_EQ(events, (EventList{PlayerDown{1}}));
    // The dead flag is set on a downed player too. What sets downing apart from a death is the
    // event sent and the kit that stays on the body.
    EXPECT_TRUE(fight.combat(1).dead);
    EXPECT_EQ(fight.entity(1).inventory->items.size(), 1u) << "nothing dropped";
    EXPECT_EQ(fight.state.battle->order, (std::vector<std::uint32_t>{2, 5}));

    events.clear();
    killEntity(fight.state, *fight.db, 2, 5, events, false);
    EXPECT_EQ(Fight::eventsOf<Died>(events), (std::vector<Died>{{2, 5}}));
    EXPECT_EQ(Fight::eventsOf<PlayerDown>(events).size(), 0u);
}

// The killer is 0 throughout, so what is checked here is what a death does by itself, whoever
// caused it.
TEST(Deaths, BookkeepingOfANpcDeath) {
    Fight fight;
    WorldVariable fate;
    fate.id = "b_fate";
    fate.type = VarType::Enum;
    // An enum variable is stored as a position in this list: "free" is 0 and "dead" is 1, hence
    // the change from 0 to 1 in the events.
    fate.values = {"free", "dead"};
    fight.db->worldState.variables.push_back(fate);
    NpcTemplate& bandit = fight.db->npcTemplates["bandit"];
    bandit.capture.emplace();
    bandit.capture->stateVar = "b_fate";
    bandit.boss.emplace();
    bandit.boss->deathLine = "Tell them I held the well.";
    bandit.boss->deathEffects.log = "The raiders scatter.";
    bandit.blood = "land.rock";
    fight.addBandit(5, "b1", {3, 2});
    // Prisoner, downed count, path and party record are all state that a living NPC may carry into
    // its death. The count and the path must be cleared, or the body would still be counting down
    // or walking.
    fight.entity(5).prisoner = true;
    fight.entity(5).combat->downed = 3;
    fight.entity(5).path = {{4, 2}};
    PartyMember held;
    held.npc = "bandit";
    held.entity = 5;
    fight.state.party.push_back(held);

    EventList events;
    killEntity(fight.state, *fight.db, 5, 0, events, false);
    // The whole list is compared, so the order is part of the rule: the death first, then the
    // captive's variable, then the boss's line, and its effects last.
    EXPECT_EQ(events, (EventList{Died{5, 0}, VarChanged{"b_fate", 0, 1}, LogLine{"Tell them I held the well."},
                                 LogLine{"The raiders scatter."}}));
    const Entity& dead = fight.entity(5);
    EXPECT_TRUE(dead.combat->dead);
    EXPECT_EQ(dead.combat->downed, 0);
    EXPECT_TRUE(dead.path.empty());
    EXPECT_EQ(fight.state.party[0].status, PartyStatus::Left) << "a prisoner that dies is gone, not dead";
    // An unstyled death lays the template's blood as "fx.pool". The stain of a death style is laid
    // as "fx.gore" instead.
    EXPECT_EQ(fight.state.decals, (std::vector<Decal>{{"field", {3, 2}, "land.rock", "fx.pool"}}));
}

TEST(Deaths, ALeaderDownRoutsItsSide) {
    Fight fight;
    // Set before the copies below are taken, so the chief and the stubborn one inherit 30. The
    // stubborn one must then be put back to 0, the value at which an NPC does not break.
    fight.db->npcTemplates["bandit"].breakAtPercent = 30;
    NpcTemplate chief = fight.db->npcTemplates["bandit"];
    chief.id = "chief";
    chief.name = "Chief Varn";
    chief.leader = true;
    fight.db->npcTemplates["chief"] = chief;
    NpcTemplate stubborn = fight.db->npcTemplates["bandit"];
    stubborn.id = "stubborn";
    stubborn.breakAtPercent = 0;
    fight.db->npcTemplates["stubborn"] = stubborn;
    AttributeEffects& effects = fight.db->config.attributeEffects;
    // The stat for critical hits also decides who is steady. Entity 7 has 9 grit against the 8
    // needed and so keeps its nerve.
    effects.critStat = "grit";
    effects.steadyAt = 8;

    fight.addBandit(5, "c1", {3, 2}, "chief");
    fight.addBandit(6, "b1", {4, 2});
    fight.addBandit(7, "b2", {5, 2});
    fight.entity(7).sheet->attributes = {{"grit", 9}};  // steady
    fight.addBandit(8, "s1", {6, 2}, "stubborn");
    fight.addBandit(9, "b3", {7, 2});  // not in the fight
    fight.state.battle = Battle{{1, 5, 6, 7, 8}, 0, 1, 0};

    EventList events;
    killEntity(fight.state, *fight.db, 5, 0, events, false);
    // Only 6 meets every condition: 7 is steady, 8 has a threshold of 0, 9 is not in the battle's
    // order and 1 is a player.
    EXPECT_TRUE(fight.combat(6).broken);
    EXPECT_FALSE(fight.combat(7).broken);
    EXPECT_FALSE(fight.combat(8).broken);
    EXPECT_FALSE(fight.combat(9).broken);
    EXPECT_FALSE(fight.combat(1).broken);
    EXPECT_EQ(Fight::logLines(events), (std::vector<std::string>{"With Chief Varn down, the rest lose their nerve."}));
    EXPECT_EQ(fight.state.battle->order, (std::vector<std::uint32_t>{1, 6, 7, 8}));
}

TEST(Deaths, StyleQueuedThenWeaponThenRolled) {
    Fight fight;
    fight.db->deathStyles = {{"slump", styleOf("slump", 0, "", "slumped")}, {"burst", styleOf("burst", 0, "land.rock", "burst")}};
    fight.db->items["stick"].weapon->killStyle = "slump";
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {4, 2});
    fight.addBandit(7, "b3", {5, 2});
    // Each kill takes one id from the front. "burst" wins over the stick's "slump" for the first
    // victim, and "nothing" is spent on the second.
    fight.state.deathStyleQueue = {"burst", "nothing"};

    EventList events;
    killEntity(fight.state, *fight.db, 5, 1, events, false);
    EXPECT_EQ(Fight::eventsOf<DeathStyled>(events), (std::vector<DeathStyled>{{5, 1, "burst"}}));
    EXPECT_EQ(fight.entity(5).combat->corpse, "burst");
    EXPECT_EQ(fight.state.decals, (std::vector<Decal>{{"field", {3, 2}, "land.rock", "fx.gore"}}));

    events.clear();
    killEntity(fight.state, *fight.db, 6, 1, events, false);
    EXPECT_EQ(Fight::eventsOf<DeathStyled>(events), (std::vector<DeathStyled>{{6, 1, "slump"}}))
        << "a queued id that names no style is used up and the weapon's style follows";
    EXPECT_TRUE(fight.state.deathStyleQueue.empty());

    events.clear();
    killEntity(fight.state, *fight.db, 7, 0, events, false);
    EXPECT_EQ(Fight::eventsOf<DeathStyled>(events).size(), 0u) << "no killer, no style";
}

// The victim is pushed straight away from the killer, who stands at (1,2), one cell at a time up
// to the style's 3. From (3,2) that ends at (6,2), or at (4,2) when the wall at x = 5 blocks the
// second step. On the killer's own cell there is no direction to push in, so the body stays.
TEST(Deaths, KnockbackStopsAtWallsAndTheMapEdge) {
    struct Case {
        std::string name;
        std::string wallsRow;
        TilePos victim;
        TilePos expected;
    };
    const std::vector<Case> cases = {
        {"open ground", "..........", {3, 2}, {6, 2}},
        {"a wall one cell behind", ".....#....", {3, 2}, {4, 2}},
        {"the map's edge", "..........", {8, 2}, {9, 2}},
        {"sharing the killer's cell", "..........", {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        Fight fight;
        // The case's row is the third, y = 2, the one in which the killer and all the victims
        // stand.
        fight.db->maps["field"].layers.walls = {"..........", "..........", c.wallsRow, "..........", "..........", ".........."};
        fight.db->deathStyles = {{"blown", styleOf("blown", 3, "land.rock")}};
        fight.db->items["stick"].weapon->killStyle = "blown";
        fight.addBandit(5, "b1", c.victim);
        EventList events;
        killEntity(fight.state, *fight.db, 5, 1, events, false);
        EXPECT_EQ(fight.entity(5).pos, c.expected) << c.name;
        EXPECT_EQ(fight.state.decals.at(0).pos, c.expected) << c.name << ": the stain lies where it stopped";
    }
}

TEST(Deaths, AFlourishMakesHostileWitnessesFlinch) {
    Fight fight;
    fight.db->deathStyles = {{"slump", styleOf("slump")}};
    fight.db->items["stick"].weapon->killStyle = "slump";
    PerkEffects flair;
    // The 2 is the AP penalty a witness takes: entity 9 goes from 0 to 2 further down.
    flair.deathFlourish = DeathFlourish{0, 1, 2};
    PerkDef perk;
    perk.id = "flair";
    perk.ranks.push_back(PerkRank{"", "", Condition{}, flair});
    fight.db->perks["flair"] = perk;
    fight.entity(1).sheet->perks = {PerkHeld{"flair", 1}};
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {8, 2});   // 5 cells from the victim
    fight.addBandit(7, "b3", {9, 2});   // 6 cells
    fight.addBandit(8, "b4", {3, 3});   // not hostile
    // Being hostile is what makes a bandit a witness here, so 6 and 7 are marked and 8 is left as
    // it was added.
    for (std::uint32_t id : {6u, 7u}) fight.combat(id).hostile = true;
    fight.combat(6).apPenalty = 2;

    EventList events;
    killEntity(fight.state, *fight.db, 5, 1, events, false);
    // 2 held plus 2 from the flourish would be 4, which is cut to 3. Entity 6 is 5 cells off and
    // still counts, while 7 at 6 cells does not.
    EXPECT_EQ(fight.combat(6).apPenalty, 3) << "never above 3";
    EXPECT_EQ(fight.combat(7).apPenalty, 0);
    EXPECT_EQ(fight.combat(8).apPenalty, 0);
    EXPECT_EQ(Fight::logLines(events), (std::vector<std::string>{"Somebody flinches, and loses a moment to it."}));

    fight.addBandit(9, "b5", {4, 3});
    fight.addBandit(10, "b6", {4, 4});
    for (std::uint32_t id : {9u, 10u}) fight.combat(id).hostile = true;
    fight.combat(10).apPenalty = std::numeric_limits<std::int32_t>::max();  // as a saved game may hold it
    events.clear();
    killEntity(fight.state, *fight.db, 8, 1, events, false);
    EXPECT_EQ(fight.combat(9).apPenalty, 2);
    // The limit has to hold without first adding 2 to the largest 32-bit value, since signed
    // overflow is undefined in C++.
    EXPECT_EQ(fight.combat(10).apPenalty, 3);
    EXPECT_EQ(Fight::logLines(events), (std::vector<std::string>{"They flinch. Nobody wants to be next."}));
}

// With two players each ordinary stack is laid out once per player, in full and marked with the
// player's number. The quest item is laid once, with no owner, so there is never a second copy of
// it.
TEST(Deaths, DropsAreSharedInCoopExceptQuestItems) {
    Fight fight;
    fight.addPlayerCharacter(1, {1, 4});
    fight.addBandit(5, "b1", {3, 2});
    Kit& kit = *fight.entity(5).inventory;
    kit.items = {{"bolt", 3}, {"letter", 1}};
    kit.weapon = "knife";
    kit.water = 4;
    fight.state.nextDropId = 7;

    EventList events;
    killEntity(fight.state, *fight.db, 5, 1, events, false);
    // Ids count up from nextDropId, one for each entry rather than each stack, so two stacks and
    // the water use 7 to 11. Water is an entry of its own, with its amount in the last field.
    const std::vector<GroundItem> expected = {
        {"dropped_7", "field", {3, 2}, {"bolt", 3}, std::uint8_t{0}, 0},
        {"dropped_8", "field", {3, 2}, {"bolt", 3}, std::uint8_t{1}, 0},
        {"dropped_9", "field", {3, 2}, {"letter", 1}, std::nullopt, 0},
        {"dropped_10", "field", {3, 2}, {"", 1}, std::uint8_t{0}, 4},
        {"dropped_11", "field", {3, 2}, {"", 1}, std::uint8_t{1}, 4},
    };
    EXPECT_EQ(fight.state.ground, expected);
    // The kit is emptied whole. The knife in hand goes with it, though it is not among the drops.
    EXPECT_EQ(fight.entity(5).inventory, Kit{});

    Fight alone;
    alone.addBandit(5, "b1", {3, 2});
    alone.entity(5).inventory->items = {{"bolt", 3}};
    alone.entity(5).inventory->water = 4;
    killEntity(alone.state, *alone.db, 5, 1, events, false);
    EXPECT_EQ(alone.state.ground, (std::vector<GroundItem>{{"dropped_1", "field", {3, 2}, {"bolt", 3}, std::nullopt, 0}}));
    EXPECT_EQ(alone.entity(5).inventory->water, 4) << "alone, the water stays on the body";
}

TEST(Deaths, ExperienceGoesToThePlayersOrACompanionsLeader) {
    Fight fight;
    fight.db->npcTemplates["bandit"].xpValue = 40;
    fight.addPlayerCharacter(1, {1, 4});
    Entity& ally = fight.insert(actor(4, "", {2, 3}));
    ally.companion = true;
    ally.sheet.emplace();
    ally.combat.emplace();
    ally.combat->hp = 10;
    PartyMember member;
    member.npc = "warden";
    member.entity = 4;
    member.leader = 1;
    fight.state.party.push_back(member);
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {4, 2});
    fight.addBandit(7, "b3", {5, 2});

    EventList events;
    killEntity(fight.state, *fight.db, 5, 1, events, false);
    EXPECT_EQ(fight.entity(1).sheet->xp, 40);
    EXPECT_EQ(fight.entity(2).sheet->xp, 40) << "in co-op every player gets the full amount";
    killEntity(fight.state, *fight.db, 6, 4, events, false);
    // The killer's own sheet is not paid, even though the companion has one.
    EXPECT_EQ(fight.entity(4).sheet->xp, 0) << "the companion's kill is credited to its leader's character";
    EXPECT_EQ(fight.entity(1).sheet->xp, 80) << "and so, in co-op, to every player's";
    EXPECT_EQ(fight.entity(2).sheet->xp, 80);
    killEntity(fight.state, *fight.db, 7, 6, events, false);
    EXPECT_EQ(fight.entity(1).sheet->xp, 80) << "a bandit's kill pays nobody";

    killEntity(fight.state, *fight.db, 4, 0, events, false);
    // A companion's record ends as Dead, unlike that of a prisoner, which ends as Left.
    EXPECT_EQ(fight.state.party[0].status, PartyStatus::Dead);
    EXPECT_EQ(xpRecipients(fight.state, 2), (std::vector<std::uint32_t>{1, 2}));
    // With its party record now Dead, 4 no longer leads to the players and is given back alone.
    EXPECT_EQ(xpRecipients(fight.state, 4), (std::vector<std::uint32_t>{4}));
}

TEST(Deaths, EffectKeyKillsTheNamedPlacementWithItsStyle) {
    Fight fight;
    fight.db->deathStyles = {{"hanged", styleOf("hanged", 2, "land.rock", "hanging")}};
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {5, 2});
    Effects effects;
    // Orders are carried out in turn. A style id that is not known does not stop the kill: b2 dies
    // without a DeathStyled event. The third order kills nobody.
    effects.kill = {KillOrder{"b1", "hanged"}, KillOrder{"b2", "unknown"}, KillOrder{"", "hanged"}};

    EventList events;
    // Entity 1 runs the effects but is not the killer: the deaths are reported with killer 0. That
    // is why the style's knockback of 2 moves nobody, while its corpse and stain still apply.
    runEffects(fight.state, *fight.db, effects, 1, events);
    EXPECT_EQ(events, (EventList{Died{5, 0}, DeathStyled{5, 0, "hanged"}, Died{6, 0}}));
    EXPECT_EQ(fight.entity(5).pos, (TilePos{3, 2})) << "no knockback without a killer";
    EXPECT_EQ(fight.entity(5).combat->corpse, "hanging");
    EXPECT_EQ(fight.state.decals, (std::vector<Decal>{{"field", {3, 2}, "land.rock", "fx.gore"}}));

    events.clear();
    runEffects(fight.state, *fight.db, effects, 1, events);
    EXPECT_TRUE(events.empty()) << "the dead are not killed again";
}

}  // namespace
}  // namespace bw::test
