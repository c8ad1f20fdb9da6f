// Alpha ramps of the glow and fade textures.
#include "render/effect_pixels.hpp"

#include <algorithm>
#include <cmath>

#include "render/colour.hpp"

namespace bw {

namespace {

EffectPixels makeEffectPixels(bool glow) {
    EffectPixels pixels{};
    for (int r = 0; r < kEffectSize; ++r) {
        for (int c = 0; c < kEffectSize; ++c) {
            float v;
            if (glow) {
                // Sampling at pixel centres keeps the glow symmetric: column 0 gives -0.984,
                // column 63 gives 0.984.
                const float dx = ((c + 0.5f) / 64.0f) * 2 - 1;
                const float dy = ((r + 0.5f) / 64.0f) * 2 - 1;
                // Corners lie farther than 1 from the centre; unclamped, their negative f would
                // square to a positive alpha and light up again.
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

}  // namespace

const EffectPixels& effectPixels(bool glow) {
    // The first call builds both arrays, whichever is asked for.
    static const EffectPixels glowPixels = makeEffectPixels(true), fadePixels = makeEffectPixels(false);
    return glow ? glowPixels : fadePixels;
}

EffectPixels tintedEffectPixels(bool glow, std::uint32_t colour) {
    // Modulation multiplies each channel and divides by 255; so does the baking.
    EffectPixels pixels = effectPixels(glow);
    const std::uint32_t r = redOf(colour), g = greenOf(colour), b = blueOf(colour), a = alphaOf(colour);
    // The base is white, so the colour's channels go in unscaled and only alpha is multiplied: 128
    // with colour alpha 128 gives 16384 / 255 = 64.
    for (std::uint32_t& p : pixels) p = (p >> 24) * a / 255 << 24 | r << 16 | g << 8 | b;
    return pixels;
}

}  // namespace bw
