// PickLock: its refusals in their order (a lock, not yet unlocked, a skill near enough, reach and one
// more), and a won minigame opening the door at once, without a step taken.
#include "engine/sim/interaction/pick_lock_command.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sim/dispatch/command_pipeline.hpp"
#include "tests/engine/sim/workshop_fixture.hpp"

namespace bw::test {
namespace {

class PickingLocks : public Workshop {
protected:
    // Player 0 two cells west of the vault door with picking 15: 25 short of its 40.
    GameState atTheVault() const {
        GameState state = inYard();
        state.entities[0].pos = {2, 2};
        sheetOf(state).skills = {{"picking", 15}};
        return state;
    }
    CommandVerdict pickLock(const GameState& state, std::string target) const {
        return validatePickLock({state, db, 0}, PickLock{std::move(target)});
    }
};

TEST_F(PickingLocks, RefusalsInOrder) {
    struct Case {
        const char* expected;
        std::string target;
        std::function<void(GameState&)> change;
    };
    const auto none = [](GameState&) {};
    const std::vector<Case> cases = {
        {"", "vault", none},
        {"", "vault", [](GameState& s) { sheetOf(s).skills = {{"prying", 5}}; }},  // the other skill
        {"", "vault", [](GameState& s) { s.setObjectOpen("yard", "vault", true); }},
        {"player has no character", "vault", [](GameState& s) { s.players[0].entity = 77; }},
        {"you're dead", "nowhere", [](GameState& s) { s.entities[0].combat->dead = true; }},
        {"not during a fight", "nowhere", [](GameState& s) { s.battle.emplace(); }},
        {"busy", "nowhere", [](GameState& s) { s.trade.emplace().player = 0; }},
        {"current map is not loaded", "vault", [](GameState& s) { s.map = "nowhere"; }},
        {"no lock there", "nowhere", none},
        {"no lock there", "barrel", none},
        {"no lock there", "vault", [](GameState& s) { s.entities[0].sheet.reset(); }},
        {"it's open", "vault", [](GameState& s) { s.unlockObject("yard", "vault"); }},
        {"it's open", "vault", [](GameState& s) { s.entities[0].pos = {0, 0}; s.unlockObject("yard", "vault"); }},
        {"too far: get closer", "vault", [](GameState& s) { s.entities[0].pos = {1, 2}; }},
        {"beyond you", "vault", [](GameState& s) { sheetOf(s).skills = {{"picking", 14}}; }},
        // A key carried is no skill: it opens by use, never by PickLock.
        {"beyond you", "vault", [](GameState& s) {
             sheetOf(s).skills.clear();
             kitOf(s).items = {{"brass_key", 1}};
         }},
    };
    for (const Case& c : cases) {
        GameState state = atTheVault();
        c.change(state);
        EXPECT_EQ(pickLock(state, c.target), verdictOf(c.expected))
            << (*c.expected ? c.expected : "accepted") << " at '" << c.target << "'";
    }
}

TEST_F(PickingLocks, AWonMinigameOpensTheDoorWithoutAStep) {
    GameState state = atTheVault();
    ASSERT_EQ(pickLock(state, "vault"), CommandVerdict::accept());
    EXPECT_EQ(applyPickLock({state, db, 0}, PickLock{"vault"}),
              (EventList{LogLine{"The lock gives (Picking)."}, Unlocked{1, "vault", false}, DoorToggled{"vault", true}}));
    EXPECT_TRUE(state.isObjectUnlocked("yard", "vault"));
    EXPECT_TRUE(state.isObjectOpen(db, "yard", db.findMap("yard")->objects[3]));  // the vault
    EXPECT_EQ(state.entities[0].pos, (TilePos{2, 2}));
    EXPECT_TRUE(state.entities[0].path.empty());
    EXPECT_EQ(pickLock(state, "vault"), CommandVerdict::refuse("it's open"));
}

TEST_F(PickingLocks, UsingTheLockedDoorThenPickingIt) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        EventList onUse;  // what using the door from the next cell gives
    };
    const std::vector<Case> cases = {
        {"out of reach: told what it takes", [](GameState& s) { sheetOf(s).skills.clear(); },
         {Refused{1, "vault", "locked (Picking 40 or Prying 30, or the brass_key)"}}},
        {"near enough: the minigame", [](GameState&) {}, {LockMinigame{1, "vault", "picking", 40}}},
        {"the partner's key", [](GameState& s) { kitOf(s, 1).items = {{"brass_key", 1}}; },
         {LogLine{"Unlocked with the brass_key."}, Unlocked{1, "vault", true}, DoorToggled{"vault", true}}},
        {"prying enough: it gives", [](GameState& s) { sheetOf(s).skills = {{"prying", 30}}; },
         {LogLine{"The lock gives (Prying 30)."}, Unlocked{1, "vault", false}, DoorToggled{"vault", true}}},
    };
    for (const Case& c : cases) {
        GameState state = atTheVault();
        state.entities[0].pos = {3, 2};
        c.change(state);
        EXPECT_EQ(applyCommand(state, db, Interact{"vault"}, 0), c.onUse) << c.name;
    }

    // The minigame won: the lock gives to the skill it was offered for, and the door opens.
    GameState state = atTheVault();
    state.entities[0].pos = {3, 2};
    ASSERT_EQ(applyCommand(state, db, Interact{"vault"}, 0), (EventList{LockMinigame{1, "vault", "picking", 40}}));
    EXPECT_FALSE(state.isObjectUnlocked("yard", "vault")) << "offering the minigame changes nothing";
    EXPECT_EQ(applyCommand(state, db, PickLock{"vault"}, 0),
              (EventList{LogLine{"The lock gives (Picking)."}, Unlocked{1, "vault", false}, DoorToggled{"vault", true}}));
    // Unlocked for good: it closes and opens again without the lock being asked.
    EXPECT_EQ(applyCommand(state, db, Interact{"vault"}, 0), (EventList{DoorToggled{"vault", false}}));
    EXPECT_EQ(applyCommand(state, db, Interact{"vault"}, 0), (EventList{DoorToggled{"vault", true}}));
}

}  // namespace
}  // namespace bw::test
