// Alpha ramps of the glow and fade textures.
#include "render/effect_pixels.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

std::array<std::uint32_t, kEffectSize * kEffectSize> effectPixels(bool glow) {
    std::array<std::uint32_t, kEffectSize * kEffectSize> pixels{};
    for (int r = 0; r < kEffectSize; ++r) {
        for (int c = 0; c < kEffectSize; ++c) {
            float v;
            if (glow) {
                const float dx = ((c + 0.5f) / 64.0f) * 2 - 1;
                const float dy = ((r + 0.5f) / 64.0f) * 2 - 1;
                const float f = std::max(1 - std::sqrt(dx * dx + dy * dy), 0.0f);
                v = f * f;
            } else {
                v = 1 - static_cast<float>(r) / 63.0f;
            }
            const auto alpha = static_cast<std::uint32_t>(v * 255 + 0.5f);
            pixels[r * kEffectSize + c] = alpha << 24 | 0x00ffffffu;
        }
    }
    return pixels;
}

}  // namespace bw
