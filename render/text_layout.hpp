// Measuring and wrapping UTF-8 text in a bitmap font; no drawing, safe on any thread.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "render/font.hpp"

namespace bw {

// The glyph with exactly that code point, or null.
const Glyph* findGlyph(const Font& font, std::uint32_t codepoint);

// Sum of the glyph advances: a missing character counts as '?', and as size / 2 when '?' is
// missing too. The sum saturates at the int range instead of overflowing.
int textWidth(const Font& font, std::string_view text);

// Lines no wider than maxWidth where words allow: '\n' always breaks, single spaces separate
// words (further spaces stay in the line), and a word wider than the whole width is cut
// between characters. Every paragraph gives at least one line, the empty text one empty line.
// At most maxLines lines: the first ones of the whole wrap, the rest of the text never wrapped.
std::vector<std::string> wrapText(const Font& font, std::string_view text, int maxWidth,
                                  int maxLines = std::numeric_limits<int>::max());

}  // namespace bw
