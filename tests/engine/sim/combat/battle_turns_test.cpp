// The battle record: who joins and in which order, turns and their AP, the turn kept by the one
// holding it when others leave the order, rounds with enemies giving up, the two ends of a battle,
// co-op scaling, and the tick's step with and without a battle.
#include "engine/sim/combat/battle_turns.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rules/combat_values.hpp"
#include "engine/rules/reputation.hpp"
#include "tests/engine/rules/combat_fixture.hpp"
#include "tests/engine/sim/battle_fixture.hpp"

namespace bw::test {
namespace {

using StartBattle = BattleTest;
using TurnOrder = BattleTest;
using BattleRounds = BattleTest;
using BattleTick = BattleTest;

TEST_F(StartBattle, OrdersByInitiatorThenReflexesThenId) {
    db.config.reflexStat = "wits";
    struct Case {
        std::uint32_t initiator;
        std::vector<std::uint32_t> order;
    };
    for (const Case& c : {Case{0, {5, 3, 7}}, Case{7, {7, 5, 3}}, Case{42, {5, 3, 7}}}) {
        state = GameState{};
        state.map = "arena";
        player(7, {0, 0}).sheet->attributes = {{"wits", 6}};
        enemy(3, "a", {5, 5}).sheet->attributes = {{"wits", 6}};
        enemy(5, "b", {6, 6}).sheet->attributes = {{"wits", 8}};
        EventList events;
        startBattle(state, db, c.initiator, events);
        ASSERT_TRUE(state.battle) << c.initiator;
        EXPECT_EQ(state.battle->order, c.order) << c.initiator;
        EXPECT_EQ(events.front(), Event{BattleStarted{}});
        EXPECT_EQ(events.back(), (Event{TurnStarted{c.order.front(), at(c.order.front()).combat->ap}}));
    }
}

TEST_F(StartBattle, LeavesOutTheFallenTheDownedPrisonersAndFriendlyNpcs) {
    player(1, {0, 0}).path = {{1, 0}};
    Entity& friendly = enemy(2, "friendly", {3, 3});
    friendly.combat->hostile = false;
    friendly.path = {{3, 4}};
    friendly.seat = "bench";
    friendly.interactTarget = "pump";
    enemy(3, "downed", {4, 4}).combat->downed = 2;
    enemy(4, "dead", {5, 5}).combat->dead = true;
    Entity& prisoner = companion(5, {1, 1});
    prisoner.prisoner = true;
    companion(6, {2, 1}).combat->hitThisFight = true;
    enemy(7, "foe", {8, 8});
    at(1).seat = "stool";

    EventList events;
    startBattle(state, db, 0, events);
    ASSERT_TRUE(state.battle);
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 6, 7}));
    EXPECT_EQ(state.battle->round, 1);
    EXPECT_TRUE(at(1).path.empty());
    EXPECT_TRUE(at(1).seat.empty());
    EXPECT_FALSE(at(6).combat->hitThisFight);
    // Friendly NPCs stand up and stop where they are too, without joining.
    EXPECT_TRUE(at(2).path.empty());
    EXPECT_TRUE(at(2).seat.empty());
    EXPECT_TRUE(at(2).interactTarget.empty());

    // A battle already on is left alone.
    const Battle before = *state.battle;
    events.clear();
    startBattle(state, db, 7, events);
    EXPECT_EQ(*state.battle, before);
    EXPECT_EQ(events, EventList{});
}

TEST_F(StartBattle, WithNobodyToFightEndsAtOnceInVictory) {
    player(1, {0, 0});
    EventList events;
    startBattle(state, db, 1, events);
    EXPECT_FALSE(state.battle);
    EXPECT_EQ(events, (EventList{BattleStarted{}, BattleEnded{true}}));
}

