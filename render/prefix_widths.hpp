// The width of every prefix and suffix of a text in a font, so that shortening a text byte by byte
// costs one pass over it and a short search per cut instead of measuring the text again per byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "render/font.hpp"

namespace bw {

// A text's width is the sum of the widths of the characters the lenient UTF-8 reader finds, and
// that reader, started at any character boundary, reads the same characters as it does inside the
// whole text; the bytes of a cut character read on their own as they do at the end of a piece. So
// the width of a piece is the widths of its whole characters plus that of at most one cut
// character, measured on its own. Holds views of the font and the text: both must outlive it.
class PrefixWidths {
public:
    PrefixWidths(const Font& font, std::string_view text);

    std::int64_t total() const { return before_.back(); }
    // The width of the text's first `bytes` bytes (all of it past its end).
    std::int64_t prefix(std::size_t bytes) const;
    // The width of the text from byte `from` on (nothing past its end).
    std::int64_t suffix(std::size_t from) const;

private:
    // The character that holds byte `at`, by its index in start_.
    std::size_t characterAt(std::size_t at) const;

    const Font& font_;
    std::string_view text_;
    std::vector<std::size_t> start_;    // where each character starts, the text's end last
    std::vector<std::int64_t> before_;  // the width before each of those starts
};

}  // namespace bw
