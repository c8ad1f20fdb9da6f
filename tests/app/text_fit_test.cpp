// Shortening and wrapping site texts: the fast forms must give exactly what the plain byte-by-byte
// and measure-every-line forms give, on any bytes, and stay fast on huge texts.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "app/widgets.hpp"
#include "tests/render/synthetic_font.hpp"
#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace bw::launcher {
namespace {

// The rule as written: measure again after every byte removed.
std::string fitByteByByte(const Font& font, std::string text, int maxWidth, bool dotsFirst) {
    if (textWidth(font, text) <= maxWidth) return text;
    while (!text.empty()) {
        const std::string candidate = dotsFirst ? "..." + text : text + "...";
        if (textWidth(font, candidate) <= maxWidth) break;
        if (dotsFirst) text.erase(0, 1);
        else text.pop_back();
    }
    return dotsFirst ? "..." + text : text + "...";
}

// The wrapping rule as written: every candidate line measured whole.
std::vector<std::string> wrapByMeasuringLines(const Font& font, std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    const auto fits = [&](std::string_view s) { return textWidth(font, s) <= maxWidth; };
    for (std::size_t paraStart = 0;;) {
        std::size_t nl = text.find('\n', paraStart);
        const std::string_view para = text.substr(paraStart, nl == std::string_view::npos ? std::string_view::npos : nl - paraStart);
        std::string line;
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
                if (!line.empty()) {
                    lines.push_back(std::move(line));
                    line.clear();
                    continue;
                }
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
        if (nl == std::string_view::npos) return lines;
        paraStart = nl + 1;
    }
}

// A font with varied advances, so a cut in the wrong place shows as a different width.
Font unevenFont() {
    Font f = test::metricsFont();
    for (Glyph& g : f.glyphs) g.advance = static_cast<std::int32_t>(3 + g.codepoint % 7);
    f.glyphs.push_back({0x20ac, 0, 0, 5, 7, 0, -7, 11});  // the euro sign, three bytes
    std::sort(f.glyphs.begin(), f.glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    return f;
}

// Texts of ASCII words, blanks, line feeds, whole and cut multi-byte characters and stray bytes.
std::string randomText(std::mt19937& rng, std::size_t length) {
    static const std::vector<std::string> pieces = {"a", "bc", "Salt", " ", " ", "  ", "\n", "\xc3\xa9", "\xe2\x82\xac",
                                                    "\xe2\x82", "\x82", "\xff", "\xf0\x9f\x98\x80", "wwwwwwwwwwwwww"};
    std::string text;
    while (text.size() < length) text += pieces[rng() % pieces.size()];
    return text;
}

TEST(FitText, MatchesTheByteByByteRuleOnAnyBytes) {
    const Font font = unevenFont();
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(rng, rng() % 40);
        const int maxWidth = static_cast<int>(rng() % 120) - 5;
        for (bool dotsFirst : {false, true})
            ASSERT_EQ(fitText(font, text, maxWidth, dotsFirst), fitByteByByte(font, text, maxWidth, dotsFirst))
                << "text '" << text << "' width " << maxWidth << " dotsFirst " << dotsFirst;
    }
}

TEST(FitText, Cases) {
    const Font font = test::metricsFont();  // every character 6 wide
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        bool dotsFirst;
        std::string expected;
    } cases[] = {
        {"fits unchanged", "hello", 30, false, "hello"},
        {"empty text", "", 0, false, ""},
        {"narrower than the dots", "hello", 10, false, "..."},
        {"keeps the beginning", "abcdefghij", 42, false, "abcd..."},
        {"keeps the end of a path", "/home/u/games", 42, true, "...ames"},
        {"dots alone when nothing else fits", "/home/u/games", 18, true, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(fitText(font, c.text, c.maxWidth, c.dotsFirst), c.expected) << c.name;
}

TEST(FitText, HugeSiteTextStaysQuick) {
    // A tagline of a mebibyte: byte-by-byte measuring would take hours; this must not.
    const Font font = test::metricsFont();
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(fitText(font, huge, 392, false), std::string(62, 'x') + "...");
    EXPECT_EQ(fitText(font, huge, 300, true), "..." + std::string(47, 'x'));
}

TEST(ShownPart, CutsLongTextsWhereACharacterStarts) {
    EXPECT_EQ(shownPart("short"), "short");
    const std::string e = "\xC3\xA9";  // two bytes
    std::string text = std::string(kMostShownBytes - 1, 'x') + e + std::string(10, 'y');
    EXPECT_EQ(shownPart(text), std::string(kMostShownBytes - 1, 'x'));  // not half an e
    text = std::string(10, 'y') + e + std::string(kMostShownBytes - 1, 'x');
    EXPECT_EQ(shownPart(text, true), std::string(kMostShownBytes - 1, 'x'));
    // Far wider than any line either way, so a huge text is shortened exactly as its shown part is.
    const Font font = test::metricsFont();
    const std::string huge = "\xE2\x82\xAC" + std::string(1 << 20, 'x');
    EXPECT_EQ(fitText(font, shownPart(huge), 392, false), fitText(font, huge, 392, false));
}

TEST(WrapText, GivesTheFirstLinesOfTheWrapThatMeasuresEveryLine) {
    const Font font = unevenFont();
    std::mt19937 rng(11);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(rng, rng() % 80);
        const int maxWidth = static_cast<int>(rng() % 100) - 5;
        const int maxLines = static_cast<int>(rng() % 6);
        std::vector<std::string> whole = wrapByMeasuringLines(font, text, maxWidth);
        ASSERT_EQ(wrapText(font, text, maxWidth), whole) << "text '" << text << "' width " << maxWidth;
        if (whole.size() > static_cast<std::size_t>(maxLines)) whole.resize(static_cast<std::size_t>(maxLines));
        ASSERT_EQ(wrapText(font, text, maxWidth, maxLines), whole)
            << "text '" << text << "' width " << maxWidth << " lines " << maxLines;
    }
}

TEST(WrapText, MeasuresAsTheWholeLineWhereWidthsSaturate) {
    // Content fonts may carry any advance: a line's width sums to the int range's ends and stays
    // there, so a line built up piece by piece must be measured as the whole line would be.
    Font font = test::metricsFont();
    for (Glyph& g : font.glyphs) {
        if (g.codepoint == 'a') g.advance = 2000000000;
        if (g.codepoint == 'b') g.advance = -2000000000;
        if (g.codepoint == 'w') g.advance = 1500000000;
        if (g.codepoint == ' ') g.advance = 0;
    }
    std::mt19937 rng(5);
    const std::vector<std::string> pieces = {"a", "b", "w", " ", "aa", "bb"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (std::size_t n = rng() % 12; n > 0; --n) text += pieces[rng() % pieces.size()];
        for (const int maxWidth : {100, 0, -100, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
            ASSERT_EQ(wrapText(font, text, maxWidth), wrapByMeasuringLines(font, text, maxWidth))
                << "text '" << text << "' width " << maxWidth;
    }
}

TEST(WrapText, StopsEarlyOnAHugeWord) {
    const Font font = test::metricsFont();
    const std::string word(1 << 20, 'w');
    const auto lines = wrapText(font, word, 392, 5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::string(65, 'w'));
}

}  // namespace
}  // namespace bw::launcher