TEST_F(StartBattle, CoopScalesEachEnemyOnce) {
    db.config.combat.hpBase = 40;
    db.config.coopEnemyHp = 50;
    db.config.coopEnemyDamage = 20;
    player(1, {0, 0});
    player(2, {1, 0});
    player(3, {2, 0});
    enemy(4, "hurt", {5, 5}).combat->hp = 20;
    Entity& scaled = enemy(5, "scaled", {6, 6});
    scaled.sheet->bonusHpPercent = 10;
    companion(6, {0, 1});

    EventList events;
    startBattle(state, db, 0, events);
    EXPECT_EQ(at(4).sheet->bonusHpPercent, 100);
    EXPECT_EQ(at(4).sheet->bonusDamagePercent, 40);
    EXPECT_EQ(at(4).combat->hp, 40);
    EXPECT_EQ(maxHp(db, *at(4).sheet), 80);
    EXPECT_EQ(at(5).sheet->bonusHpPercent, 10) << "an enemy is scaled once";
    EXPECT_EQ(at(5).combat->hp, 10);
    EXPECT_EQ(at(6).sheet->bonusHpPercent, 0) << "companions are not enemies";

    // With one player standing nobody is scaled.
    state.battle.reset();
    at(2).combat->dead = true;
    at(3).combat->dead = true;
    Entity& fresh = enemy(8, "fresh", {7, 7});
    startBattle(state, db, 0, events);
    EXPECT_EQ(fresh.sheet->bonusHpPercent, 0);
}

TEST_F(TurnOrder, ATurnGetsItsApLessThePenaltyWhichIsSpent) {
    db.config.combat.apMin = 3;
    PerkEffects lone;
    lone.loneAp = 2;
    addPerk(db, "loner", lone);
    player(1, {0, 0});
    player(2, {1, 0}).sheet->perks = {{"loner", 1}};
    Entity& stunned = enemy(3, "stunned", {5, 5});
    stunned.combat->apPenalty = 5;
    stunned.combat->attacksThisTurn = 2;
    Entity& sheetless = enemy(4, "sheetless", {6, 6});
    sheetless.sheet.reset();
    sheetless.combat->apPenalty = 1;
    battleOn({1, 2, 3, 4});
    state.battle->aiDelay = 9;
    db.config.combat.aiDelayTicks = 7;

    struct Case {
        std::int32_t turn;
        std::uint32_t entity;
        std::int32_t ap;
    };
    // Player 2 is alone (no companion) and gets its perk's lone AP; the stun of 5 against a base
    // of 4 leaves nothing; without a sheet the base is apMin.
    for (const Case& c : {Case{0, 1, 4}, Case{1, 2, 6}, Case{2, 3, 0}, Case{3, 4, 2}}) {
        state.battle->turn = c.turn;
        EventList events;
        beginTurn(state, db, events);
        EXPECT_EQ(events, (EventList{TurnStarted{c.entity, c.ap}})) << c.entity;
        EXPECT_EQ(at(c.entity).combat->ap, c.ap);
        EXPECT_EQ(at(c.entity).combat->apPenalty, 0);
        EXPECT_EQ(at(c.entity).combat->attacksThisTurn, 0);
        EXPECT_EQ(state.battle->aiDelay, 7);
    }

    // With a companion in the party the lone bonus is gone.
    state.party.push_back(PartyMember{"warden", "arena", "osk", 9, 0, 0, PartyStatus::Active, false});
    state.battle->turn = 1;
    EventList events;
    beginTurn(state, db, events);
    EXPECT_EQ(events, (EventList{TurnStarted{2, 4}}));
}

