// The panel painter's shapes, recorded: rims, speckle, rivets, half-pixel detail, buttons and pips.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/render/recording_painter.hpp"
#include "render/colour.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw {
namespace {

using test::PaintOp;
using test::RecordingPainter;

// Runs Painter's panel, button, pip, box, stripe and speckle drawing on a RecordingPainter and
// compares the recorded operations with exact colours, positions and counts. The shapes arrive as
// plain fills and texts in the recorder's ops, which the tests read afterwards. Many checks index
// ops directly, so drawing order matters; others use fillsIn, which finds a part such as a rivet
// by its exact colour. A changed shade, or a new fill ahead of an indexed one, therefore fails
// tests even where the rest of the shape is the same.
constexpr std::uint32_t kPanel = packColour(64, 64, 64);

// A theme with a usable font. theme.font points at the family member beside it, so this object
// must outlive whatever draws with the theme, and a copied Themed would still point into the one
// it was copied from.
struct Themed {
    FontFamily family{test::metricsFont(), {}};
    HudTheme theme;
    Themed() {
        theme.font = &family;
        theme.text = packColour(242, 180, 90);
        theme.textDim = scaleColour(theme.text, 55);
        theme.textBright = packColour(255, 220, 150);
        theme.background = packColour(20, 17, 13);
        theme.frame = packColour(47, 127, 122);
        theme.frameDim = scaleColour(theme.frame, 45);
    }
};

// Rim rows are known only by their look: pure white or black, one pixel high and nearly
// transparent. The mask drops the alpha byte so that one base colour matches every step of the
// fade, and the limit of 40 keeps stronger black or white fills out.
bool isRim(const PaintOp& op, std::uint32_t base) {
    return op.kind == PaintOp::Fill && (op.colour & 0xffffff) == base && alphaOf(op.colour) < 40 && op.rect.h == 1;
}

TEST(DrawPanel, RimRowsGrowWithHeightUpToSix) {
    struct Case {
        float h;
        int rows;
    };
    for (const Case c : {Case{10, 3}, Case{4, 1}, Case{24, 6}, Case{40, 6}, Case{200, 6}}) {
        Themed t;
        RecordingPainter p;
        p.drawPanel(t.theme, {0, 0, 50, c.h}, kPanel);
        std::vector<int> light, dark;
        for (const PaintOp& op : p.ops) {
            if (isRim(op, 0xffffff)) light.push_back(alphaOf(op.colour));
            if (isRim(op, 0x000000)) dark.push_back(alphaOf(op.colour));
        }
        const std::vector<int> lightAlphas = {26, 22, 18, 14, 10, 6}, darkAlphas = {32, 28, 24, 20, 16, 12};
        // The expected fade is cut to its first rows, so a low panel must start at the same alpha
        // and stop early: height 10 gives 26, 22, 18, not a fade squeezed into three rows.
        EXPECT_EQ(light, std::vector<int>(lightAlphas.begin(), lightAlphas.begin() + c.rows)) << "height " << c.h;
        EXPECT_EQ(dark, std::vector<int>(darkAlphas.begin(), darkAlphas.begin() + c.rows)) << "height " << c.h;
    }
}

TEST(DrawPanel, SpeckleIsAFixedPatternOfThePixelPositions) {
    Themed t;
    const std::uint32_t dark = scaleColour(kPanel, 82), light = scaleColour(kPanel, 118);
    RecordingPainter first, again;
    first.drawPanel(t.theme, {0, 0, 200, 100}, kPanel);
    again.drawPanel(t.theme, {0, 0, 200, 100}, kPanel);
    const auto darks = first.fillsIn(dark), lights = first.fillsIn(light);
    ASSERT_EQ(darks.size(), 55u);
    ASSERT_EQ(lights.size(), 17u);
    // Dark specks are single pixels and light ones are two wide. The first three of each pin the
    // actual pattern, which the totals alone would not.
    const RectF firstDarks[] = {{6, 7, 1, 1}, {186, 9, 1, 1}, {156, 11, 1, 1}};
    const RectF firstLights[] = {{129, 3, 2, 1}, {150, 3, 2, 1}, {165, 9, 2, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(darks[i].rect, firstDarks[i]) << "dark " << i;
        EXPECT_EQ(lights[i].rect, firstLights[i]) << "light " << i;
    }
    EXPECT_EQ(again.fillsIn(dark).size(), 55u) << "the same in every frame";

    // The pattern belongs to the pixels, not the panel: a panel moved by (3, 2) shows the same
    // dots where the two overlap.
    RecordingPainter moved;
    moved.drawPanel(t.theme, {3, 2, 200, 100}, kPanel);
    auto overlapping = [](const std::vector<PaintOp>& ops) {
        std::vector<std::pair<float, float>> at;
        for (const PaintOp& op : ops) {
            // Compares only an area at least three pixels inside both panels: the moved one starts
            // at (3, 2), hence 6 and 5, and the first ends at (200, 100), hence 195 and 95. Specks
            // near an edge may exist in just one of them.
            if (op.rect.x >= 6 && op.rect.x <= 195 && op.rect.y >= 5 && op.rect.y <= 95) at.emplace_back(op.rect.x, op.rect.y);
        }
        return at;
    };
    EXPECT_EQ(overlapping(moved.fillsIn(dark)), overlapping(darks));
    EXPECT_EQ(overlapping(moved.fillsIn(light)), overlapping(lights));
    // Guards the two comparisons above, which would also pass on empty lists.
    EXPECT_GT(overlapping(darks).size(), 40u);
}

TEST(DrawPanel, SmallPanelsLoseSpeckleAndRivets) {
    Themed t;
    // Each rivet is counted by one fill in this colour, so it has to match the painter's value
    // exactly.
    const std::uint32_t rivetRim = 0xff182028;
    struct Case {
        const char* what;
        RectF r;
        bool speckle;
        std::size_t rivets;
    };
    const Case cases[] = {
        {"lower than 7", {0, 0, 300, 6}, false, 0},
        {"narrower than 7", {0, 0, 6, 300}, false, 0},
        {"just below rivet size", {0, 0, 119, 60}, true, 0},
        {"rivet size gets four", {0, 0, 120, 60}, true, 4},
    };
    for (const Case& c : cases) {
        RecordingPainter p;
        p.drawPanel(t.theme, c.r, kPanel);
        const auto specks = p.fillsIn(scaleColour(kPanel, 82)).size() + p.fillsIn(scaleColour(kPanel, 118)).size();
        EXPECT_EQ(specks > 0, c.speckle) << c.what;
        EXPECT_EQ(p.fillsIn(rivetRim).size(), c.rivets) << c.what;
    }
    RecordingPainter p;
    p.drawPanel(t.theme, {10, 20, 120, 60}, kPanel);
    const auto rivets = p.fillsIn(rivetRim);
    ASSERT_EQ(rivets.size(), 4u);
    EXPECT_EQ(rivets[0].rect, (RectF{14, 24, 4, 4}));
    // The last rivet mirrors the first: the panel ends at (130, 80), and 4 pixels of margin plus 4
    // of rivet give (122, 72).
    EXPECT_EQ(rivets[3].rect, (RectF{122, 72, 4, 4}));
}

TEST(DrawPanel, HalfPixelDetailOnlyOnA2xCanvas) {
    Themed t;
    // Counts fills that are thinner than one canvas pixel or start between two. Coordinates stay
    // in canvas pixels at both scales, so on a 2x canvas a size of 0.5 is one texture pixel.
    auto halfPixelFills = [](const RecordingPainter& p) {
        return std::count_if(p.ops.begin(), p.ops.end(), [](const PaintOp& op) {
            return op.kind == PaintOp::Fill && (op.rect.w < 1 || op.rect.h < 1 || op.rect.x != std::floor(op.rect.x) ||
                                                op.rect.y != std::floor(op.rect.y));
        });
    };
    RecordingPainter at1(1), at2(2);
    at1.drawPanel(t.theme, {0, 0, 200, 100}, kPanel);
    at2.drawPanel(t.theme, {0, 0, 200, 100}, kPanel);
    EXPECT_EQ(halfPixelFills(at1), 0);
    // Two bevel lines and four fills on each of four rivets make 18; only a count above that shows
    // the fine speckle was drawn too.
    EXPECT_GT(halfPixelFills(at2), 2 + 4 * 4) << "bevel lines, rivet detail and fine speckle";
    EXPECT_EQ(at2.fillsIn(scaleColour(t.theme.frame, 120)).front().rect, (RectF{2, 2, 196, 0.5f}));
}

TEST(DrawButton, HoversInsideOnlyAndReportsClicks) {
    Themed t;
    const RectF r{232, 304, 92, 24};
    struct Case {
        const char* what;
        PointerState pointer;
        bool hovered, result;
    };
    // The button spans x 232 to 324 and y 304 to 328. Left and top edges belong to it, right and
    // bottom do not, so neighbouring buttons never both react; a click on an outer edge is not
    // reported.
    const Case cases[] = {
        {"before any mouse event", {}, false, false},
        {"just inside the right edge", {323.9f, 310, false, 0}, true, false},
        {"on the right edge", {324, 310, true, 0}, false, false},
        {"on the bottom edge", {240, 328, true, 0}, false, false},
        {"hovered without a click", {240, 304, false, 0}, true, false},
        {"clicked", {240, 310, true, 0}, true, true},
    };
    for (const Case& c : cases) {
        RecordingPainter p;
        EXPECT_EQ(p.drawButton(t.theme, r, "OK", c.pointer), c.result) << c.what;
        // Relies on the button's body being its first operation.
        EXPECT_EQ(p.ops.front().colour, c.hovered ? scaleColour(t.theme.frame, 75) : t.theme.background) << c.what;
        EXPECT_EQ(p.fillsIn(0x5a000000).size(), c.hovered ? 0u : 1u) << c.what << ": shadow under an idle button";
        const auto texts = p.texts();
        ASSERT_EQ(texts.size(), 2u) << c.what;
        // "OK" is 12 wide: centred at (232 + 40, 304 + 4), its shadow one pixel down and right.
        const float down = c.result ? 1.0f : 0.0f;
        EXPECT_EQ(texts[0].rect, (RectF{273, 309 + down, 0, 0})) << c.what;
        EXPECT_EQ(texts[0].colour, 0x6e000000u) << c.what;
        EXPECT_EQ(texts[1].rect, (RectF{272, 308 + down, 0, 0})) << c.what;
        EXPECT_EQ(texts[1].colour, c.hovered ? t.theme.textBright : t.theme.text) << c.what;
    }
    RecordingPainter p;
    HudTheme fontless = t.theme;
    fontless.font = nullptr;
    // Without a font the label is skipped, but the click must still be reported.
    EXPECT_TRUE(p.drawButton(fontless, r, "OK", {240, 310, true, 0}));
    EXPECT_TRUE(p.texts().empty());
}

TEST(DrawPip, BodyHighlightHaloAndHalfPixelShading) {
    const std::uint32_t lit = packColour(95, 211, 224), unlit = packColour(40, 40, 40);
    RecordingPainter unlitAt1(1);
    unlitAt1.drawPip(10, 10, false, lit, unlit);
    ASSERT_EQ(unlitAt1.ops.size(), 3u);
    EXPECT_EQ(unlitAt1.ops[2].colour, scaleColour(unlit, 140));

    RecordingPainter litAt2(2);
    litAt2.drawPip(10, 10, true, lit, unlit);
    // Compared with the unlit pip at 1x, four operations are added: two ahead of the highlight,
    // which moves from index 2 to 4, and two after it, the last being the half-pixel glint.
    ASSERT_EQ(litAt2.ops.size(), 7u);
    EXPECT_EQ(litAt2.ops[0].colour, withAlpha(lit, 70)) << "halo";
    EXPECT_EQ(litAt2.ops[4].colour, 0xffdcfaffu) << "highlight";
    EXPECT_EQ(litAt2.ops[6].rect, (RectF{14, 13.5f, 0.5f, 0.5f})) << "glint";
}

TEST(DrawFramedBoxAndStripes, DrawTheirFillsInOrder) {
    Themed t;
    RecordingPainter box;
    box.drawFramedBox(t.theme, {10, 10, 20, 8}, kPanel);
    ASSERT_EQ(box.ops.size(), 4u);
    // The frame reaches one pixel beyond the box on every side, so 20 by 8 at (10, 10) becomes 22
    // by 10 at (9, 9). The last fill is the row right below it, at 9 + 10 = 19.
    EXPECT_EQ(box.ops[0].rect, (RectF{9, 9, 22, 10}));
    EXPECT_EQ(box.ops[3].rect, (RectF{9, 19, 22, 1}));

    RecordingPainter stripes;
    stripes.drawStripedRect({0, 0, 10, 5}, packColour(200, 100, 50, 255));
    // Rows 0, 2, 4 tinted at alpha 10; rows 1 and 3 dark; nothing below the rectangle.
    ASSERT_EQ(stripes.ops.size(), 5u);
    EXPECT_EQ(stripes.ops[0].colour, packColour(200, 100, 50, 10));
    EXPECT_EQ(stripes.ops[3].colour, 0x54000000u);
    EXPECT_EQ(stripes.ops[4].rect, (RectF{0, 4, 10, 1}));
}

// Differs from the speckle of drawPanel, which stays with the pixels in both directions: here a
// rectangle 50 further right draws the same dots 50 further right, while one row down gives
// another number of them.
TEST(DrawSpeckle, ColumnsRelativeRowsAbsolute) {
    RecordingPainter a, b, c;
    a.drawSpeckle({0, 0, 300, 90}, kPanel);
    b.drawSpeckle({50, 0, 300, 90}, kPanel);
    c.drawSpeckle({0, 1, 300, 90}, kPanel);
    ASSERT_FALSE(a.ops.empty());
    ASSERT_EQ(a.ops.size(), b.ops.size()) << "moving sideways moves the pattern with the rectangle";
    EXPECT_EQ(b.ops[0].rect.x, a.ops[0].rect.x + 50);
    EXPECT_NE(a.ops.size(), c.ops.size()) << "moving down samples other rows";
}

}  // namespace
}  // namespace bw
