// Walkers: the pace of `ticksPerStep`, the events of a step and of the last one, what blocks a next
// cell and what a blocked walk forgets, and the dead, who keep their path but walk no more.
#include "engine/sim/tick/tick_walkers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// "yard", 8 x 3 of dirt; player 0's character (entity 1) at (1,1).
struct Yard {
    Yard() : db(worldSource()) {
        db.maps["yard"] = openMap("yard", 8, 3);
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {1, 1}));
    }

    // Looks the entity up on every call, so no reference is kept across addEntity, which may shift
    // the list. Entity 1 must exist, since the pointer is dereferenced unchecked.
    Entity& walker() { return *state.findEntity(1); }

    // One call is one tick of walking. The list starts empty each time, so a test sees just that
    // tick's events, and every call also expects stepWalkers to return false.
    EventList step() {
        EventList events;
        EXPECT_FALSE(stepWalkers(state, db, db.maps["yard"], events));
        return events;
    }

    ContentDB db;
    GameState state;
};

class Walkers : public ::testing::Test, protected Yard {};

TEST_F(Walkers, AWalkerStepsEveryTicksPerStepAndArrivesWithItsLastStep) {
    db.config.ticksPerStep = 6;
    walker().path = {{2, 1}, {3, 1}, {3, 0}};

    std::vector<std::string> log;  // per call: the events' tags and the cooldown left
    // Three steps at a pace of 6 need 2 x 6 + 1 = 13 calls, because the first step is taken at
    // once and not after a wait.
    for (int call = 0; call < 13; ++call) {
        std::string line;
        for (const Event& event : step()) line += std::to_string(eventTag(event)) + " ";
        // A step leaves the cooldown at 6 - 1 = 5, and the waiting calls lower it to 4, 3, 2, 1
        // and 0. The call that reaches 0 does not step yet; the next one does.
        log.push_back(line + "/" + std::to_string(walker().stepCooldown));
    }
    // Moved is 1, Arrived 2: steps on the 1st, 7th and 13th call, each followed by 5 calls waiting.
    EXPECT_EQ(log, (std::vector<std::string>{"1 /5", "/4", "/3", "/2", "/1", "/0", "1 /5", "/4", "/3", "/2", "/1",
                                             "/0", "1 2 /5"}));
    EXPECT_EQ(walker().pos, (TilePos{3, 0}));
    EXPECT_EQ(walker().facing, Facing::North) << "faces the way of its last step";
    EXPECT_TRUE(walker().path.empty());
}

TEST_F(Walkers, EachStepReportsWhereFromAndToAndTheLastOneTheArrival) {
    // At a pace of 1 the cooldown after a step is 0, so each call takes a step.
    db.config.ticksPerStep = 1;
    // The first step is diagonal, from (1,1) to (2,2). East is expected afterwards, so the
    // sideways part decides the facing; the second step goes straight west.
    walker().path = {{2, 2}, {1, 2}};
    EXPECT_EQ(step(), (EventList{Moved{1, {1, 1}, {2, 2}}}));
    EXPECT_EQ(walker().facing, Facing::East);
    EXPECT_EQ(step(), (EventList{Moved{1, {2, 2}, {1, 2}}, Arrived{1, {1, 2}}}));
    EXPECT_EQ(walker().facing, Facing::West);
    EXPECT_EQ(step(), EventList{}) << "a walk that has ended takes no more steps";
}

TEST_F(Walkers, TheLastStepUsesItsTargetOnlyWhenItIsStillThereAndWithinReach) {
    db.config.ticksPerStep = 1;
    // The walk ends on (2,1): osk on (3,1) is one cell away and in reach, rook on (7,1) is five
    // away and is refused.
    db.config.interactRange = 1;
    addEntity(state, standingCharacter(2, {3, 1}, "osk"));
    addEntity(state, standingCharacter(3, {7, 1}, "rook"));
    struct Case {
        const char* target;
        Event use;
    };
    const Case cases[] = {
        {"osk", NpcReached{1, 2, "osk"}},
        {"rook", Refused{1, "rook", "out of reach"}},  // moved off while the walker walked
        {"nobody", Refused{1, "nobody", "out of reach"}},
        {"", Refused{1, "", "out of reach"}},
    };
    for (const Case& c : cases) {
        // The cases share one walker, so position, path and target are set anew each time; the
        // last case's walk left it on (2,1) with an empty path.
        walker().pos = {1, 1};
        walker().path = {{2, 1}};
        walker().interactTarget = c.target;
        // An empty target means a plain walk, which ends with the arrival. Otherwise the use or
        // the refusal follows Arrived in the same call.
        const EventList expected = c.target[0] == '\0' ? EventList{Moved{1, {1, 1}, {2, 1}}, Arrived{1, {2, 1}}}
                                                       : EventList{Moved{1, {1, 1}, {2, 1}}, Arrived{1, {2, 1}}, c.use};
        EXPECT_EQ(step(), expected) << c.target;
        // The target is forgotten whether it was used or refused, so a later walk cannot act on
        // it.
        EXPECT_TRUE(walker().interactTarget.empty()) << c.target;
    }
}

