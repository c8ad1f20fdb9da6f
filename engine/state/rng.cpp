// The PCG32 steps: seeding, the XSH RR output, the bounded draw and the two conveniences on it.
#include "engine/state/rng.hpp"

namespace bw {

void Rng::seed(std::uint64_t initState, std::uint64_t sequence) {
    inc = (sequence << 1U) | 1U;
    state = 0;
    next();
    state += initState;
    next();
}

std::uint32_t Rng::next() {
    const std::uint64_t old = state;
    state = old * kMultiplier + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((0U - rot) & 31U));
}

std::uint32_t Rng::below(std::uint32_t n) {
    if (n == 0) return 0;
    // 2^32 mod n: the values under it would make the low results a little likelier.
    const std::uint32_t threshold = (0U - n) % n;
    for (;;) {
        const std::uint32_t value = next();
        if (value >= threshold) return value % n;
    }
}

std::int32_t Rng::range(std::int32_t a, std::int32_t b) {
    const std::int64_t lo = a < b ? a : b;
    const std::int64_t hi = a < b ? b : a;
    const std::int64_t span = hi - lo + 1;
    if (span > std::int64_t{0xffffffff}) return static_cast<std::int32_t>(next());  // the whole int32 range
    return static_cast<std::int32_t>(lo + below(static_cast<std::uint32_t>(span)));
}

bool Rng::chance(std::int32_t percent) {
    if (percent <= 0) return false;
    if (percent >= 100) return true;
    return below(100) < static_cast<std::uint32_t>(percent);
}

}  // namespace bw