TEST_F(TurnOrder, LeavingTheOrderKeepsTheTurnWithItsHolder) {
    player(1, {0, 0});
    enemy(2, "a", {5, 5});
    enemy(3, "b", {6, 6});
    enemy(4, "c", {7, 7});
    struct Case {
        const char* what;
        std::int32_t turn;
        std::uint32_t leaves;
        std::vector<std::uint32_t> order;
        std::int32_t turnAfter;
        EventList events;
    };
    const std::vector<Case> cases = {
        {"one before the holder", 2, 2, {1, 3, 4}, 1, {}},
        {"one after the holder", 2, 4, {1, 2, 3}, 2, {}},
        {"one not in the order", 2, 9, {1, 2, 3, 4}, 2, {}},
        // The next in order takes over the turn, with fresh AP.
        {"the holder", 2, 3, {1, 2, 4}, 2, {TurnStarted{4, 4}}},
        {"the holder at the end wraps to the first", 3, 4, {1, 2, 3}, 0, {TurnStarted{1, 4}}},
    };
    for (const Case& c : cases) {
        battleOn({1, 2, 3, 4}, c.turn);
        EventList events;
        removeFromBattle(state, db, c.leaves, events);
        EXPECT_EQ(state.battle->order, c.order) << c.what;
        EXPECT_EQ(state.battle->turn, c.turnAfter) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }

    // When the holder was the last enemy standing, no turn begins: the battle is about to end.
    battleOn({1, 2}, 1);
    at(3).combat->dead = true;
    at(4).combat->dead = true;
    at(2).combat->dead = true;
    EventList events;
    removeFromBattle(state, db, 2, events);
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(events, EventList{});
}

TEST_F(BattleRounds, PassingTheLastTurnStartsTheNextRound) {
    player(1, {0, 0});
    enemy(2, "a", {1, 1});
    battleOn({1, 2});
    EventList events;
    advanceTurn(state, db, events);
    EXPECT_EQ(events, (EventList{TurnStarted{2, 4}}));
    events.clear();
    advanceTurn(state, db, events);
    EXPECT_EQ(state.battle->turn, 0);
    EXPECT_EQ(state.battle->round, 2);
    EXPECT_EQ(events, (EventList{TurnStarted{1, 4}}));

    // An empty order drops the battle, and says so.
    battleOn({});
    events.clear();
    advanceTurn(state, db, events);
    EXPECT_FALSE(state.battle);
    EXPECT_EQ(events, (EventList{BattleEnded{false}}));
}

// The player stands in a walled pen in the corner; enemies outside can neither see nor reach it.
TEST_F(BattleRounds, EnemiesThatCantGetAtAnybodyGiveUpAtTheRoundsEnd) {
    arena({"..#", "..#", "###"});
    player(1, {0, 0});
    enemy(2, "outside", {6, 6});
    enemy(3, "also_outside", {8, 1});
    battleOn({1, 2, 3}, 2);
    EventList events;
    advanceTurn(state, db, events);
    EXPECT_EQ(events, (EventList{LogLine{"2 of them can't get at you, and give up."}, BattleEnded{true}}));
    EXPECT_FALSE(state.battle);
    EXPECT_TRUE(at(2).combat->hostile) << "they stay on the map, hostile";

    // One that is in the pen keeps fighting; the one outside gives up alone, by name.
    enemy(4, "inside", {1, 1});
    battleOn({1, 2, 4}, 2);
    events.clear();
    advanceTurn(state, db, events);
    EXPECT_EQ(events, (EventList{LogLine{"Raider can't get at you, and gives up."}, TurnStarted{1, 4}}));
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(state.battle->round, 2);
}

// However the order came to be empty (all its combatants fell or left by ways that don't end the
// battle themselves), dropping the record is an end the game is told of, as no player's side stands
// in it; the game itself goes on.
TEST_F(BattleRounds, AnEmptyOrderEndsTheBattleAndTellsTheGame) {
    player(1, {0, 0});
    struct Case {
        const char* what;
        void (*step)(GameState&, const ContentDB&, EventList&);
    };
    for (const Case& c : {Case{"passing the turn", advanceTurn}, Case{"the battle tick", battleTick}}) {
        battleOn({});
        EventList events;
        c.step(state, db, events);
        EXPECT_FALSE(state.battle) << c.what;
        EXPECT_EQ(events, (EventList{BattleEnded{false}})) << c.what;
        EXPECT_FALSE(state.gameOver) << c.what;
    }
}

TEST_F(BattleRounds, ACompanionAloneDoesNotKeepTheBattleGoing) {
    player(1, {0, 0}).combat->dead = true;
    companion(2, {1, 0});
    enemy(3, "a", {5, 5});
    battleOn({2, 3});
    EventList events;
    EXPECT_TRUE(checkBattleEnd(state, events));
    EXPECT_EQ(events, (EventList{BattleEnded{false}, GameOver{}}));
    EXPECT_TRUE(state.gameOver);
    EXPECT_FALSE(state.battle);

    events.clear();
    EXPECT_FALSE(checkBattleEnd(state, events)) << "no battle on";
    EXPECT_EQ(events, EventList{});
}

