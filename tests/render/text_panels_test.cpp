// The scroll list and the typewriter text box, recorded with a metrics-only font (6 per
// character, lines of 16).
#include <gtest/gtest.h>

#include "tests/render/recording_painter.hpp"
#include "render/colour.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw {
namespace {

using test::PaintOp;
using test::RecordingPainter;

// Drives the list and text box drawing through a painter that records operations instead of
// producing pixels, then compares the recorded strings, rectangles and colours. The fixture
// supplies the theme, the rows and a fixed list rectangle. The list tests pass pointer state in
// and read back the picked row, the hovered row and the scroll value, which the caller keeps
// between frames. The text box test varies the byte budget and checks the height returned.
struct ListFixture {
    FontFamily family{test::metricsFont(), {}};
    HudTheme theme;
    std::vector<ListRow> rows;
    const RectF rect{100, 50, 200, 75};  // room for 4 lines from y 53
    ListFixture(int n = 10) {
        // The theme points at the fixture's own family, so a copied fixture would still refer to
        // the font of the one it was copied from.
        theme.font = &family;
        theme.text = packColour(242, 180, 90);
        theme.textDim = scaleColour(theme.text, 55);
        theme.textBright = packColour(255, 220, 150);
        theme.frame = packColour(47, 127, 122);
        for (int i = 0; i < n; ++i) rows.push_back({"row" + std::to_string(i), "", false, false});
    }
    std::vector<std::string> texts(const RecordingPainter& p) const {
        std::vector<std::string> out;
        for (const PaintOp& op : p.texts()) out.push_back(op.text);
        return out;
    }
};

TEST(DrawScrollList, ShowsAWindowOfRowsWithCountsAboveAndBelow) {
    struct Case {
        const char* what;
        int rows;
        int selected;
        std::optional<int> scroll;
        PointerState pointer;
        std::vector<std::string> texts;
        int scrollAfter;
    };
    // A hidden part costs one of the four lines for its count: at scroll 5 that leaves row5 and
    // row6, and 5 + 2 + 3 = 10 rows. A wheel notch moves three rows and shows in the same frame,
    // while a click on a count line changes the scroll after the old position was drawn. The
    // bottom click goes from 0 to 2 because scroll 1 would show just row1 and row2, both already
    // visible.
    const Case cases[] = {
        {"selection kept in view", 10, 6, std::nullopt, {}, {"^ 5 more", "row5", "row6", "v 3 more"}, -1},
        {"the caller's scroll wins", 10, 6, 0, {}, {"row0", "row1", "row2", "v 7 more"}, 0},
        {"scrolled to the end", 10, -1, 7, {}, {"^ 7 more", "row7", "row8", "row9"}, 7},
        {"wheel towards the user scrolls down", 10, -1, 2, {150, 60, false, -1}, {"^ 5 more", "row5", "row6", "v 3 more"}, 5},
        {"wheel stops at the top", 10, -1, 2, {150, 60, false, 5}, {"row0", "row1", "row2", "v 7 more"}, 0},
        {"wheel outside the list does nothing", 10, -1, 2, {10, 60, false, 5}, {"^ 2 more", "row2", "row3", "v 6 more"}, 2},
        {"click on the bottom line scrolls", 10, -1, 0, {150, 101, true, 0}, {"row0", "row1", "row2", "v 7 more"}, 2},
        {"click on the top line scrolls back", 10, -1, 5, {150, 53, true, 0}, {"^ 5 more", "row5", "row6", "v 3 more"}, 4},
        {"everything fits: no count lines, scroll reset", 3, 1, 5, {}, {"row0", "row1", "row2"}, 0},
    };
    for (const Case& c : cases) {
        ListFixture f(c.rows);
        RecordingPainter p;
        // Without a caller's scroll the list gets a null pointer, and -1 stays as proof that
        // nothing was written. Clicking a count line picks no row, so the result is -1 in these
        // cases.
        int scroll = c.scroll.value_or(-1);
        EXPECT_EQ(p.drawScrollList(f.theme, f.rect, f.rows, c.pointer, c.selected, c.scroll ? &scroll : nullptr), -1)
            << c.what;
        EXPECT_EQ(f.texts(p), c.texts) << c.what;
        EXPECT_EQ(scroll, c.scrollAfter) << c.what;
    }
}

TEST(DrawScrollList, HoverHighlightsAndClickPicksARow) {
    ListFixture f;
    f.rows[1] = {"Sound", "ON", true, true};
    RecordingPainter p;
    // 99 is no valid row, so a later 1 or -1 must have been written by the call.
    int scroll = 0, hovered = 99;
    // Line tops are 53, 69, 85 and 101, so y 70 falls on row 1, while the selection is row 2 at
    // 85.
    EXPECT_EQ(p.drawScrollList(f.theme, f.rect, f.rows, {150, 70, true, 0}, 2, &scroll, &hovered), 1);
    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(f.texts(p), (std::vector<std::string>{"row0", "* Sound", "ON", "row2", "v 7 more"}));
    const auto texts = p.texts();
    EXPECT_EQ(texts[1].colour, f.theme.textDim) << "a dim row stays dim when hovered";
    // Right edge 300, less a margin of 6 and two characters of 6, gives 282.
    EXPECT_EQ(texts[2].rect.x, 100 + 200 - 6 - 12) << "value right-aligned";
    EXPECT_EQ(texts[3].colour, f.theme.textBright) << "selected row";
    EXPECT_EQ(p.fillsIn(scaleColour(f.theme.frame, 40)).front().rect, (RectF{102, 69, 196, 16})) << "hover band";
    EXPECT_EQ(p.fillsIn(scaleColour(f.theme.frame, 60)).front().rect, (RectF{102, 85, 196, 16})) << "selection band";

    RecordingPainter q;
    hovered = 99;
    EXPECT_EQ(q.drawScrollList(f.theme, f.rect, f.rows, {150, 70, false, 0}, -1, nullptr, &hovered), -1)
        << "hovered without a click";
    EXPECT_EQ(hovered, 1);

    HudTheme fontless = f.theme;
    fontless.font = nullptr;
    RecordingPainter r;
    hovered = 99;
    EXPECT_EQ(r.drawScrollList(fontless, f.rect, f.rows, {150, 70, true, 0}, -1, &scroll, &hovered), -1);
    // Even with nothing to draw, the hovered row is cleared, so a caller can't act on an old one.
    EXPECT_EQ(hovered, -1);
    EXPECT_TRUE(r.texts().empty());
}

TEST(DrawTypewriterText, RevealsBytesLineByLineWithinTheBox) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t budget;
        std::vector<std::string> drawn;
        float height;
    };
    // Two lines of 16 fit in the height of 40 and a third would need 48, so "again" is left out. A
    // budget of 8 pays 5 for "hello", 1 for the break and 2 for "wo"; with 6 nothing remains for
    // the second line, which then adds no height. In "a\xC3\xA9" a budget of 2 would end inside
    // the last character, so that character waits for the third byte.
    const Case cases[] = {
        {"no limit: every line that fits", "hello world again", kNoBudgetLimit, {"hello", "world"}, 32},
        {"nothing to reveal", "hello world again", 0, {}, 0},
        {"the break costs one byte", "hello world again", 8, {"hello", "wo"}, 32},
        {"budget used up at a line's end", "hello world again", 6, {"hello"}, 16},
        {"no half characters", "a\xC3\xA9", 2, {"a"}, 16},
        {"a whole character", "a\xC3\xA9", 3, {"a\xC3\xA9"}, 16},
    };
    for (const Case& c : cases) {
        ListFixture f;
        RecordingPainter p;
        EXPECT_EQ(p.drawTypewriterText(f.theme, {0, 0, 60, 40}, c.text, 0xffffffff, c.budget), c.height) << c.what;
        EXPECT_EQ(f.texts(p), c.drawn) << c.what;
    }
}

}  // namespace
}  // namespace bw
