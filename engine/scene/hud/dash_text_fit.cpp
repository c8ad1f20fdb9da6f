// Byte-by-byte shortening from the widths of the text's prefixes, measured once.
#include "engine/scene/hud/dash_text_fit.hpp"

#include <cstdint>

#include "render/prefix_widths.hpp"
#include "render/text_layout.hpp"

namespace bw {

namespace {

constexpr std::string_view kDots = "..";

// The longest prefix, going down from the whole text but no shorter than minBytes, whose width
// plus extra fits.
std::size_t keptBytes(const PrefixWidths& widths, std::size_t size, std::size_t minBytes, std::int64_t extra,
                      float maxWidth) {
    std::size_t n = size;
    while (n >= minBytes && static_cast<float>(widths.prefix(n) + extra) > maxWidth) --n;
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
    if (static_cast<float>(widths.total()) <= maxWidth) return std::string(text);
    const std::size_t kept = keptBytes(widths, text.size(), 4, textWidth(font, kDots), maxWidth);
    return std::string(text.substr(0, kept)).append(kDots);
}

}  // namespace bw
