// Things let fall on the current map: each a new ground item "dropped_<n>", numbered from the
// state's nextDropId, appended after everything already lying there.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/state/game_state.hpp"

namespace bw {

// The stack (and water) at the cell of the current map, for one co-op player or, absent, everyone.
void dropOnGround(GameState& state, TilePos cell, KitItem stack, std::optional<std::uint8_t> forPlayer = std::nullopt,
                  std::int32_t water = 0);

}  // namespace bw
