// The conditions behind the shared refusals: whose conversation or trade makes a player busy, what
// counts as carrying, whose turn it is, which other player an index names, and reach.
#include "engine/sim/command/command_checks.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>


namespace bw {
namespace {

// Builds small game states by hand and asks the shared check functions about them, with no content
// database and no command run. The cases lean towards input a caller might pass on unchecked:
// indices outside a list, numbers that would wrap in a narrower type, and characters that are not
// there. Such input has to give a plain false or a null pointer.
Entity actor(std::uint32_t id) {
    Entity entity;
    entity.id = id;
    return entity;
}

TEST(SharedRefusals, BusyMeansThisPlayersOwnConversationOrTrade) {
    struct Case {
        const char* name;
        std::optional<std::uint8_t> talking, trading;
        bool busy0, busy1;
    };
    const std::vector<Case> cases = {
        {"nothing open", {}, {}, false, false},
        {"player 1 talks", 1, {}, false, true},
        {"player 0 trades", {}, 0, true, false},
        {"each has one", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        GameState state;
        if (c.talking) state.conversation.emplace().player = *c.talking;
        if (c.trading) state.trade.emplace().player = *c.trading;
        EXPECT_EQ(isBusy(state, 0), c.busy0) << c.name;
        EXPECT_EQ(isBusy(state, 1), c.busy1) << c.name;
        EXPECT_EQ(inConversation(state, 1), c.talking == 1) << c.name;
        EXPECT_EQ(isTrading(state, 0), c.trading == 0) << c.name;
    }
}

TEST(SharedRefusals, CarryingNeedsAPositiveCountAndEnoughOverAllStacks) {
    Kit kit;
    kit.items = {{"canteen", 2}, {"knife", 1}, {"canteen", 1}};
    // The two canteen stacks add up to 3, so 3 passes and 4 does not. 0 and -1 would pass a bare
    // comparison with the total, hence the separate rule for positive counts.
    const std::vector<std::pair<std::int32_t, bool>> cases = {{1, true}, {3, true}, {4, false}, {0, false}, {-1, false}};
    for (const auto& [count, expected] : cases) EXPECT_EQ(carries(kit, "canteen", count), expected) << count;
    EXPECT_FALSE(carries(kit, "rope", 1));
}

TEST(SharedRefusals, TheTurnPointsAtTheEntity) {
    GameState state;
    EXPECT_FALSE(isTurnOf(state, 7)) << "no battle";
    state.battle.emplace().order = {5, 7};
    state.battle->turn = 1;
    EXPECT_TRUE(isTurnOf(state, 7));
    EXPECT_FALSE(isTurnOf(state, 5));
    // With two in the order, 2 is the first index past its end. Id 0 is asked as well, so that a
    // turn pointing at nobody does not match an entity id of 0.
    for (std::int32_t turn : {2, -1, INT_MAX}) {
        state.battle->turn = turn;
        EXPECT_FALSE(isTurnOf(state, 7)) << turn;
        EXPECT_FALSE(isTurnOf(state, 0)) << turn;
    }
}

TEST(SharedRefusals, TheOtherPlayerAnIndexNames) {
    GameState state;
    state.players = {{0, 1}, {2, 3}};  // player 2's character is missing
    state.entities = {actor(1)};
    EXPECT_EQ(otherPlayerCharacter(state, 0), &state.entities[0]);
    for (std::int32_t index : {1, 2, -1, 256, INT_MIN})  // 256 must not wrap round to player 0
        EXPECT_EQ(otherPlayerCharacter(state, index), nullptr) << index;

    // Both a player's own index and -1 name the player; 257 would become 1 if it were cut to 8
    // bits before the comparison.
    EXPECT_TRUE(namesSelf(1, 1));
    EXPECT_TRUE(namesSelf(-1, 1));
    EXPECT_FALSE(namesSelf(0, 1));
    EXPECT_FALSE(namesSelf(257, 1));
}

TEST(SharedRefusals, ReachIsChebyshevAndCellsFarApartDontWrap) {
    EXPECT_EQ(chebyshevDistance({0, 0}, {3, -3}), 3);
    EXPECT_EQ(chebyshevDistance({2, 9}, {-2, 8}), 4);
    EXPECT_TRUE(withinReach({0, 0}, {3, 3}, 3));
    EXPECT_FALSE(withinReach({0, 0}, {4, 1}, 3));
    // The difference is 2 to the power of 32 minus 1, so the subtraction must be done in 64 bits;
    // in 32 it would overflow and the far cell could seem near.
    EXPECT_EQ(chebyshevDistance({INT_MIN, 0}, {INT_MAX, 0}), 4294967295LL);
    EXPECT_FALSE(withinReach({INT_MIN, 0}, {INT_MAX, 0}, INT_MAX));
}

}  // namespace
}  // namespace bw
