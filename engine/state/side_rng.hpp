// A generator for draws that must not move the state's own stream (criticals, the mostly-alive
// roll, death styles): seeded from the state's generator, the tick and an id, so the same moment
// of the same game draws the same numbers, whatever else the state's stream served before.
#pragma once

#include <cstdint>

#include "engine/state/game_state.hpp"
#include "engine/state/rng.hpp"

namespace bw {

// FNV-1a over the 64-bit words rng.state, rng.inc, tick, the id and 0x6d657373, then seeded with
// that hash on sequence 54.
Rng deriveSideRng(const GameState& state, std::uint32_t id);

}  // namespace bw
