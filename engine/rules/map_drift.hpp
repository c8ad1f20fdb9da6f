// How fast the land outside the current map's floors slides past (a train on the move), for the
// scene to scroll by. A read: nothing changes.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The current map's drift speed in tenths of a tile a second, sign kept, while its drift condition
// holds for player 0; 0 on a map without a drift, or an unknown map, or while the condition fails.
std::int32_t mapDriftSpeed(const GameState& state, const ContentDB& db);

}  // namespace bw
