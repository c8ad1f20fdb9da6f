// Dropping and giving: the refusals in their order, the ground stack a drop leaves with its
// growing id, stacks taken from the back and a slot that empties with its last copy.
#include "engine/sim/items/item_commands.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/state/item_stacks.hpp"
#include "tests/engine/sim/sim_fixture.hpp"

namespace bw::test {
namespace {

// The three canteens lie in two stacks, 2 and 1. Dropping 3 is accepted because the stacks are
// added up, and 4 is one too many. Zero and negative counts get the same answer as too many.
TEST(DropItem, Refusals) {
    auto db = sampleGame();
    struct Case {
        const char* expected;  // empty: accepted
        std::int32_t count;
        // Runs after the kit is filled, so a row can take away the inventory or the player
        // altogether.
        std::function<void(GameState&)> change;
    };
    // A trade blocks a drop when it belongs to the one dropping: with player 0 it is "busy", with
    // player 1 the drop goes through.
    const std::vector<Case> cases = {
        {"", 3, [](GameState&) {}},
        {"busy", 1, [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"busy", 1, [](GameState& s) { s.trade.emplace().player = 0; }},
        {"", 1, [](GameState& s) { s.trade.emplace().player = 1; }},
        {"no inventory", 1, [](GameState& s) { s.entities[0].inventory.reset(); }},
        {"no inventory", 1, [](GameState& s) { s.players.clear(); }},
        {"not carrying that", 4, [](GameState&) {}},
        {"not carrying that", 0, [](GameState&) {}},
        {"not carrying that", -1, [](GameState&) {}},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db, 2);
        kitOf(state).items = {{"canteen", 2}, {"canteen", 1}};
        c.change(state);
        EXPECT_EQ(validateDropItem({state, *db, 0}, {"canteen", c.count}),
                  *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept())
            << c.expected << " " << c.count;
    }
}

TEST(DropItem, LeavesANumberedStackAtTheCharactersCellAndEmptiesTheSlot) {
    auto db = sampleGame();
    GameState state = gameWithPlayers(*db);
    state.entities[0].pos = {2, 3};
    // An arbitrary start shows that ids come from this counter: the two drops use 41 and 42 and
    // leave it at 43.
    state.nextDropId = 41;
    Kit& kit = kitOf(state);
    // Dropping 3 canteens empties the last stack of 2, which disappears, and takes 1 from the
    // stack of 5, leaving 4.
    kit.items = {{"knife", 1}, {"canteen", 5}, {"canteen", 2}};
    kit.weapon = "knife";

    EXPECT_EQ(applyDropItem({state, *db, 0}, {"canteen", 3}),
              (EventList{ItemsMoved{1, "canteen", 3, ItemsMovedReason::Dropped}}));
    EXPECT_EQ(kit.items, (std::vector<KitItem>{{"knife", 1}, {"canteen", 4}})) << "from the last stack back";
    EXPECT_EQ(applyDropItem({state, *db, 0}, {"knife", 1}),
              (EventList{ItemsMoved{1, "knife", 1, ItemsMovedReason::Dropped}}));
    EXPECT_EQ(kit.weapon, "") << "the last copy of the weapon went";

    GroundItem canteens;
    canteens.id = "dropped_41";
    canteens.map = "wells";
    canteens.pos = {2, 3};
    canteens.stack = {"canteen", 3};
    // Copied from the canteens because map and cell are the same; the id and the stack differ. The
    // comparison below also fixes the order, oldest drop first.
    GroundItem knife = canteens;
    knife.id = "dropped_42";
    knife.stack = {"knife", 1};
    EXPECT_EQ(state.ground, (std::vector<GroundItem>{canteens, knife}));
    EXPECT_EQ(state.nextDropId, 43);
}

// Several rows break two rules at once, and the refusal they expect shows which is checked first:
// a fight, then a receiver who is down, then a trade, then the distance.
TEST(GiveItem, RefusalsInOrder) {
    auto db = sampleGame();
    struct Case {
        const char* expected;  // empty: accepted
        // The receiver is given as a player index, not as the number that ItemGiven reports. With
        // two players, 2 is nobody, and -1 is answered like giving to oneself.
        std::int32_t to, count;
        std::function<void(GameState&)> change;
    };
    const std::vector<Case> cases = {
        {"", 1, 2, [](GameState&) {}},
        {"that's you", 0, 1, [](GameState&) {}},
        {"that's you", -1, 1, [](GameState&) {}},
        {"nobody to give it to", 2, 1, [](GameState&) {}},
        {"nobody to give it to", 1, 1, [](GameState& s) { s.entities[1].inventory.reset(); }},
        {"nobody to give it to", 1, 1, [](GameState& s) { s.players.erase(s.players.begin()); }},
        {"not during a fight", 1, 1, [](GameState& s) {
             // The receiver is dead too, yet the fight is the reason given.
             s.battle.emplace();
             s.entities[1].combat->dead = true;
         }},
        {"they're down", 1, 1, [](GameState& s) {
             // The giver is also trading, yet the receiver's state is the reason given.
             s.entities[1].combat->dead = true;
             s.trade.emplace().player = 0;
         }},
        {"busy", 1, 1, [](GameState& s) { s.trade.emplace().player = 1; }},
        {"busy", 1, 1, [](GameState& s) {
             // The receiver is also out of reach, yet the trade is the reason given.
             s.trade.emplace().player = 0;
             s.entities[1].pos = {9, 9};
         }},
        {"", 1, 1, [](GameState& s) { s.conversation.emplace().player = 0; }},  // only a trade makes busy
        {"", 1, 1, [](GameState& s) { s.entities[1].pos = {3, 4}; }},           // 3 cells diagonally
        {"too far: get closer", 1, 1, [](GameState& s) { s.entities[1].pos = {4, 1}; }},
        {"no inventory", 1, 1, [](GameState& s) { s.entities[0].inventory.reset(); }},
        {"not carrying that", 1, 3, [](GameState&) {}},
        {"not carrying that", 1, 0, [](GameState&) {}},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db, 2);
        // From (0,1) to (3,4) is 3 columns and 3 rows and still in reach, so the larger difference
        // counts, not the sum of 6. At (4,1) the distance is 4, one too far.
        state.entities[0].pos = {0, 1};
        state.entities[1].pos = {1, 1};
        kitOf(state).items = {{"canteen", 2}};
        c.change(state);
        EXPECT_EQ(validateGiveItem({state, *db, 0}, {c.to, "canteen", c.count}),
                  *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept())
            << c.expected << " to " << c.to;
    }
}

TEST(GiveItem, MovesWhatWasTakenIntoTheReceiversStacks) {
    auto db = sampleGame();
    GameState state = gameWithPlayers(*db, 2);
    kitOf(state, 0).items = {{"knife", 1}, {"canteen", 1}};
    kitOf(state, 0).weapon = "knife";
    kitOf(state, 1).items = {{"canteen", 4}};

    // Players 0 and 1 appear as 1 and 2 in the event, while the command names the receiver by
    // index.
    EXPECT_EQ(applyGiveItem({state, *db, 0}, {1, "knife", 1}), (EventList{ItemGiven{1, 2, "knife", 1}}));
    EXPECT_EQ(applyGiveItem({state, *db, 0}, {1, "canteen", 1}), (EventList{ItemGiven{1, 2, "canteen", 1}}));
    EXPECT_TRUE(kitOf(state, 0).items.empty());
    EXPECT_EQ(kitOf(state, 0).weapon, "");
    // The canteen joins the stack already there, 4 + 1 = 5, and the knife gets a new stack behind
    // it.
    EXPECT_EQ(kitOf(state, 1).items, (std::vector<KitItem>{{"canteen", 5}, {"knife", 1}}));
    EXPECT_EQ(kitOf(state, 1).weapon, "") << "given, not worn";
}

// The receiver has room for 2 more canteens. Of the 5 offered, 2 move and 3 stay, so none is lost,
// and the event reports the 2 that moved rather than the 5 asked for.
TEST(GiveItem, AReceiverAtTheLimitTakesWhatFitsAndTheRestStaysWithTheGiver) {
    auto db = sampleGame();
    GameState state = gameWithPlayers(*db, 2);
    // The largest count a stack's int32 can hold; adding all 5 would overflow it.
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    kitOf(state, 0).items = {{"canteen", 5}};
    kitOf(state, 1).items = {{"canteen", kMost - 2}};

    EXPECT_EQ(applyGiveItem({state, *db, 0}, {1, "canteen", 5}), (EventList{ItemGiven{1, 2, "canteen", 2}}));
    EXPECT_EQ(countItem(kitOf(state, 0).items, "canteen"), 3);
    EXPECT_EQ(countItem(kitOf(state, 1).items, "canteen"), kMost);
}

}  // namespace
}  // namespace bw::test
