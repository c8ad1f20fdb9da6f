// Whole-number arithmetic on content values that can't overflow: a sum or product of 32-bit
// values is worked out in 64 bits and clamped into the 32-bit range before it is kept, so content
// with extreme numbers gives extreme results, never undefined behaviour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bw {

constexpr std::int32_t clampedInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// a + b, clamped into the 32-bit range.
constexpr std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    return clampedInt32(static_cast<std::int64_t>(a) + b);
}

}  // namespace bw
