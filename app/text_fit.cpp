// Fitting site texts into the screens: shortening with dots and wrapping a limited number of
// lines, both in time linear in the text, however long the site made it.
//
// Both rely on how text is measured: a text's width is the sum of the widths of the characters
// the lenient UTF-8 reader finds, and that reader, started at any character boundary, reads the
// same characters as it does inside the whole text; a byte inside a character read on its own is
// one '?'. So the width of a piece is the widths of its whole characters plus that of at most one
// cut character, measured on its own.
#include <algorithm>
#include <cstdint>

#include "app/widgets.hpp"
#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace bw::launcher {

namespace {

constexpr std::string_view kDots = "...";

// Where the reader's characters start, with the end of the text last, and the width of the text
// before each start.
struct CharRuns {
    std::vector<std::size_t> start;
    std::vector<std::int64_t> before;
};

CharRuns charRuns(const Font& font, std::string_view text) {
    CharRuns runs;
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        runs.start.push_back(pos);
        runs.before.push_back(width);
        const std::size_t from = pos;
        decodeUtf8(text, pos);
        width += textWidth(font, text.substr(from, pos - from));
    }
    runs.start.push_back(text.size());
    runs.before.push_back(width);
    return runs;
}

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
    const CharRuns runs = charRuns(font, text);
    const std::int64_t whole = runs.before.back();
    const std::size_t n = text.size();

    if (!dotsFirst) {
        // Keep the first `keep` bytes, longest first; run i holds the byte at keep - 1.
        std::size_t i = runs.start.size() - 1;
        for (std::size_t keep = n; keep > 0; --keep) {
            while (runs.start[i] >= keep) --i;
            const std::int64_t width =
                runs.before[i] + textWidth(font, text.substr(runs.start[i], keep - runs.start[i]));
            if (width + dots <= maxWidth) return std::string(text.substr(0, keep)) + std::string(kDots);
        }
        return std::string(kDots);
    }
    // Drop the first `drop` bytes, fewest first; run i holds the byte at drop.
    std::size_t i = 0;
    for (std::size_t drop = 0; drop < n; ++drop) {
        while (runs.start[i + 1] <= drop) ++i;
        const std::size_t next = runs.start[i + 1];
        const std::int64_t width = drop == runs.start[i]
                                       ? whole - runs.before[i]
                                       : textWidth(font, text.substr(drop, next - drop)) + whole - runs.before[i + 1];
        if (width + dots <= maxWidth) return std::string(kDots) + std::string(text.substr(drop));
    }
    return std::string(kDots);
}

std::vector<std::string> wrapLines(const Font& font, std::string_view text, int maxWidth, int maxLines) {
    std::vector<std::string> lines;
    if (maxLines <= 0) return lines;
    const auto full = [&] { return lines.size() >= static_cast<std::size_t>(maxLines); };
    const std::int64_t space = textWidth(font, " ");

    std::string line;
    std::int64_t lineWidth = 0;
    // Words lie between single spaces, paragraphs between line feeds; the same breaking rules as
    // wrapText, stopped as soon as enough lines are made.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        const std::int64_t wordWidth = textWidth(font, word);
        for (;;) {
            const std::int64_t candidate = line.empty() ? wordWidth : lineWidth + space + wordWidth;
            if (candidate <= maxWidth) {
                if (!line.empty()) line += ' ';
                line += word;
                lineWidth = candidate;
                break;
            }
            if (!line.empty()) {
                lines.push_back(std::move(line));
                if (full()) return lines;
                line.clear();
                lineWidth = 0;
                continue;
            }
            // The word alone is too wide: cut it between characters, the first of each piece
            // always taken.
            for (std::size_t pos = 0; pos < word.size();) {
                const std::size_t len = utf8CharLength(word, pos);
                const std::string_view ch = word.substr(pos, len);
                const std::int64_t chWidth = textWidth(font, ch);
                pos += len;
                if (!line.empty() && lineWidth + chWidth > maxWidth) {
                    lines.push_back(std::move(line));
                    if (full()) return lines;
                    line.assign(ch);
                    lineWidth = chWidth;
                } else {
                    line += ch;
                    lineWidth += chWidth;
                }
            }
            break;
        }
        if (end == text.size() || text[end] == '\n') {
            // A trailing space ends the paragraph without an empty word after it.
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
            // The space was the paragraph's last byte: no empty word follows it.
            lines.push_back(std::move(line));
            if (full()) return lines;
            line.clear();
            lineWidth = 0;
            if (start == text.size()) return lines;
            ++start;
        }
    }
}

}  // namespace bw::launcher
