// Enemy turns: the nearest foe first in order is the target; walking into range or, out of sight,
// to its side, as far as the AP pay for; the turn passing when nothing can be done; and a broken
// NPC running off or getting away (its turn passed before it leaves the order).
#include "engine/sim/combat/enemy_turns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sim/command/command_checks.hpp"
#include "engine/state/npc_storage.hpp"
#include "tests/engine/sim/battle_fixture.hpp"

namespace bw::test {
namespace {

class EnemyTurn : public BattleTest {
protected:
    EnemyTurn() {
        db.config.combat.unarmed.range = 1;
        db.config.combat.unarmed.apCost = 2;
    }

    EventList act(std::uint32_t actor) {
        EventList events;
        enemyTurn(state, db, actor, events);
        return events;
    }

    const MoveStarted* moveOf(const EventList& events) {
        return events.empty() ? nullptr : std::get_if<MoveStarted>(&events.front());
    }
};

TEST_F(EnemyTurn, OfEquallyNearFoesTheFirstInOrderIsTheTarget) {
    player(1, {2, 5});
    companion(3, {8, 5});
    enemy(2, "raider_1", {5, 5}).combat->ap = 4;
    struct Case {
        std::vector<std::uint32_t> order;
        TilePos target;
    };
    for (const Case& c : {Case{{1, 3, 2}, {2, 5}}, Case{{3, 1, 2}, {8, 5}}}) {
        at(2).pos = {5, 5};
        at(2).combat->ap = 4;
        battleOn(c.order, 2);
        const EventList events = act(2);
        const MoveStarted* move = moveOf(events);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(chebyshevDistance(move->path.back(), c.target), 1);
        EXPECT_EQ(at(2).path, move->path);
        EXPECT_EQ(at(2).combat->ap, 4 - static_cast<std::int32_t>(move->path.size()));
    }
}

TEST_F(EnemyTurn, ATargetInRangeButOutOfSightIsApproachedToItsSide) {
    db.config.combat.unarmed.range = 5;
    arena({"", "", "", "", "..#", "..#", "..#"});
    player(1, {1, 5});
    enemy(2, "raider_1", {4, 5}).combat->ap = 10;
    battleOn({1, 2}, 1);
    const EventList events = act(2);
    const MoveStarted* move = moveOf(events);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(chebyshevDistance(move->path.back(), {1, 5}), 1);
}

TEST_F(EnemyTurn, AWalkIsCutToWhatTheApPayFor) {
    db.config.combat.moveApCost = 2;
    player(1, {5, 0});
    enemy(2, "raider_1", {0, 0}).combat->ap = 5;
    battleOn({1, 2}, 1);
    const EventList events = act(2);
    ASSERT_NE(moveOf(events), nullptr);
    EXPECT_EQ(moveOf(events)->path, (std::vector<TilePos>{{1, 0}, {2, 0}}));
    EXPECT_EQ(at(2).combat->ap, 1);
    EXPECT_EQ(at(2).stepCooldown, 0);

    // 1 AP buys no step: the turn passes to the player.
    at(2).path.clear();
    EXPECT_EQ(act(2), (EventList{TurnStarted{1, 4}}));
}

TEST_F(EnemyTurn, WithNoFoeStandingOrNoMapTheTurnPasses) {
    player(1, {0, 0});
    enemy(2, "raider_1", {5, 5});
    struct Case {
        const char* what;
        bool foeStands;
        const char* map;
    };
    for (const Case& c : {Case{"no foe stands", false, "arena"}, Case{"no map", true, "nowhere"}}) {
        at(1).combat->dead = !c.foeStands;
        state.map = c.map;
        battleOn({2, 1});
        EventList events;
        enemyTurn(state, db, 2, events);
        EXPECT_EQ(state.battle->turn, 1) << c.what;
        EXPECT_EQ(events, (EventList{TurnStarted{1, 4}})) << c.what;
    }
}

// The player stands west of a wall at x = 2; raiders east of it are out of its sight.
TEST_F(EnemyTurn, ABrokenNpcOutOfSightGetsAwayOnceThreeCellsOff) {
    arena({"", "", "", "", "..#", "..#", "..#"});
    player(1, {0, 5});
    Entity& runner = enemy(2, "raider_1", {3, 5});
    runner.combat->broken = true;
    runner.combat->ap = 4;
    enemy(3, "raider_2", {9, 9});
    battleOn({1, 2, 3}, 1);

    const EventList events = act(2);
    EXPECT_EQ(events, (EventList{LogLine{"Raider gets away."}, VarChanged{"raider_fate", 0, 4}, TurnStarted{3, 4}}));
    EXPECT_EQ(state.findEntity(2), nullptr);
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(state.battle->turn, 1) << "the next combatant keeps the turn it was given";
    const NpcState* stored = findNpcState(state, "arena", "raider_1");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->combat->fled);
}

TEST_F(EnemyTurn, ABrokenNpcTwoCellsOffRunsToTheFarthestCellItCanReach) {
    arena({"", "", "", "", "..#", "..#", "..#"});
    player(1, {0, 5});
    Entity& runner = enemy(2, "raider_1", {2, 3});
    runner.combat->broken = true;
    runner.combat->ap = 2;
    battleOn({1, 2}, 1);

    const EventList events = act(2);
    const MoveStarted* move = moveOf(events);
    ASSERT_NE(move, nullptr) << "two cells off and in sight, it runs";
    EXPECT_EQ(move->path.size(), 2u);
    EXPECT_EQ(move->path, (std::vector<TilePos>{{2, 2}, {2, 1}})) << "the first cell found four cells off";
    EXPECT_EQ(runner.combat->ap, 0);

    // In sight but as far as the escape range: it gets away.
    runner.path.clear();
    runner.pos = {2, 3};
    runner.combat->ap = 2;
    db.config.combat.escapeRange = 2;
    EXPECT_EQ(act(2).front(), Event{LogLine{"Raider gets away."}});
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

bool attacked(const EventList& events, std::uint32_t attacker, std::uint32_t target) {
    return std::any_of(events.begin(), events.end(), [&](const Event& event) {
        const AttackResolved* attack = std::get_if<AttackResolved>(&event);
        return attack != nullptr && attack->attacker == attacker && attack->target == target;
    });
}

TEST_F(EnemyTurn, InRangeAndSightItAttacksWhileItsApPayForTheBlow) {
    player(1, {4, 5});
    enemy(2, "raider_1", {5, 5}).combat->ap = 3;
    battleOn({1, 2}, 1);
    const EventList events = act(2);
    EXPECT_TRUE(attacked(events, 2, 1));
    EXPECT_EQ(at(2).combat->ap, 1);
    EXPECT_EQ(at(2).pos, (TilePos{5, 5}));

    // 1 AP is short of the blow's 2: the turn passes.
    EXPECT_EQ(act(2), (EventList{TurnStarted{1, 4}}));
}

// A dead end two cells long: the runner has nowhere farther to go, so it fights.
TEST_F(EnemyTurn, ABrokenNpcBoxedInAttacksLikeAnyOther) {
    arena({"..#", "###"});
    player(1, {1, 0});
    Entity& runner = enemy(2, "raider_1", {0, 0});
    runner.combat->broken = true;
    runner.combat->ap = 4;
    battleOn({1, 2}, 1);
    EXPECT_TRUE(attacked(act(2), 2, 1));
}

}  // namespace
}  // namespace bw::test
