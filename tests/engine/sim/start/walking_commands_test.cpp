// Walking orders: the refusals in their order, the route planned round NPCs, walls, closed doors
// and exits, standing up from a seat, arriving at once on one's own cell, and in a battle the turn,
// a walk still under way and the whole route paid in AP when it is given; ending one's turn.
#include "engine/sim/combat/end_turn_command.hpp"
#include "engine/sim/start/walking_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/combat_values.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// field (7x3), the player at (0, 1):        lane (7x1), the player at (0, 0):
//   . . c # . . .    c a dead NPC            P . . . . E .    E an exit
//   P . . D . . .    D a closed door
//   . g . # . . .    g a living NPC
class Walking : public ::testing::Test {
protected:
    // The field's outer rows have a wall at x = 3, and the door at (3, 1) fills the only gap
    // between the walls. While it is shut the east half can't be reached, which the blocked and
    // no-path cases rely on. The lane is a single row, so its exit at (5, 0) can't be walked round
    // to reach (6, 0).
    Walking() : db(worldSource()) {
        MapDoc field = gridMap("field", {"ddddddd", "ddddddd", "ddddddd"}, {"...#...", ".......", "...#..."});
        field.objects = {placed("front", "door", {3, 1})};
        db.maps.emplace("field", field);
        MapDoc lane = openMap("lane", 7, 1);
        MapExit exit;
        exit.id = "out";
        exit.pos = {5, 0};
        exit.worldMap = true;
        lane.exits = {exit};
        db.maps.emplace("lane", lane);
        // At 2 AP a cell, the 6 AP given to most battle cases buy exactly three cells. The AP
        // totals expected below follow from this price.
        db.config.combat.moveApCost = 2;
    }

    // The player is added first and is entity 1, so the tests reach it as entities[0]. The guard
    // (5) and the corpse (6) follow.
    GameState onField() const {
        GameState state;
        state.map = "field";
        addPlayer(state, 0, standingCharacter(1, {0, 1}));
        addEntity(state, standingCharacter(5, {1, 2}, "guard"));
        Entity dead = standingCharacter(6, {2, 0}, "corpse");
        // Only this flag sets the corpse apart from the guard as an obstacle: the route cases may
        // end on (2, 0) but not on the guard's (1, 2).
        dead.combat->dead = true;
        addEntity(state, dead);
        return state;
    }

    // A battle on the lane whose turn is the player's, with the AP given.
    GameState laneBattle(std::int32_t ap) const {
        // The order holds entity ids, and the battle's turn is an index into it that starts at 0,
        // so a fresh battle is on the player's turn. Id 9 has no entity here. It only fills the
        // second place, so that a case can set turn to 1 and make it someone else's.
        GameState state;
        state.map = "lane";
        addPlayer(state, 0, standingCharacter(1, {0, 0}));
        state.entities[0].combat->ap = ap;
        state.battle.emplace();
        state.battle->order = {1, 9};
        return state;
    }

    // Both helpers call the walking rules directly for player 0, without the command pipeline. A
    // test can therefore apply an order that the validator would refuse.
    CommandVerdict validate(const GameState& state, TilePos target) const {
        return validateMoveTo({state, db, 0}, MoveTo{target});
    }
    EventList apply(GameState& state, TilePos target) const { return applyMoveTo({state, db, 0}, MoveTo{target}); }

    ContentDB db;
};

CommandVerdict verdict(const char* refusal) {
    return *refusal ? CommandVerdict::refuse(refusal) : CommandVerdict::accept();
}

