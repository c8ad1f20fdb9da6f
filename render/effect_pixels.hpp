// The pixels of the two effect textures: a soft radial glow and a top-to-bottom fade. No SDL.
#pragma once

#include <array>
#include <cstdint>

namespace bw {

inline constexpr int kEffectSize = 64;

using EffectPixels = std::array<std::uint32_t, kEffectSize * kEffectSize>;

// 64x64 white pixels in ARGB8888 order (alpha in the top byte), rows top to bottom. The glow's
// alpha falls off with the square of the distance from the centre; the fade's runs from 255 in
// the top row to 0 in the bottom row. Worked out once.
const EffectPixels& effectPixels(bool glow);

// The same with the colour (0xAABBGGRR) baked in, as a copy modulated by it would be drawn: red,
// green and blue the colour's, alpha times the colour's alpha over 255.
EffectPixels tintedEffectPixels(bool glow, std::uint32_t colour);

}  // namespace bw
