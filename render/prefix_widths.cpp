// Prefix and suffix widths from one pass over the text's characters.
#include "render/prefix_widths.hpp"

#include <algorithm>

#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace bw {

// For three characters of 1, 2 and 1 bytes with widths 5, 6 and 5, start_ becomes 0, 1, 3, 4 and
// before_ becomes 0, 5, 11, 16. The closing entry holds the text's size and full width.
PrefixWidths::PrefixWidths(const Font& font, std::string_view text) : font_(font), text_(text) {
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        start_.push_back(pos);
        before_.push_back(width);
        const std::size_t from = pos;
        decodeUtf8(text, pos);
        width += textWidth(font, text.substr(from, pos - from));
    }
    start_.push_back(text.size());
    before_.push_back(width);
}

// Finds the first start past the byte and steps back one. start_ begins with 0, so there is always
// an entry to step back to.
std::size_t PrefixWidths::characterAt(std::size_t at) const {
    return static_cast<std::size_t>(std::upper_bound(start_.begin(), start_.end(), at) - start_.begin()) - 1;
}

std::int64_t PrefixWidths::prefix(std::size_t bytes) const {
    if (bytes >= text_.size()) return total();
    const std::size_t i = characterAt(bytes);
    const std::size_t from = start_[i];
    // A cut inside a character measures its leading bytes on their own.
    return before_[i] + (bytes > from ? textWidth(font_, text_.substr(from, bytes - from)) : 0);
}

std::int64_t PrefixWidths::suffix(std::size_t from) const {
    if (from >= text_.size()) return 0;
    const std::size_t i = characterAt(from);
    if (start_[i] == from) return total() - before_[i];
    // Both callers rule out offsets at or past the end, so i is a real character and i + 1 at most
    // the closing entry.
    const std::size_t next = start_[i + 1];
    return textWidth(font_, text_.substr(from, next - from)) + total() - before_[i + 1];
}

}  // namespace bw
