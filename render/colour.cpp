// Percentage scaling of packed colours.
#include "render/colour.hpp"

#include <algorithm>

namespace bw {

std::uint32_t scaleColour(std::uint32_t colour, int percent) {
    // 64-bit products: a large percentage must saturate, not wrap.
    const std::int64_t p = std::max(percent, 0);
    auto scale = [p](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::min<std::int64_t>(channel * p / 100, 255));
    };
    return packColour(scale(redOf(colour)), scale(greenOf(colour)), scale(blueOf(colour)), alphaOf(colour));
}

}  // namespace bw
