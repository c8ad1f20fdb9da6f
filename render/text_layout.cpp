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

namespace {

// The width of `text` drawn after a piece `from` wide: textWidth's own clamped sum, carried on, so
// that a line measured as it grows is measured exactly as the whole line would be.
int widthAfter(const Font& font, int from, std::string_view text) {
    const Glyph* question = findGlyph(font, '?');
    const std::int64_t fallback = question ? question->advance : font.size / 2;
    // Advances come from font files: summed in 64 bits and clamped, a huge value or a long text
    // cannot overflow.
    std::int64_t width = from;
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph* g = findGlyph(font, decodeUtf8(text, pos));
        width += g ? g->advance : fallback;
        width = std::clamp<std::int64_t>(width, INT_MIN, INT_MAX);
    }
    return static_cast<int>(width);
}

}  // namespace

int textWidth(const Font& font, std::string_view text) { return widthAfter(font, 0, text); }

std::vector<std::string> wrapText(const Font& font, std::string_view text, int maxWidth, int maxLines) {
    std::vector<std::string> lines;
    if (maxLines <= 0) return lines;
    const auto full = [&] { return lines.size() >= static_cast<std::size_t>(maxLines); };
    // A line's width is kept as it grows: a text's width is a sum over its characters, and words,
    // spaces and line feeds all start at character boundaries. A site's text can be a whole
    // document, so no line is measured again, and the wrap stops once enough lines are made.
    std::string line;
    int lineWidth = 0;
    // Words lie between single spaces (further spaces stay in the line), paragraphs between line
    // feeds.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        for (;;) {
            const int candidate =
                line.empty() ? textWidth(font, word) : widthAfter(font, widthAfter(font, lineWidth, " "), word);
            if (candidate <= maxWidth) {
                if (!line.empty()) line += ' ';
                line += word;
                lineWidth = candidate;
                break;
            }
            if (!line.empty()) {  // break before the word and try it on a fresh line
                lines.push_back(std::move(line));
                if (full()) return lines;
                line.clear();
                lineWidth = 0;
                continue;
            }
            // The word alone is too wide: cut it between characters; the first character of a
            // piece is always taken so the loop moves on even when it alone is too wide.
            for (std::size_t pos = 0; pos < word.size();) {
                const std::size_t len = utf8CharLength(word, pos);
                const std::string_view ch = word.substr(pos, len);
                pos += len;
                const int withCh = widthAfter(font, lineWidth, ch);
                if (!line.empty() && withCh > maxWidth) {
                    lines.push_back(std::move(line));
                    if (full()) return lines;
                    line.assign(ch);
                    lineWidth = textWidth(font, ch);
                } else {
                    line += ch;
                    lineWidth = withCh;
                }
            }
            break;
        }
        if (end == text.size() || text[end] == '\n') {
            lines.push_back(std::move(line));
            if (full()) return lines;
            line.clear();
            lineWidth = 0;
            if (end == text.size()) return lines;
            start = end + 1;
            continue;
        }
        start = end + 1;
        if (start == text.size() || text[start] == '\n') {
            // A trailing space ends the paragraph without an empty word after it.
            lines.push_back(std::move(line));
            if (full()) return lines;
            line.clear();
            lineWidth = 0;
            if (start == text.size()) return lines;
            ++start;
        }
    }
}

}  // namespace bw
