// The exit check after a player character's step: walking out alone, onto the survey map, a locked
// exit and whose key opens it, a target map that doesn't exist, and in co-op leaving together or
// starting the wait, with its line and who keeps it.
#include "engine/sim/tick/tick_exit_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/state/item_stacks.hpp"
#include "tests/engine/sim/exits_fixture.hpp"

namespace bw::test {
namespace {

// The walker is put on the cell directly, without a path or a movement tick, so a test sees the
// exit check alone. The return value tells whether the party left the map.
class ExitCheck : public ExitsFixture {
protected:
    // The character has just stepped onto the cell.
    bool stepOnto(GameState& state, std::uint32_t who, TilePos cell, EventList& events) const {
        state.findEntity(who)->pos = cell;
        return runExitCheck(state, db, yard(), who, events);
    }
};

TEST_F(ExitCheck, AlonePlayerWalksOutAtOnce) {
    GameState state = yardGame(1);
    // The leftover wait names another exit than the one walked through, which shows that leaving
    // clears a wait wherever it was.
    state.departure = Departure{0, kHatch, 3};  // left over from co-op: any wait ends on leaving
    EventList events;
    EXPECT_TRUE(stepOnto(state, 1, kGate, events));
    EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}}));
    EXPECT_EQ(state.map, "road");
    // The character is moved in the same call, to where the new map puts the spawn "start", so no
    // later tick has to place it.
    EXPECT_EQ(state.findEntity(1)->pos, (TilePos{2, 2}));
    EXPECT_FALSE(state.departure);
}

TEST_F(ExitCheck, TheHatchLeadsOntoTheSurveyMap) {
    GameState state = yardGame(1);
    EventList events;
    EXPECT_TRUE(stepOnto(state, 1, kHatch, events));
    // The survey map has an event of its own in place of MapChanged, as there is no target map or
    // spawn to name.
    EXPECT_EQ(events, (EventList{EnteredSurveyMap{}}));
    EXPECT_TRUE(state.onWorldMap);
}

TEST_F(ExitCheck, AnUnknownTargetMapKeepsThePartyWhereItIsWithoutAnEvent) {
    GameState state = yardGame(1);
    state.departure = Departure{0, kHatch, 3};
    EventList events;
    // The walker stays on the exit cell after the failed attempt and isn't pushed back. The old
    // wait is dropped even so, since it is cleared whether or not the entry works.
    EXPECT_FALSE(stepOnto(state, 1, kLost, events));
    EXPECT_EQ(events, EventList{});
    EXPECT_EQ(state.map, "yard");
    EXPECT_EQ(state.findEntity(1)->pos, kLost);
    EXPECT_FALSE(state.departure) << "the wait is over even though nobody left";
}

TEST_F(ExitCheck, OnlyAPlayerCharacterOnAnExitCellCounts) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        TilePos cell;
    };
    // An entity with an instance name counts as an NPC, and one with the companion flag as a
    // companion. Both stand on a real exit here, so it is who they are that stops them, not the
    // cell.
    const std::vector<Case> cases = {
        {"a cell without an exit", [](GameState&) {}, {6, 2}},
        {"an NPC on the gate", [](GameState& s) { s.findEntity(1)->instance = "guard"; }, kGate},
        {"a companion on the gate", [](GameState& s) { s.findEntity(1)->companion = true; }, kGate},
    };
    for (const Case& c : cases) {
        GameState state = yardGame(1);
        c.change(state);
        EventList events;
        EXPECT_FALSE(stepOnto(state, 1, c.cell, events)) << c.name;
        EXPECT_EQ(events, EventList{}) << c.name;
        EXPECT_EQ(state.map, "yard") << c.name;
    }
    GameState state = yardGame(1);
    EventList events;
    // An id that no entity has must give a plain false, not a lookup through a null pointer.
    EXPECT_FALSE(runExitCheck(state, db, yard(), 77, events)) << "no such walker";
    EXPECT_EQ(events, EventList{});
}

