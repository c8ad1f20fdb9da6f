// Packed colours 0xAABBGGRR (red in the low byte): channel access and percentage scaling.
#pragma once

#include <cstdint>

namespace bw {

constexpr std::uint8_t redOf(std::uint32_t c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t greenOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blueOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t alphaOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 24); }

constexpr std::uint32_t packColour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | std::uint32_t{a} << 24;
}

// The colour's red, green and blue with another alpha.
constexpr std::uint32_t withAlpha(std::uint32_t c, std::uint8_t a) {
    return (c & 0x00ffffffu) | std::uint32_t{a} << 24;
}

// Red, green and blue each times percent / 100 (integer division), capped at 255; alpha kept.
// Above 100 brightens, below darkens.
std::uint32_t scaleColour(std::uint32_t colour, int percent);

}  // namespace bw
