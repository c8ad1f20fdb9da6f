// Who sees whom across a map (walls and closed doors stand between) and which way an actor turns
// to face a cell. `GameState::lineOfSight` is the sight test.
#pragma once

#include <cstdint>

#include "engine/content/map/facing.hpp"
#include "schema/tile_pos.hpp"

namespace bw {

// The main direction from one cell to another (y grows southward); a tie between the two axes,
// and the same cell, turn east or west.
Facing facingToward(TilePos from, TilePos to);

// The larger of |dx| and |dy|, in 64 bits: cells far apart on a hand-made map can't wrap.
std::int64_t chebyshevDistance(TilePos a, TilePos b);

}  // namespace bw