TEST_F(ExitCheck, ALockedExitSaysWhatItWantsAndAnyPlayersKeyOpensIt) {
    struct Case {
        const char* name;
        std::string required;
        std::uint8_t keyHolder;  // 9: nobody carries the key
        std::uint8_t players;
        std::string line;  // empty: the party leaves
    };
    // The refusal shows the item's name, "brass key", and falls back to the raw id when the
    // content has no such item. A key in any player's inventory will do, so the walker needn't be
    // the one who carries it.
    const std::vector<Case> cases = {
        {"nobody has it", "brass_key", 9, 1, "Locked. It wants brass key."},
        {"an item the content lacks is named by its id", "ghost_key", 9, 1, "Locked. It wants ghost_key."},
        {"the walker has it", "brass_key", 0, 1, ""},
        {"the other player has it", "brass_key", 1, 2, ""},
    };
    for (const Case& c : cases) {
        // The lock is set on a local copy of the map, which is why this test calls runExitCheck
        // itself: stepOnto() would pass a fresh, unlocked yard().
        MapDoc map = yard();
        map.exits[0].requiresItem = c.required;
        GameState state = yardGame(c.players);
        // Without this the second player might be too far away, and the call would start a co-op
        // wait instead of leaving, which would hide whether the key worked.
        if (c.players == 2) state.findEntity(2)->pos = {1, 0};  // gathered by the vault
        // Slot numbers become entity ids by adding 1, so a keyHolder of 1 puts the key in entity
        // 2's inventory.
        if (c.keyHolder != 9) addItems(state.findEntity(c.keyHolder + 1u)->inventory->items, db, "brass_key", 1);
        // A step is left in the path so the refusal can be seen not to stop the walk: a locked
        // exit only logs its line.
        state.findEntity(1)->path = {{1, 0}};
        state.findEntity(1)->pos = kVault;
        EventList events;
        const bool left = runExitCheck(state, db, map, 1, events);
        if (c.line.empty()) {
            EXPECT_TRUE(left) << c.name;
            EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}})) << c.name;
        } else {
            EXPECT_FALSE(left) << c.name;
            EXPECT_EQ(events, (EventList{LogLine{c.line}})) << c.name;
            EXPECT_EQ(state.findEntity(1)->path, (std::vector<TilePos>{{1, 0}})) << c.name << ": walks on";
        }
    }
}

TEST_F(ExitCheck, CoopPartyLeavesAtOnceWhenGatheredOrFighting) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
    };
    // The first case uses yardGame()'s own positions, which count as near. {3, 1} is the farthest
    // cell of its row that still counts, and {2, 1} below is the first that doesn't. A dead player
    // isn't waited for, and a battle skips the gathering test altogether.
    const std::vector<Case> cases = {
        {"the other stands near", [](GameState&) {}},
        {"the other stands at the gathering distance", [](GameState& s) { s.findEntity(2)->pos = {3, 1}; }},
        {"the far one is dead",
         [](GameState& s) {
             s.findEntity(2)->pos = {0, 2};
             s.findEntity(2)->combat->dead = true;
         }},
        {"a battle leaves no time to wait", [](GameState& s) {
             s.findEntity(2)->pos = {0, 2};
             s.battle.emplace();
         }},
    };
    for (const Case& c : cases) {
        GameState state = yardGame(2);
        c.change(state);
        EventList events;
        EXPECT_TRUE(stepOnto(state, 1, kGate, events)) << c.name;
        EXPECT_EQ(events, (EventList{MapChanged{"yard", "road", "start"}})) << c.name;
        EXPECT_EQ(state.map, "road") << c.name;
    }
}