TEST_F(BattleTick, WithoutABattleDownedCoopPlayersGetUp) {
    db.config.coopGetUpPercent = 25;
    db.config.combat.hpBase = 10;
    player(1, {0, 0});
    player(2, {1, 0}).combat = deadCombat();
    player(3, {2, 0}).combat = deadCombat();
    at(3).sheet.reset();  // without a sheet it stays down
    EventList events;
    battleTick(state, db, events);
    EXPECT_EQ(events, (EventList{PlayerUp{2, 2}}));
    EXPECT_TRUE(isStanding(at(2)));
    EXPECT_FALSE(isStanding(at(3)));

    // Nobody gets up once the game is over, nor with the percent at 0.
    at(2).combat = deadCombat();
    state.gameOver = true;
    events.clear();
    battleTick(state, db, events);
    state.gameOver = false;
    db.config.coopGetUpPercent = 0;
    battleTick(state, db, events);
    EXPECT_EQ(events, EventList{});
}

TEST_F(BattleTick, AHostileNpcThatSeesAPlayerWithinItsRangeStartsABattle) {
    arena({"", "", "", "", "", "....#"});
    db.npcTemplates["raider"].aggroRange = 2;
    struct Case {
        const char* what;
        TilePos player;
        bool starts;
    };
    // The raider stands at (5,5); the wall at (4,5) hides (3,5).
    for (const Case& c : {Case{"two cells off", {3, 3}, true}, Case{"three cells off", {2, 2}, false},
                          Case{"behind the wall", {3, 5}, false}}) {
        state = GameState{};
        state.map = "arena";
        placements.clear();
        player(1, c.player);
        enemy(2, "raider_1", {5, 5});
        EventList events;
        battleTick(state, db, events);
        EXPECT_EQ(state.battle.has_value(), c.starts) << c.what;
    }
}

TEST_F(BattleTick, AFactionAtAHostileTierTurnsItsNpcsHostile) {
    db.npcTemplates["raider"].faction = "wardens";
    db.npcTemplates["raider"].aggroRange = 0;
    player(1, {0, 0});
    Entity& raider = enemy(2, "raider_1", {5, 5});
    raider.combat->hostile = false;
    EventList events;
    battleTick(state, db, events);
    EXPECT_FALSE(raider.combat->hostile);

    setReputation(state, db, "wardens", -100);
    battleTick(state, db, events);
    EXPECT_TRUE(raider.combat->hostile);
    EXPECT_FALSE(state.battle) << "range 0: only a player on its own cell";
    at(1).pos = {5, 5};
    battleTick(state, db, events);
    EXPECT_TRUE(state.battle);
}

TEST_F(BattleTick, APlayersTurnWaitsAnEnemysWaitsOutItsDelayAndAFallenOnesPasses) {
    player(1, {0, 0});
    enemy(2, "a", {5, 5});
    enemy(3, "b", {6, 6}).combat->dead = true;
    enemy(4, "c", {7, 7});
    battleOn({1, 2, 3, 4});
    EventList events;
    battleTick(state, db, events);
    EXPECT_EQ(events, EventList{});

    state.battle->turn = 1;
    state.battle->aiDelay = 2;
    battleTick(state, db, events);
    EXPECT_EQ(state.battle->aiDelay, 1);
    EXPECT_EQ(events, EventList{});

    at(2).path = {{5, 4}};  // walking: it waits until the path is walked
    state.battle->aiDelay = 0;
    battleTick(state, db, events);
    EXPECT_EQ(events, EventList{});

    state.battle->turn = 2;
    battleTick(state, db, events);
    EXPECT_EQ(state.battle->turn, 3);
    EXPECT_EQ(events, (EventList{TurnStarted{4, 4}}));
}

}  // namespace
}  // namespace bw::test
