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

// a + b and a x b in 64 bits, stuck at the edge of the 64-bit range instead of wrapping: sums of
// several 32-bit products can leave even that range.
inline std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
inline std::int64_t saturatedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// value x percent / 100, the division truncating toward zero, clamped into the 32-bit range.
inline std::int32_t clampedPercent(std::int64_t value, std::int64_t percent) {
    return clampedInt32(saturatedProduct(value, percent) / 100);
}

}  // namespace bw
