// The watch check after a player character's step: caught (the faction's displeasure, the watcher's
// line with the player's name, the zone's effects, thrown out to the spawn point), not caught, and
// the zones that can't throw anyone out.
#include "engine/sim/tick/tick_watch_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/rules/watched_zone_fixture.hpp"

namespace bw::test {
namespace {

// The warden w1 (entity 10) stands two cells east of the player, in sight.
class WatchCheckStep : public WatchedZoneFixture {
protected:
    WatchCheckStep() {
        // Makes the catch certain, so the tests that expect one do not hang on a drawn number.
        db.config.watch.baseChance = 100;
        // A signed change added to the standing: the first catch takes the wardens from 10 to 5,
        // as the expected events show.
        db.config.watch.reputation = -5;
        MapZone& orchard = db.maps["garden"].zones[0];
        orchard.watchLine = "Out of the trees, {player}.";
        orchard.caughtEffects.log = "You are walked to the gate.";
    }

    // Builds a new game on every call, so a test may change its state freely; db, by contrast, is
    // shared within a test.
    GameState watchedGame() const {
        GameState state = gardenGame();
        join(state, watcher(10, "w1", {6, 2}, 6));
        Entity& player = *state.findEntity(1);
        player.sheet->name = "Ada";
        player.facing = Facing::North;
        // Two cells are still to walk and a target is set, so a throw-out has something to clear
        // and a missed catch something to leave alone.
        player.path = {{5, 2}, {6, 3}};
        player.interactTarget = "w1";
        return state;
    }
};

TEST_F(WatchCheckStep, ACaughtTrespasserIsToldOffAndThrownOut) {
    GameState state = watchedGame();
    EventList events;
    EXPECT_TRUE(runWatchCheck(state, db, garden(), 1, events));
    // The order is part of the contract: displeasure first, then the watcher's line, the zone's
    // own effects, and last the move to the gate, reported like a finished walk.
    EXPECT_EQ(events, (EventList{ReputationChanged{"wardens", 10, 5},
                                 LogLine{"Warden Osk: \"Out of the trees, Ada.\""},
                                 LogLine{"You are walked to the gate."}, Moved{1, kPlayerCell, kGate},
                                 Arrived{1, kGate}}));
    const Entity& player = *state.findEntity(1);
    EXPECT_EQ(player.pos, kGate);
    EXPECT_EQ(player.facing, Facing::North);
    // Were the path kept, the next step would lead the player from the gate back towards the
    // orchard.
    EXPECT_TRUE(player.path.empty());
    EXPECT_EQ(player.interactTarget, "");
}

TEST_F(WatchCheckStep, TheLineDefaultsAndAlwaysNamesPlayerZero) {
    db.maps["garden"].zones[0].watchLine.clear();
    // Empty effects log nothing, so four events are expected here instead of five.
    db.maps["garden"].zones[0].caughtEffects = Effects{};
    GameState state = watchedGame();
    // Clears the cell for entity 2, which joins as player 1 and is the one checked, while Ada
    // stays in the game as player 0.
    state.findEntity(1)->pos = {9, 2};
    join(state, standing(2, kPlayerCell), 1);
    EventList events;
    EXPECT_TRUE(runWatchCheck(state, db, garden(), 2, events));
    EXPECT_EQ(events, (EventList{ReputationChanged{"wardens", 10, 5},
                                 LogLine{"Warden Osk: \"You're not supposed to be in here.\""},
                                 Moved{2, kPlayerCell, kGate}, Arrived{2, kGate}}));

    db.maps["garden"].zones[0].watchLine = "{player}'s friend, out.";
    // The first catch left entity 2 at the gate, so it has to be put back among the trees before
    // it can be caught again.
    state.findEntity(2)->pos = kPlayerCell;
    events.clear();
    EXPECT_TRUE(runWatchCheck(state, db, garden(), 2, events));
    // Stops the test on a wrong count, since the next line indexes the list. The spoken line is at
    // 1, right after the reputation change.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1], Event{LogLine{"Warden Osk: \"Ada's friend, out.\""}});
}

TEST_F(WatchCheckStep, NothingHappensWithoutACatch) {
    struct Case {
        const char* name;
        std::function<void(ContentDB&, GameState&)> change;
        bool draws;  // a number was drawn: the roll was neither certain nor hopeless
    };
    const std::vector<Case> cases = {
        {"no chance at all", [](ContentDB& d, GameState&) {
             d.config.watch.baseChance = 0;
             // Both parts have to be zero, or the watcher's wits could still lift the chance above
             // nothing.
             d.config.watch.perWits = 0;
         }, false},
        {"a roll that fails",
         [](ContentDB& d, GameState& s) {
             d.config.watch.baseChance = 2;  // less the walker's sneaking (5 / 3): 1 in 100
             d.config.watch.perWits = 0;
             // A fixed seed makes the draw repeatable, and this one yields a number that misses
             // the 1 in 100.
             s.rng.seed(7, 1);
         },
         true},
        {"the zone throws out to no spawn point",
         [](ContentDB& d, GameState&) { d.maps["garden"].zones[0].ejectTo = "back_door"; }, false},
        {"nobody sees the walker", [](ContentDB&, GameState& s) { s.findEntity(10)->pos = {4, 5}; }, false},
        {"outside the zone", [](ContentDB&, GameState& s) { s.findEntity(1)->pos = {8, 2}; }, false},
        {"a battle is on", [](ContentDB&, GameState& s) { s.battle.emplace(); }, false},
        {"an NPC walking", [](ContentDB&, GameState& s) { s.findEntity(1)->instance = "w2"; }, false},
    };
    // The cases edit the shared db, so the watch rules and the zone are copied here and put back
    // before each case.
    const WatchRules watch = db.config.watch;
    const MapZone orchard = db.maps["garden"].zones[0];
    for (const Case& c : cases) {
        db.config.watch = watch;
        db.maps["garden"].zones[0] = orchard;
        GameState state = watchedGame();
        c.change(db, state);
        // Taken after the change, because a case may reseed the generator or move the walker; only
        // what the check itself does should show.
        const Rng before = state.rng;
        const TilePos cell = state.findEntity(1)->pos;
        EventList events;
        EXPECT_FALSE(runWatchCheck(state, db, garden(), 1, events)) << c.name;
        EXPECT_EQ(events, EventList{}) << c.name;
        EXPECT_EQ(state.findEntity(1)->pos, cell) << c.name;
        EXPECT_EQ(state.findEntity(1)->path.size(), 2u) << c.name;
        // No entry at all, rather than an unchanged one: a standing is stored once something
        // alters it.
        EXPECT_EQ(state.reputation.size(), 0u) << c.name;
        // Comparing generator states reveals a draw. Where the outcome is already settled none may
        // be used up, or later random results would shift.
        EXPECT_EQ(state.rng != before, c.draws) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
