// The pixels of the two effect textures: a soft radial glow and a top-to-bottom fade. No SDL.
#pragma once

#include <array>
#include <cstdint>

namespace bw {

inline constexpr int kEffectSize = 64;

// 64x64 white pixels in ARGB8888 order (alpha in the top byte), rows top to bottom. The glow's
// alpha falls off with the square of the distance from the centre; the fade's runs from 255 in
// the top row to 0 in the bottom row.
std::array<std::uint32_t, kEffectSize * kEffectSize> effectPixels(bool glow);

}  // namespace bw
