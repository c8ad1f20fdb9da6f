// Byte-by-byte shortening in time linear in the text: the width of every prefix comes from the
// widths of the whole characters before the cut plus that of the cut character's bytes read on
// their own (the lenient reader reads the same characters from any character boundary, and a
// cut character followed by anything that can't continue it reads as it does alone).
#include "engine/scene/hud/dash_text_fit.hpp"

#include <cstdint>
#include <vector>

#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace bw {

namespace {

constexpr std::string_view kDots = "..";

// Widths of every prefix of the text, by its length in bytes.
class PrefixWidths {
public:
    PrefixWidths(const Font& font, std::string_view text) : font_(font), text_(text) {
        std::int64_t width = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t from = pos;
            decodeUtf8(text, pos);
            for (std::size_t k = from; k < pos; ++k) {
                start_.push_back(from);
                before_.push_back(width);
            }
            width += textWidth(font, text.substr(from, pos - from));
        }
        total_ = width;
    }

    std::int64_t of(std::size_t bytes) const {
        if (bytes >= text_.size()) return total_;
        const std::size_t from = start_[bytes];
        return before_[bytes] + (bytes > from ? textWidth(font_, text_.substr(from, bytes - from)) : 0);
    }

private:
    const Font& font_;
    std::string_view text_;
    std::vector<std::size_t> start_;  // per byte: where its character starts
    std::vector<std::int64_t> before_;  // per byte: the width before its character
    std::int64_t total_ = 0;
};

// The longest prefix, going down from the whole text but no shorter than minBytes, whose width
// plus extra fits.
std::size_t keptBytes(const PrefixWidths& widths, std::size_t size, std::size_t minBytes, std::int64_t extra,
                      float maxWidth) {
    std::size_t n = size;
    while (n >= minBytes && static_cast<float>(widths.of(n) + extra) > maxWidth) --n;
    return n;
}

}  // namespace

std::string trimToWidth(const HudTheme& theme, std::string_view text, float maxWidth) {
    if (!theme.font) return std::string(text);
    const PrefixWidths widths(theme.font->regular, text);
    return std::string(text.substr(0, keptBytes(widths, text.size(), 2, 0, maxWidth)));
}

std::string fitWithEllipsis(const HudTheme& theme, std::string_view text, float maxWidth) {
    if (!theme.font) return std::string(text);
    const Font& font = theme.font->regular;
    const PrefixWidths widths(font, text);
    if (static_cast<float>(widths.of(text.size())) <= maxWidth) return std::string(text);
    const std::size_t kept = keptBytes(widths, text.size(), 4, textWidth(font, kDots), maxWidth);
    return std::string(text.substr(0, kept)).append(kDots);
}

}  // namespace bw