TEST_F(Walking, RefusalsInOrderOutOfABattle) {
    struct Case {
        const char* expected;  // empty: accepted
        TilePos target;
        std::function<void(GameState&)> change;
    };
    const auto none = [](GameState&) {};
    // Several cases break two rules at once to pin the order. The dead, talking and trading
    // players aim at (7, 1), one column past a map seven wide, yet are refused for their own
    // condition before the target is looked at. A conversation or trade held by player 1 does not
    // stop player 0. With the door opened, (5, 1) changes from unreachable to accepted.
    const std::vector<Case> cases = {
        {"", {1, 1}, none},
        {"", {2, 0}, none},                                                 // a dead NPC is no obstacle
        {"", {1, 1}, [](GameState& s) { s.entities[0].path = {{0, 0}}; }},  // a new target at once
        {"", {1, 1}, [](GameState& s) { s.conversation.emplace().player = 1; }},
        {"", {1, 1}, [](GameState& s) { s.trade.emplace().player = 1; }},
        {"", {5, 1}, [](GameState& s) { s.setObjectOpen("field", "front", true); }},
        {"unknown player", {1, 1}, [](GameState& s) { s.players.clear(); }},
        {"player has no character", {1, 1}, [](GameState& s) { s.players[0].entity = 77; }},
        {"you're dead", {7, 1}, [](GameState& s) { s.entities[0].combat->dead = true; }},
        {"in a conversation", {7, 1}, [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"trading", {7, 1}, [](GameState& s) { s.trade.emplace().player = 0; }},
        {"current map is not loaded", {1, 1}, [](GameState& s) { s.map = "nowhere"; }},
        {"target is outside the map", {7, 1}, none},
        {"target is outside the map", {0, -1}, none},
        {"target tile is blocked", {1, 2}, none},  // the living NPC
        {"target tile is blocked", {3, 0}, none},  // a wall
        {"target tile is blocked", {3, 1}, none},  // the closed door
        {"no path to target", {5, 1}, none},       // behind the door
        // The route is judged before the battle is asked about.
        {"target tile is blocked", {1, 2}, [](GameState& s) { s.battle.emplace().order = {5, 1}; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new state, so a change such as clearing the players can't leak
        // into the next one.
        GameState state = onField();
        c.change(state);
        EXPECT_EQ(validate(state, c.target), verdict(c.expected))
            << (*c.expected ? c.expected : "accepted") << " at " << c.target.x << "," << c.target.y;
    }
}

TEST_F(Walking, AnExitMayEndARouteButNoRouteCrossesOne) {
    // The battle is dropped on the next line, so the AP plays no part here and only the exit
    // decides. The way to (6, 0) would have to cross (5, 0) and is refused, while a route that
    // ends on (5, 0) is accepted.
    GameState state = laneBattle(100);
    state.battle.reset();
    EXPECT_EQ(validate(state, {6, 0}), CommandVerdict::refuse("no path to target"));
    ASSERT_EQ(validate(state, {5, 0}), CommandVerdict::accept());
    // A reported route leaves out the cell the walker stands on and includes the target, so going
    // from (0, 0) to (5, 0) lists five cells.
    EXPECT_EQ(apply(state, {5, 0}),
              (EventList{MoveStarted{1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}}));
}

TEST_F(Walking, AWalkIsPlannedNotWalkedAndReplacesTheOldOne) {
    GameState state = onField();
    // With the door open, the middle row is a straight way of five steps from (0, 1) to (5, 1).
    state.setObjectOpen("field", "front", true);
    Entity& player = state.entities[0];
    // These are leftovers of an earlier order. Path, cooldown and interaction target must be
    // overwritten or cleared by the new one, or the walker would follow the old way, wait out the
    // old delay or use the door on arrival. The 3 AP would pay for one cell at 2 AP each, so a
    // route of five cells also shows that nothing is charged.
    player.path = {{0, 0}};
    player.stepCooldown = 7;
    player.interactTarget = "front";
    player.combat->ap = 3;

    const std::vector<TilePos> route = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    EXPECT_EQ(apply(state, {5, 1}), (EventList{MoveStarted{1, route}}));
    EXPECT_EQ(player.pos, (TilePos{0, 1})) << "the tick walks it";
    EXPECT_EQ(player.path, route);
    EXPECT_EQ(player.stepCooldown, 0) << "steps at the next tick";
    EXPECT_EQ(player.interactTarget, "") << "nothing is used on arrival";
    EXPECT_EQ(player.combat->ap, 3) << "out of a battle walking is free";
}

// The target equals the position, so there is no route to plan: the order reports Arrived and no
// MoveStarted, and clears the interaction target. The step cooldown keeps its 5, unlike in a
// planned walk, which resets it to 0.
TEST_F(Walking, OrderedOntoItsOwnCellItArrivesAtOnceStandingUpFirst) {
    struct Case {
        const char* name;
        bool battle;
        bool seated;
    };
    for (const Case& c : std::vector<Case>{{"standing", false, false},
                                           {"seated", false, true},
                                           {"seated, in a battle", true, true}}) {
        GameState state = laneBattle(4);
        // laneBattle always starts a battle, so the peaceful cases have to remove it again.
        if (!c.battle) state.battle.reset();
        Entity& player = state.entities[0];
        player.interactTarget = "somewhere";
        player.stepCooldown = 5;
        if (c.seated) player.seat = "bench";

        EventList expected;
        // An empty seat name means standing. Getting up is reported before the arrival, and the
        // event carries the name of the seat that was left.
        if (c.seated) expected.push_back(SeatChanged{1, "bench", false});
        expected.push_back(Arrived{1, {0, 0}});
        ASSERT_EQ(validate(state, {0, 0}), CommandVerdict::accept()) << c.name;
        EXPECT_EQ(apply(state, {0, 0}), expected) << c.name;
        EXPECT_EQ(player.seat, "") << c.name;
        EXPECT_EQ(player.interactTarget, "") << c.name;
        EXPECT_EQ(player.combat->ap, 4) << c.name << ": arriving costs no AP";
        EXPECT_EQ(player.stepCooldown, 5) << c.name;
    }
}

TEST_F(Walking, ASeatedCharacterStandsUpBeforeItSetsOff) {
    GameState state = onField();
    state.entities[0].seat = "bench";
    // The seat event has to come before the move, so whoever plays the events in order sees the
    // character stand before it walks.
    EXPECT_EQ(apply(state, {1, 1}), (EventList{SeatChanged{1, "bench", false}, MoveStarted{1, {{1, 1}}}}));
}

TEST_F(Walking, InABattleTheWholeRouteIsPaidWhenItIsGiven) {
    // 6 AP at 2 AP a cell: three cells, not four; the turn must be the player's and it may not
    // already be walking a paid route.
    struct Case {
        const char* expected;
        std::int32_t x;
        std::function<void(GameState&)> change;
    };
    const auto none = [](GameState&) {};
    // Three cells cost 3 x 2 = 6 AP and just fit, while four cost 8 and don't. The last two cases
    // ask for a single affordable cell, so only the turn or the unfinished path can refuse them.
    const std::vector<Case> cases = {
        {"", 3, none},
        {"not enough AP", 4, none},
        {"not your turn", 1, [](GameState& s) { s.battle->turn = 1; }},
        {"still moving", 1, [](GameState& s) { s.entities[0].path = {{1, 0}}; }},
    };
    for (const Case& c : cases) {
        GameState state = laneBattle(6);
        c.change(state);
        EXPECT_EQ(validate(state, {c.x, 0}), verdict(c.expected)) << (*c.expected ? c.expected : "accepted");
    }

    GameState state = laneBattle(6);
    // The price is taken when the order is given, 6 - 3 x 2 = 0, and not step by step. Asking
    // again then fails with "still moving" although the AP is gone too, so the unfinished walk is
    // judged before the price.
    EXPECT_EQ(apply(state, {3, 0}), (EventList{MoveStarted{1, {{1, 0}, {2, 0}, {3, 0}}}}));
    EXPECT_EQ(state.entities[0].combat->ap, 0);
    EXPECT_EQ(validate(state, {3, 0}), CommandVerdict::refuse("still moving"));
}

TEST_F(Walking, AStepDearerThanAnyAPStillRefusesRatherThanWrapping) {
    // Two cells at 2147483647 AP each cost 4294967294, which doesn't fit in 32 bits. Wrapped round
    // it would be -2 and look affordable. One cell costs exactly the AP held and must still pass,
    // so the comparison can't simply refuse large prices.
    db.config.combat.moveApCost = std::numeric_limits<std::int32_t>::max();
    GameState state = laneBattle(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(validate(state, {2, 0}), CommandVerdict::refuse("not enough AP"));
    EXPECT_EQ(validate(state, {1, 0}), CommandVerdict::accept());
}

TEST_F(Walking, AnApplierThatFindsNoRouteReportsOnlyTheStandingUp) {
    // Reached without its validator: the door is shut, so the walker only gets up.
    GameState state = onField();
    // The interaction target is set to show that it survives a failed order. It is cleared when a
    // route is found or the walker is already there, not when the search comes back empty.
    state.entities[0].seat = "bench";
    state.entities[0].interactTarget = "front";
    EXPECT_EQ(apply(state, {5, 1}), (EventList{SeatChanged{1, "bench", false}}));
    EXPECT_TRUE(state.entities[0].path.empty());
    EXPECT_EQ(state.entities[0].interactTarget, "front");

    // No entity has id 77, so the slot points at nobody and the applier must return without
    // touching a character.
    state.players[0].entity = 77;
    EXPECT_EQ(apply(state, {1, 1}), EventList{}) << "nobody to move";
}

TEST_F(Walking, EndTurnOnlyOnOnesOwnTurnAndNotWhileWalking) {
    struct Case {
        const char* expected;
        std::function<void(GameState&)> change;
    };
    // Each way of not holding the turn gives the same refusal: no battle, another's turn, no
    // player slot, or an empty order, where turn 0 indexes nothing. Only a path still to be walked
    // gets its own reason.
    const std::vector<Case> cases = {
        {"", [](GameState&) {}},
        {"not your turn", [](GameState& s) { s.battle.reset(); }},
        {"not your turn", [](GameState& s) { s.battle->turn = 1; }},
        {"not your turn", [](GameState& s) { s.players.clear(); }},
        {"not your turn", [](GameState& s) { s.battle->order.clear(); }},
        {"still moving", [](GameState& s) { s.entities[0].path = {{1, 0}}; }},
    };
    for (const Case& c : cases) {
        GameState state = laneBattle(6);
        c.change(state);
        EXPECT_EQ(validateEndTurn({state, db, 0}, EndTurn{}), verdict(c.expected))
            << (*c.expected ? c.expected : "accepted");
    }
}

TEST_F(Walking, AfterItsPaidWalkTheTurnPassesOnAndPastTheLastARoundBegins) {
    // The enemy at the lane's far end sees the player, so it stays in the fight at a round's end.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> order;
        std::int32_t turnAfter, roundAfter;
    };
    // In the order {1, 2} the player is at index 0, so the turn moves to index 1 within round 1.
    // In {2, 1} the player is last, so the turn goes back to index 0 and the round becomes 2. In
    // both, entity 2 is next, which is why one expected event serves both cases.
    for (const Case& c : std::vector<Case>{{"mid-round", {1, 2}, 1, 1}, {"the last in order", {2, 1}, 0, 2}}) {
        GameState state = laneBattle(6);
        Entity enemy = standingCharacter(2, {6, 0}, "osk");
        enemy.combat->hostile = true;
        addEntity(state, enemy);
        state.battle->order = c.order;
        state.battle->turn = c.order[0] == 1 ? 0 : 1;
        // The enemy is expected to start its turn with its full AP, computed from its own sheet
        // rather than written as a number, so changed stats don't break the test.
        const std::int32_t enemyAp = maxAp(db, *enemy.sheet);

        ASSERT_EQ(validateMoveTo({state, db, 0}, MoveTo{{2, 0}}), CommandVerdict::accept()) << c.name;
        applyMoveTo({state, db, 0}, MoveTo{{2, 0}});
        EXPECT_EQ(validateEndTurn({state, db, 0}, EndTurn{}), CommandVerdict::refuse("still moving")) << c.name;
        // No tick runs in this test, so the position and the path are set by hand to what the
        // finished walk would leave. Without the cleared path the next EndTurn would be refused as
        // well.
        state.entities[0].pos = {2, 0};  // the tick has walked it
        state.entities[0].path.clear();

        // This local hides the free function verdict() for the rest of the loop body, so the
        // expected value below is written as CommandVerdict::accept().
        CommandVerdict verdict;
        EXPECT_EQ(applyCommand(state, db, EndTurn{}, 0, &verdict), (EventList{TurnStarted{2, enemyAp}})) << c.name;
        EXPECT_EQ(verdict, CommandVerdict::accept()) << c.name;
        ASSERT_TRUE(state.battle) << c.name;
        EXPECT_EQ(state.battle->turn, c.turnAfter) << c.name;
        EXPECT_EQ(state.battle->round, c.roundAfter) << c.name;
    }
}

TEST_F(Walking, ThePipelineRunsTheWalkingRules) {
    // The other walking tests mostly call the validator and the applier directly. This one checks
    // that applyCommand leads a MoveTo to the same rules and hands back both the events and the
    // verdict.
    GameState state = onField();
    CommandVerdict verdict;
    EXPECT_EQ(applyCommand(state, db, MoveTo{{1, 1}}, 0, &verdict), (EventList{MoveStarted{1, {{1, 1}}}}));
    EXPECT_EQ(verdict, CommandVerdict::accept());
}

}  // namespace
}  // namespace bw::test
