// Fitting site texts into the screens: shortening with dots without measuring the text again for
// each byte dropped, however long the site made it.
#include <cstdint>

#include "app/widgets.hpp"
#include "render/prefix_widths.hpp"
#include "render/text_layout.hpp"

namespace bw::launcher {

namespace {

constexpr std::string_view kDots = "...";

}  // namespace

std::string_view shownPart(std::string_view text, bool fromEnd) {
    if (text.size() <= kMostShownBytes) return text;
    const auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    if (fromEnd) {
        std::size_t from = text.size() - kMostShownBytes;
        while (from < text.size() && continuation(from)) ++from;
        return text.substr(from);
    }
    std::size_t end = kMostShownBytes;
    while (end > 0 && continuation(end)) --end;
    return text.substr(0, end);
}

std::string fitText(const Font& font, std::string_view text, int maxWidth, bool dotsFirst) {
    if (textWidth(font, text) <= maxWidth) return std::string(text);
    const std::int64_t dots = textWidth(font, kDots);
    const PrefixWidths widths(font, text);
    if (!dotsFirst) {
        // Keep the first `keep` bytes, longest first.
        for (std::size_t keep = text.size(); keep > 0; --keep)
            if (widths.prefix(keep) + dots <= maxWidth) return std::string(text.substr(0, keep)) + std::string(kDots);
        return std::string(kDots);
    }
    // Drop the first `drop` bytes, fewest first.
    for (std::size_t drop = 0; drop < text.size(); ++drop)
        if (widths.suffix(drop) + dots <= maxWidth) return std::string(kDots) + std::string(text.substr(drop));
    return std::string(kDots);
}

}  // namespace bw::launcher
