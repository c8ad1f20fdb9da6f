/*
 * Hashes the state's generator words, tick and id into the seed of a separate Rng, leaving the
 * state's own stream unmoved.
 */
#include "engine/state/side_rng.hpp"

#include <array>

namespace bw {

Rng deriveSideRng(const GameState& state, std::uint32_t id) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::uint64_t v : std::array<std::uint64_t, 5>{state.rng.state, state.rng.inc, state.tick, id, 0x6d657373ULL})
        h = (h ^ v) * 0x100000001b3ULL;
    Rng side;
    side.seed(h, 54);
    return side;
}

}  // namespace bw
