// The arithmetic behind the panel painter: position hashes of the speckle (fixed per pixel, so a
// redrawn panel never shimmers), the scroll list's window of rows and the typewriter's cut.
// Plain functions, no drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace bw {

// A rectangle coordinate truncated towards zero for loops and hashes; floats beyond +-1e9 (which
// no screen produces) are held there instead of overflowing.
int truncCoord(float v);

enum class Speck { None, Dark, Light };

namespace speck_detail {

// Products wrap at 32 bits on purpose: the hash is the pattern.
inline std::uint32_t positionHash(int a, int b, std::uint32_t ka, std::uint32_t kb) {
    return static_cast<std::uint32_t>(a) * ka ^ static_cast<std::uint32_t>(b) * kb;
}

inline Speck pick(std::uint32_t hash, std::uint32_t darkMod, std::uint32_t lightMod) {
    if (hash % darkMod == 0) return Speck::Dark;
    if (hash % lightMod == 0) return Speck::Light;
    return Speck::None;
}

}  // namespace speck_detail

// These run for every pixel of every panel in every frame, so they are inline.
// Coarse panel speckle at an absolute pixel: dark one in 61, else light one in 173.
inline Speck panelSpeck(int px, int py) {
    return speck_detail::pick(speck_detail::positionHash(px, py, 73856093u, 19349663u), 61, 173);
}
// Fine (half-pixel) panel speckle: dark one in 89, else a light scratch one in 1201.
inline Speck panelFineSpeck(int px, int py) {
    return speck_detail::pick(speck_detail::positionHash(px, py, 2654435761u, 40503u), 89, 1201);
}
// Loose speckle of drawSpeckle: column relative to the rectangle, row absolute.
inline Speck looseSpeck(int column, int row) {
    return speck_detail::pick(speck_detail::positionHash(column, row, 73856093u, 19349663u), 97, 1499);
}

// Which rows of a scroll list show. rows: row count; visible: rows that fit; scroll: the
// caller's scroll position or null; wheel: wheel steps that apply (0 unless the pointer is in the list).
struct ScrollWindow {
    bool overflow = false;
    int first = 0;  // first row shown
    int shown = 0;  // rows shown from first
    int above = 0;  // rows hidden above (a "^" line when > 0)
    int below = 0;  // rows hidden below (a "v" line when > 0)
    int maxFirst = 0;  // the largest first a click or wheel may reach
};
ScrollWindow scrollWindow(int rows, int visible, int selected, const int* scroll, int wheel);

// Rows of lineHeight that fit a list of that height, at least 1.
int scrollListVisibleRows(float height, int lineHeight);

inline constexpr std::size_t kNoBudgetLimit = std::numeric_limits<std::size_t>::max();

// Bytes of line a typewriter budget shows: at most budget, moved back so no UTF-8 sequence is cut.
std::size_t typewriterCut(std::string_view line, std::size_t budget);

}  // namespace bw
