// UTF-8 decoding, glyph lookup, text measuring and word wrapping, with a metrics-only font.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "render/text_layout.hpp"
#include "render/utf8.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw {
namespace {

// Runs decodeUtf8, textWidth, findGlyph and wrapText as plain functions of a string and a font, so
// no window or renderer is needed. Decoding comes first because the later cases build on it: a
// character without a glyph measures as '?', and a line must not be cut inside a sequence. The
// helper here lets decodeUtf8 move the position itself, so its loop ends because a decode consumes
// at least one byte.
std::vector<std::uint32_t> decodeAll(std::string_view text, std::size_t* firstStep = nullptr) {
    std::vector<std::uint32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        out.push_back(decodeUtf8(text, pos));
        // Checked apart from the code points, since a broken sequence could give the right '?' and
        // still swallow the good byte behind it. Empty text leaves the caller's value untouched.
        if (firstStep && out.size() == 1) *firstStep = pos - before;
    }
    return out;
}

TEST(DecodeUtf8, DecodesValidSequencesAndTurnsBadBytesIntoQuestionMarks) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::uint32_t> codepoints;
        std::size_t firstStep;
    };
    // "\xC3" "A" is split because a hex escape takes in the hex digits that follow it. In
    // "x\xE2\x82" the lead byte wants three bytes and finds two, so it becomes '?' with a step of
    // one, and 0x82 is then a stray continuation, the second '?'.
    const Case cases[] = {
        {"two bytes", "\xC3\xA9", {233}, 2},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}, 3},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, 4},
        {"broken continuation, the next byte is read again", "\xC3" "A", {'?', 'A'}, 1},
        {"lone lead at the end", "\xC3", {'?'}, 1},
        {"stray continuation", "\x80", {'?'}, 1},
        {"byte that never leads", "\xFF" "b", {'?', 'b'}, 1},
        {"truncated sequence keeps the character after it", "\xE2" "A", {'?', 'A'}, 1},
        {"truncated sequence: each bad byte is one '?'", "x\xE2\x82", {'x', '?', '?'}, 1},
        {"four-byte lead broken late", "\xF0\x9F\x98" "x", {'?', '?', '?', 'x'}, 1},
        {"overlong form passes", "\xC0\x80", {0}, 2},
    };
    for (const Case& c : cases) {
        std::size_t step = 0;
        EXPECT_EQ(decodeAll(c.bytes, &step), c.codepoints) << c.what;
        EXPECT_EQ(step, c.firstStep) << c.what;
    }
}

TEST(TextWidth, SumsAdvancesWithQuestionMarkAndHalfSizeFallbacks) {
    const Font font = test::metricsFont();
    const Font noQuestion = test::metricsFont(false);
    EXPECT_EQ(textWidth(font, ""), 0);
    EXPECT_EQ(textWidth(font, "abc"), 18);
    EXPECT_EQ(textWidth(font, "\xC3\xA9"), 6) << "one character, not two bytes";
    EXPECT_EQ(textWidth(font, "\xE2\x82\xAC"), 6) << "missing character measures as '?'";
    EXPECT_EQ(textWidth(noQuestion, "\xE2\x82\xAC\xE2\x82\xAC" "a"), 8 + 8 + 6) << "no '?' either: size / 2";
    EXPECT_EQ(textWidth(Font{}, "ab"), 16) << "a font without glyphs";
    ASSERT_NE(findGlyph(font, 233), nullptr);
    EXPECT_EQ(findGlyph(font, 234), nullptr);
    EXPECT_EQ(findGlyph(font, 0xFFFFFFFFu), nullptr);
}

TEST(TextWidth, HugeAdvancesSaturateInsteadOfOverflowing) {
    Font wide;
    wide.glyphs = {{'-', 0, 0, 1, 1, 0, 0, INT_MIN}, {'W', 0, 0, 1, 1, 0, 0, INT_MAX}};
    EXPECT_EQ(textWidth(wide, "WWW"), INT_MAX);
    EXPECT_EQ(textWidth(wide, "---"), INT_MIN);
    // Two W stop at INT_MAX, and adding INT_MIN then gives -1; clamping a wider sum once at the
    // end would give 2147483646.
    EXPECT_EQ(textWidth(wide, "WW-"), INT_MAX + INT_MIN) << "the sum saturates step by step";
}

TEST(WrapText, BreaksAtSpacesNewlinesAndBetweenWholeCharacters) {
    const Font font = test::metricsFont();  // every character 6 wide
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // The width is inclusive: "ab cd" is five characters, 30 units, and fits in 30. In "abcdef x"
    // the first five fill a line and the leftover "f" opens the next, which has room for " x".
    const Case cases[] = {
        {"empty text is one empty line", "", 100, {""}},
        {"a final newline gives a final empty line", "a\n", 100, {"a", ""}},
        {"empty paragraph between two", "one\n\ntwo", 100, {"one", "", "two"}},
        {"leading spaces are dropped", "  word", 100, {"word"}},
        {"a single trailing space is dropped", "ab ", 100, {"ab"}},
        {"runs of spaces inside a line stay", "ab  cd", 100, {"ab  cd"}},
        {"room for one word per line", "ab cd", 12, {"ab", "cd"}},
        {"the space at a break is dropped", "ab cd ef", 30, {"ab cd", "ef"}},
        {"a long word is cut and the next word joins its last piece", "abcdef x", 30, {"abcde", "f x"}},
        {"cut pieces", "abcdefgh", 18, {"abc", "def", "gh"}},
        {"never inside a UTF-8 sequence", "\xC3\xA9\xC3\xA9\xC3\xA9", 12, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"a piece takes its first character even when too wide", "ab", 3, {"a", "b"}},
        {"a sequence cut off by the word's end stays whole", "a\xE2\x82", 6, {"a", "\xE2\x82"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(font, c.text, c.width), c.lines) << c.what;
}

}  // namespace
}  // namespace bw