TEST_F(Walkers, ANextCellThatCannotBeEnteredEndsTheWalkAndForgetsItsTarget) {
    struct Case {
        const char* name;
        std::function<void(Yard&)> put;  // something on (3,1), the walk's second cell
        bool blocks;
    };
    const Case cases[] = {
        {"a living NPC", [](Yard& t) { addEntity(t.state, standingCharacter(5, {3, 1}, "guard")); }, true},
        {"an NPC without a fighting record",
         [](Yard& t) { addEntity(t.state, actor(5, "cat", {3, 1})); }, true},
        {"a dead NPC", [](Yard& t) {
             Entity dead = standingCharacter(5, {3, 1}, "guard");
             // Death alone frees the cell: the body stays in the entity list at (3,1), and the
             // walker steps onto it.
             dead.combat->dead = true;
             addEntity(t.state, dead);
         }, false},
        {"a companion", [](Yard& t) {
             Entity dog = standingCharacter(5, {3, 1});
             dog.companion = true;
             addEntity(t.state, dog);
         }, false},
        {"a wall", [](Yard& t) { t.db.maps["yard"].layers.walls = {"........", "...#....", "........"}; }, true},
        {"a closed door", [](Yard& t) { t.db.maps["yard"].objects = {placed("front", "door", {3, 1})}; }, true},
        {"an open gate", [](Yard& t) { t.db.maps["yard"].objects = {placed("back", "gate", {3, 1})}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Yard for each case, not the fixture's own, so that obstacles do not pile up on
        // (3,1).
        Yard fresh;
        fresh.db.config.ticksPerStep = 1;
        // The first cell is free in every case, which shows that the block is noticed when its
        // cell is next and not when the walk starts. The third keeps (3,1) from being the last
        // step, so no Arrived is due there.
        fresh.walker().path = {{2, 1}, {3, 1}, {4, 1}};
        // No such thing stands in the yard, and none is needed: a target is looked up on the last
        // step, which these walks do not reach.
        fresh.walker().interactTarget = "chest";
        c.put(fresh);
        EXPECT_EQ(fresh.step(), (EventList{Moved{1, {1, 1}, {2, 1}}}));
        if (c.blocks) {
            // Blocked names the cell the walker stays on and then the one it could not enter. The
            // walk is dropped at the first refusal, with no waiting for the way to clear.
            EXPECT_EQ(fresh.step(), (EventList{Blocked{1, {2, 1}, {3, 1}}}));
            EXPECT_TRUE(fresh.walker().path.empty());
            EXPECT_EQ(fresh.walker().interactTarget, "");
            EXPECT_EQ(fresh.walker().pos, (TilePos{2, 1}));
        } else {
            EXPECT_EQ(fresh.step(), (EventList{Moved{1, {2, 1}, {3, 1}}}));
        }
    }
}

TEST_F(Walkers, EveryoneWithAPathWalksInListOrderButTheDeadKeepTheirPathAndStay) {
    db.config.ticksPerStep = 1;
    walker().path = {{2, 1}};
    Entity guard = standingCharacter(4, {5, 0}, "guard");
    guard.path = {{6, 0}};
    addEntity(state, guard);
    Entity dead = standingCharacter(6, {5, 2}, "corpse");
    dead.combat->dead = true;
    dead.path = {{6, 2}};
    addEntity(state, dead);
    // Added last but with id 3, the dog is expected between entities 1 and 4: the list runs by id,
    // not by order of adding.
    Entity dog = standingCharacter(3, {0, 0});
    dog.companion = true;
    dog.path = {{1, 0}};
    addEntity(state, dog);

    // Each walker's Moved and Arrived stay together before the next one's begin, and the corpse,
    // entity 6, adds nothing.
    EXPECT_EQ(step(), (EventList{Moved{1, {1, 1}, {2, 1}}, Arrived{1, {2, 1}}, Moved{3, {0, 0}, {1, 0}},
                                 Arrived{3, {1, 0}}, Moved{4, {5, 0}, {6, 0}}, Arrived{4, {6, 0}}}));
    EXPECT_EQ(state.findEntity(6)->pos, (TilePos{5, 2}));
    EXPECT_EQ(state.findEntity(6)->path, (std::vector<TilePos>{{6, 2}}));
}

}  // namespace
}  // namespace bw::test
