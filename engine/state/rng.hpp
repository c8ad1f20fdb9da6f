// The game's one source of chance: PCG32 (XSH RR, 64-bit state, selectable odd stream), the
// published reference generator step for step, so its numbers can be reproduced anywhere. It lives
// inside the game state, so the stream position is saved, written and hashed with everything else.
#pragma once

#include <cstdint>

#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct Rng {
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

    // The reference PCG32 initializer: a generator nobody seeded still draws reproducibly.
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;  // the stream; odd once seeded

    bool operator==(const Rng&) const = default;

    // The reference seeding: the stream from `sequence`, then the initial state mixed in by two steps.
    void seed(std::uint64_t initState, std::uint64_t sequence);

    // One raw 32-bit draw, made from the state before the step.
    std::uint32_t next();

    // Uniform in [0, n) by rejection (a raw draw under 2^32 mod n is drawn again). 0 for n = 0
    // without drawing: a caller must never use that 0 as an index into an empty list.
    std::uint32_t below(std::uint32_t n);

    // Uniform between the two bounds, both included, in either order.
    std::int32_t range(std::int32_t a, std::int32_t b);

    // True with `percent` in 100; at or outside 1..99 the answer is certain and nothing is drawn.
    bool chance(std::int32_t percent);

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(unsignedField(&Rng::state, "state", "State").notOverridable());
        visit(unsignedField(&Rng::inc, "inc", "Stream").notOverridable());
    }
};

}  // namespace bw
