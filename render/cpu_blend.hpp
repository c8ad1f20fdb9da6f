// Rows of pixels blended, added and multiplied on the CPU with the exact arithmetic of SDL2's
// software blitters for the copies the Renderer takes over from them: an ARGB8888 effect image
// (0xAARRGGBB) or a picture in the canvas's own order (0xAABBGGRR) laid on a target in the canvas's
// order, and the target multiplied by a colour. The same numbers as SDL's own drawing, to the level; tests/render compare the two. No SDL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bw::cpu_blend {

// SDL's alpha blend of an ARGB8888 source onto this target order: a fully opaque source pixel
// replaces the target pixel, a fully transparent one leaves it, any other gives each colour
// channel t + ((s - t) * a >> 8) (an arithmetic shift) and alpha a + (ta * (255 - a) >> 8).
void blendRow(std::uint32_t* target, const std::uint32_t* source, std::size_t n);

// SDL's alpha blend of a source in the target's own order (its MMX blitter): a fully opaque
// source pixel replaces the target pixel, a fully transparent one leaves it, any other gives each
// colour channel (s * a >> 8) + (t * (255 - a) >> 8) and alpha (255 * a >> 8) + (ta * (255 - a) >> 8).
void blendSameOrderRow(std::uint32_t* target, const std::uint32_t* source, std::size_t n);
// The same with every source pixel the colour.
void blendColourRow(std::uint32_t* target, std::size_t n, std::uint32_t colour);

// SDL's additive copy: each colour channel plus the source's times its alpha over 255, capped at
// 255; the target's alpha kept.
void addRow(std::uint32_t* target, const std::uint32_t* source, std::size_t n);

// SDL's multiplying fill: red, green and blue each times the colour's over 255, truncated; alpha kept.
void multiplyRow(std::uint32_t* pixels, std::size_t n, std::uint32_t colour);

}  // namespace bw::cpu_blend
