// Text measuring and word wrapping over a font's glyph list.
#include "render/text_layout.hpp"

#include <algorithm>
#include <climits>

#include "render/utf8.hpp"

namespace bw {

const Glyph* findGlyph(const Font& font, std::uint32_t codepoint) {
    auto it = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), codepoint,
                               [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
    return it != font.glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

int textWidth(const Font& font, std::string_view text) {
    const Glyph* question = findGlyph(font, '?');
    const std::int64_t fallback = question ? question->advance : font.size / 2;
    // Advances come from font files: summed in 64 bits and clamped, a huge value or a long text
    // cannot overflow.
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph* g = findGlyph(font, decodeUtf8(text, pos));
        width += g ? g->advance : fallback;
        width = std::clamp<std::int64_t>(width, INT_MIN, INT_MAX);
    }
    return static_cast<int>(width);
}

namespace {

// Breaks one paragraph (no '\n' inside) into lines.
void wrapParagraph(const Font& font, std::string_view para, int maxWidth, std::vector<std::string>& lines) {
    auto fits = [&](std::string_view s) { return textWidth(font, s) <= maxWidth; };
    std::string line;
    // Words lie between single spaces; a trailing space ends the paragraph without an empty word.
    for (std::size_t start = 0; start < para.size();) {
        std::size_t end = para.find(' ', start);
        if (end == std::string_view::npos) end = para.size();
        const std::string_view word = para.substr(start, end - start);
        start = end + 1;

        for (;;) {
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (fits(candidate)) {
                line = std::move(candidate);
                break;
            }
            if (!line.empty()) {  // break before the word and try it on a fresh line
                lines.push_back(std::move(line));
                line.clear();
                continue;
            }
            // The word alone is too wide: cut it between characters; the first character of a
            // piece is always taken so the loop moves on even when it alone is too wide.
            std::string piece;
            for (std::size_t pos = 0; pos < word.size();) {
                const std::size_t n = utf8CharLength(word, pos);
                const std::string_view ch = word.substr(pos, n);
                pos += n;
                if (!piece.empty() && !fits(piece + std::string(ch))) {
                    lines.push_back(std::move(piece));
                    piece.assign(ch);
                } else {
                    piece.append(ch);
                }
            }
            line = std::move(piece);
            break;
        }
    }
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrapText(const Font& font, std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            wrapParagraph(font, text.substr(start), maxWidth, lines);
            return lines;
        }
        wrapParagraph(font, text.substr(start, nl - start), maxWidth, lines);
        start = nl + 1;
    }
}

}  // namespace bw
