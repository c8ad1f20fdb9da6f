/*
 * Turns a stack into a ground item of the current map: with nextDropId at 7 it becomes "dropped_7"
 * and the counter is left at 8.
 */
#include "engine/state/ground_drops.hpp"

#include <string>
#include <utility>

namespace bw {

void dropOnGround(GameState& state, TilePos cell, KitItem stack, std::optional<std::uint8_t> forPlayer, std::int32_t water) {
    GroundItem dropped;
    dropped.id = "dropped_" + std::to_string(state.nextDropId++);
    dropped.map = state.map;
    dropped.pos = cell;
    dropped.stack = std::move(stack);
    dropped.forPlayer = forPlayer;
    dropped.water = water;
    state.ground.push_back(std::move(dropped));
}

}  // namespace bw
