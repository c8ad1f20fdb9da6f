// The co-op departure stage: the party leaves when the wait is over or everyone has gathered, not
// while a conversation or trade is on; the wait ends when its player steps off (with a line), dies,
// vanishes, a battle begins or the exit is gone.
#include "engine/sim/tick/tick_departure.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/sim/exits_fixture.hpp"

namespace bw::test {
namespace {

// Player 0 waits on the gate since tick 100; player 1 is far off. With 30 ticks a second and a
// 10 second wait, the party may go from tick 400.
class CoopDeparture : public ExitsFixture {
protected:
    // Entity ids are slot + 1 here: player 0 steers entity 1, player 1 entity 2. The tick is left
    // as yardGame() sets it, 100, so a test that needs the ten seconds to be over must move
    // state.tick itself.
    GameState waiting() const {
        GameState state = yardGame(2);
        state.findEntity(1)->pos = kGate;
        state.findEntity(2)->pos = {0, 2};
        state.departure = Departure{0, kGate, 100};
        return state;
    }

    bool run(GameState& state, EventList& events) const { return runCoopDeparture(state, db, yard(), events); }
};

TEST_F(CoopDeparture, ThePartyLeavesWhenTheTimeIsUpOrAllHaveGathered) {
    struct Case {
        const char* name;
        std::uint64_t tick;
        std::function<void(GameState&)> change;
        bool leaves;
    };
    // The time is up at 100 + 10 * 30 = 400, so 399 is the last tick that still waits. The final
    // case has a start of 2^64 - 100: adding 300 would wrap to 200, and tick 250 would look late
    // enough to leave. The check must see that the start lies ahead of the clock and keep waiting.
    const std::vector<Case> cases = {
        {"one tick early", 399, [](GameState&) {}, false},
        {"the time is up", 400, [](GameState&) {}, true},
        {"the other player came", 150, [](GameState& s) { s.findEntity(2)->pos = {4, 2}; }, true},
        {"time up, but a conversation is on", 900, [](GameState& s) { s.conversation.emplace(); }, false},
        {"gathered, but a trade is on", 150,
         [](GameState& s) {
             // Near enough to count as gathered, so the open trade is all that holds the party
             // back.
             s.findEntity(2)->pos = {6, 1};
             s.trade.emplace();
         },
         false},
        {"the wait just began", 100, [](GameState&) {}, false},
        // A save whose wait began "later" than now: adding the wait to it would wrap round to long over.
        {"a wait that begins after now", 250,
         [](GameState& s) { s.departure->since = std::numeric_limits<std::uint64_t>::max() - 99; }, false},
    };
    for (const Case& c : cases) {
        GameState state = waiting();
        state.tick = c.tick;
        c.change(state);
        // Taken as a copy, because the run may clear the optional and the comparison below needs
        // the values from before it.
        const Departure before = *state.departure;
        EventList events;
        EXPECT_EQ(run(state, events), c.leaves) << c.name;
        if (c.leaves) {
            EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}})) << c.name;
            EXPECT_EQ(state.map, "road") << c.name;
            EXPECT_FALSE(state.departure) << c.name;
        } else {
            // A wait that goes on is silent: it adds no line per tick and leaves player, exit and
            // start tick as they were.
            EXPECT_EQ(events, EventList{}) << c.name;
            EXPECT_EQ(state.departure, before) << c.name << ": the wait goes on";
        }
    }
}

TEST_F(CoopDeparture, NoWaitConfiguredLeavesOnTheNextTick) {
    // With a wait of zero, 100 + 0 is already reached at the starting tick 100, so the party goes
    // on the first run although player 1 is far off.
    db.config.coopExitWait = 0;
    GameState state = waiting();
    EventList events;
    EXPECT_TRUE(run(state, events));
    EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}}));
}

TEST_F(CoopDeparture, ConversationHoldsThePartyUntilItEnds) {
    GameState state = waiting();
    state.conversation.emplace();
    EventList events;
    // The time runs out at 400, in the middle of this loop, and the wait must survive the twenty
    // ticks after that. An ASSERT is used because once the party has left, the rest of the test
    // means nothing. The loop ends with the tick at 420, so the next run leaves at once.
    for (state.tick = 390; state.tick < 420; ++state.tick) ASSERT_FALSE(run(state, events));
    state.conversation.reset();
    EXPECT_TRUE(run(state, events));
    // The same list collected events through the whole loop, so this also shows that the held
    // ticks reported nothing.
    EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}}));
}

TEST_F(CoopDeparture, TheWaitEnds) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        EventList events;
    };
    // Only a wait given up by walking away earns a line, and the line counts players from 1, so
    // slot 0 is "Player 1". Death, a battle or a missing slot, character or exit ends the wait
    // without a word.
    const std::vector<Case> cases = {
        {"the waiting player steps off", [](GameState& s) { s.findEntity(1)->pos = {6, 1}; },
         {LogLine{"Player 1 stays."}}},
        {"the waiting player of slot 1 steps off",
         [](GameState& s) {
             // The wait now belongs to slot 1, whose character stands off the gate. That player 0
             // is still standing on it must not keep the wait alive.
             s.departure->player = 1;
             s.findEntity(2)->pos = {0, 1};
         },
         {LogLine{"Player 2 stays."}}},
        {"the waiting player died", [](GameState& s) { s.findEntity(1)->combat->dead = true; }, {}},
        {"a battle began", [](GameState& s) { s.battle.emplace(); }, {}},
        {"the slot is gone", [](GameState& s) { s.departure->player = 3; }, {}},
        {"the character is gone", [](GameState& s) { s.players[0].entity = 40; }, {}},
        {"the map has no exit there",
         [](GameState& s) {
             // The waiting player stands on the very cell the wait names, and the time is up, so
             // neither stepping off nor an early tick can explain the result. Only the lack of an
             // exit at that cell does.
             s.findEntity(1)->pos = {5, 0};
             s.departure->exit = {5, 0};
             s.tick = 400;
         },
         {}},
    };
    for (const Case& c : cases) {
        GameState state = waiting();
        c.change(state);
        EventList events;
        EXPECT_FALSE(run(state, events)) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FALSE(state.departure) << c.name;
        EXPECT_EQ(state.map, "yard") << c.name;
    }
}

TEST_F(CoopDeparture, AnUnknownTargetMapEndsTheWaitAndTheTickGoesOn) {
    GameState state = waiting();
    // The exit exists but its target map doesn't, and the time is up, so leaving is tried and
    // fails. The wait has to be cleared all the same, or the failed attempt would be repeated on
    // each later tick.
    state.findEntity(1)->pos = kLost;
    state.departure->exit = kLost;
    state.tick = 400;
    EventList events;
    EXPECT_FALSE(run(state, events));
    EXPECT_EQ(events, EventList{});
    EXPECT_FALSE(state.departure);
    EXPECT_EQ(state.map, "yard");
}

TEST_F(CoopDeparture, NothingWithoutAWait) {
    GameState state = yardGame(2);
    EventList events;
    EXPECT_FALSE(run(state, events));
    EXPECT_EQ(events, EventList{});
}

}  // namespace
}  // namespace bw::test
