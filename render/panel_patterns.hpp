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

// Coarse panel speckle at an absolute pixel: dark one in 61, else light one in 173.
Speck panelSpeck(int px, int py);
// Fine (half-pixel) panel speckle: dark one in 89, else a light scratch one in 1201.
Speck panelFineSpeck(int px, int py);
// Loose speckle of drawSpeckle: column relative to the rectangle, row absolute.
Speck looseSpeck(int column, int row);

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