TEST_F(ExitCheck, CoopWaitStartsWhenSomeoneIsFarOrBusy) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
    };
    // In the second and third cases everyone is near, so only the conversation or trade holds the
    // party back. The check then starts a wait instead of refusing the exit, and the departure
    // stage takes it from there.
    const std::vector<Case> cases = {
        {"the other is one cell too far", [](GameState& s) { s.findEntity(2)->pos = {2, 1}; }},
        {"a conversation is on", [](GameState& s) { s.conversation.emplace(); }},
        {"a trade is on", [](GameState& s) { s.trade.emplace(); }},
    };
    for (const Case& c : cases) {
        GameState state = yardGame(2);
        c.change(state);
        EventList events;
        EXPECT_FALSE(stepOnto(state, 1, kGate, events)) << c.name;
        EXPECT_EQ(events, (EventList{LogLine{"Player 1 wants to go to Long Road. Everyone goes in 10 seconds, or "
                                             "once you're all at the exit."}}))
            << c.name;
        // The wait stores the slot, not the entity id, together with the exit cell and the current
        // tick, 100, from which the departure stage counts.
        EXPECT_EQ(state.departure, (Departure{0, kGate, 100})) << c.name;
        EXPECT_EQ(state.map, "yard") << c.name;
    }
}

TEST_F(ExitCheck, TheWaitLineNamesThePlace) {
    struct Case {
        const char* name;
        std::function<void(MapExit&)> change;
        std::string place;
    };
    // The place is the survey map if the exit leads there, else the target map's name, else its
    // id. The id serves both for a map with an empty name and for one the content lacks. A missing
    // target doesn't prevent the wait; it only matters when the party tries to leave.
    const std::vector<Case> cases = {
        {"the survey map", [](MapExit& e) { e.worldMap = true; }, "the survey map"},
        {"a map with a name", [](MapExit&) {}, "Long Road"},
        {"a map without a name", [](MapExit& e) { e.targetMap = "yard"; }, "yard"},
        {"a map the content lacks", [](MapExit& e) { e.targetMap = "nowhere"; }, "nowhere"},
    };
    // The fixture's content is changed so that "yard" has no name to show, and the wait is set to
    // 45 so the line can be seen to take its seconds from the config.
    db.maps["yard"].name = "";
    db.config.coopExitWait = 45;
    for (const Case& c : cases) {
        MapDoc map = yard();
        c.change(map.exits[2]);
        GameState state = yardGame(2);
        // Player 1 is sent away and player 2 is the walker, so the line must say "Player 2" while
        // the stored slot is 1.
        state.findEntity(1)->pos = {0, 2};
        state.findEntity(2)->pos = kGate;
        EventList events;
        EXPECT_FALSE(runExitCheck(state, db, map, 2, events)) << c.name;
        EXPECT_EQ(events, (EventList{LogLine{"Player 2 wants to go to " + c.place +
                                             ". Everyone goes in 45 seconds, or once you're all at the exit."}}))
            << c.name;
        EXPECT_EQ(state.departure, (Departure{1, kGate, 100})) << c.name;
    }
}

TEST_F(ExitCheck, TheFirstToWaitAtAnExitKeepsItAndAnotherExitTakesItOver) {
    GameState state = yardGame(2);
    state.findEntity(2)->pos = {0, 1};
    EventList events;
    ASSERT_FALSE(stepOnto(state, 1, kGate, events));
    ASSERT_EQ(state.departure, (Departure{0, kGate, 100}));

    // Player 2 comes to the same exit from far enough away that player 1 has since wandered off.
    state.findEntity(1)->pos = {0, 2};
    // The clock is moved on so that a restarted wait would show: it would carry 150 instead of
    // 100.
    state.tick = 150;
    events.clear();
    // The exit check doesn't ask whether player 0 is still on the gate. It sees a wait for this
    // same cell and leaves it alone; ending it is the departure stage's work.
    EXPECT_FALSE(stepOnto(state, 2, kGate, events));
    EXPECT_EQ(events, EventList{}) << "no second line";
    EXPECT_EQ(state.departure, (Departure{0, kGate, 100}));

    // Player 2 goes on to the hatch: the wait moves there, with a new line.
    EXPECT_FALSE(stepOnto(state, 2, kHatch, events));
    EXPECT_EQ(events, (EventList{LogLine{"Player 2 wants to go to the survey map. Everyone goes in 10 seconds, or "
                                         "once you're all at the exit."}}));
    // Taking the wait to another exit replaces all of it: the slot, the cell and the start, so the
    // ten seconds begin anew at tick 150.
    EXPECT_EQ(state.departure, (Departure{1, kHatch, 150}));
}

}  // namespace
}  // namespace bw::test
