// Content that validation reports as an error may still be played (by a game program that ignores
// the findings, or an editor's preview): each value below once made the enemies' turns divide by
// zero. Through the command pipeline and the world tick, every one plays as the least valid value:
// an enemy walks up and strikes, a broken one runs, and the turn comes back to the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/battle_fixture.hpp"

namespace bw::test {
namespace {

class UncheckedContent : public BattleTest {
protected:
    // Three rounds from a new state: the player ends each turn and the raiders act until it is the
    // player's again. The hash of the state after them; 0 when a round never came back to the player.
    std::uint64_t playRounds(std::int32_t moveApCost) {
        db.config.combat.moveApCost = moveApCost;
        state = GameState{};
        state.map = "arena";
        placements.clear();
        player(1, {0, 0});
        enemy(2, "raider_1", {8, 8});
        enemy(3, "raider_2", {2, 1}).combat->broken = true;
        battleOn({1, 2, 3});
        for (int round = 0; round < 3; ++round) {
            CommandVerdict verdict;
            applyCommand(state, db, EndTurn{}, 0, &verdict);
            EXPECT_EQ(verdict.reason, "") << "round " << round;
            if (!playersTurnWithin(200)) return 0;
        }
        return stateHash(state);
    }

    bool playersTurnWithin(int ticks) {
        for (int t = 0; t < ticks; ++t) {
            tick(state, db);
            if (!state.battle) return true;
            const std::uint32_t holder = state.battle->order.at(static_cast<std::size_t>(state.battle->turn));
            if (holder == 1 && at(1).path.empty()) return true;
        }
        return false;
    }
};

TEST_F(UncheckedContent, AStepCostBelowOneApPlaysAsOne) {
    const std::uint64_t asOne = playRounds(1);
    ASSERT_NE(asOne, 0u);
    // The rounds reach what the values broke: the raider walked up to the player, and the broken
    // one ran off.
    EXPECT_EQ(chebyshevDistance(at(2).pos, at(1).pos), 1);
    const Entity* runner = state.findEntity(3);
    EXPECT_TRUE(runner == nullptr || chebyshevDistance(runner->pos, {0, 0}) > 2);

    for (const std::int32_t cost : {0, -1, -40, std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(playRounds(cost), asOne) << "moveApCost " << cost;
}

}  // namespace
}  // namespace bw::test
