// The dash widgets through the recording painter: rivet, bezel, log panel, lamp tab and gauge,
// with the line height and meter rules they stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/hud/dash_widgets.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

// Three different answers come from one helper: 16 when there is no font, the font's own line
// height when that is positive, and 1 for a height of 0 or -4. The floor matters to callers that
// divide by the height or step rows by it.
TEST(DashWidgets, LineHeightIsTheFontsAndNeverBelowOne) {
    const struct {
        bool font;
        int lineHeight;
        float want;
    } cases[] = {{false, 0, 16}, {true, 16, 16}, {true, 9, 9}, {true, 0, 1}, {true, -4, 1}};
    for (const auto& c : cases) {
        test::HudRun run;
        run.font.regular.lineHeight = c.lineHeight;
        // The case without a font also has a line height of 0, which would give 1 if it were read,
        // so the expected 16 can only be the fallback.
        if (!c.font) run.noFont();
        EXPECT_EQ(hudLineHeight(run.theme), c.want) << c.font << " " << c.lineHeight;
    }
}

// A max below 1 counts as 1 and the quotient is held within 0 to 1. So 1 of 0 gives 1, 15 of 10
// gives 1, and -1 of -7 gives 0, where a plain division would give a positive seventh.
TEST(DashWidgets, MeterFractionDividesByOneBelowTwoAndClamps) {
    const struct {
        std::int32_t value, max;
        float want;
        bool low;
    } cases[] = {
        {1, 0, 1, false}, {1, 1, 1, false}, {0, 1, 0, true}, {-5, 10, 0, true},
        {3, 10, 0.3f, false}, {2, 10, 0.2f, true}, {15, 10, 1, false}, {-1, -7, 0, true},
    };
    for (const auto& c : cases) {
        const float f = meterFraction(c.value, c.max);
        EXPECT_FLOAT_EQ(f, c.want) << c.value << "/" << c.max;
        // Low is judged from the computed fraction, not from the table's. The bound itself is not
        // low: 3 of 10 stays normal while 2 of 10 is low.
        EXPECT_EQ(isLowFraction(f), c.low) << c.value << "/" << c.max;
    }
}

// Rectangles are half open, so two that share an edge never both react to one point. Here x runs
// from 10 up to but not including 40, and y from 20 up to but not including 25.
TEST(DashWidgets, HoverIncludesTheLeftAndTopEdgesOnly) {
    const RectF r{10, 20, 30, 5};
    const struct {
        float x, y;
        bool hovered;
    } cases[] = {{10, 20, true}, {39.9f, 24.9f, true}, {40, 22, false}, {20, 25, false}, {9.9f, 22, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isHovered(r, {c.x, c.y, false}), c.hovered) << c.x << "," << c.y;
        // A click is a hover with the button pressed, so it must agree with the hover result at
        // each point; without the press even a point inside gives none.
        EXPECT_EQ(isClicked(r, {c.x, c.y, true}), c.hovered) << c.x << "," << c.y;
        EXPECT_FALSE(isClicked(r, {c.x, c.y, false}));
    }
}

// Both scales draw at the same point (50, 60), and the rivet reaches one unit up and left of it.
// At scale 2 a size of 0.5 is one device pixel, which allows detail that scale 1 can't show.
TEST(DashWidgets, RivetIsFinerAtPixelScaleTwo) {
    test::RecordingPainter one(1), two(2);
    drawRivet(one, 50, 60);
    drawRivet(two, 50, 60);
    // Keeps the order of drawing, which is part of the look: the squares share a corner, so each
    // later one covers part of those before it.
    const auto fills = [](const test::RecordingPainter& p) {
        std::vector<std::pair<RectF, std::uint32_t>> out;
        for (const PaintOp& op : p.ops) out.push_back({op.rect, op.colour});
        return out;
    };
    using Fills = std::vector<std::pair<RectF, std::uint32_t>>;
    EXPECT_EQ(fills(one), (Fills{{{49, 59, 3, 3}, 0xFF1E2C3A}, {{49, 59, 2, 2}, 0xFF578DB0}, {{49, 59, 1, 1}, 0xFFA0D6EE}}));
    // The corner half pixel is painted back to the dark outline colour, the highlight moves half a
    // unit inward, and a shade goes on the last half pixel of the 2x2 square, at 49 + 1.5 = 50.5.
    EXPECT_EQ(fills(two), (Fills{{{49, 59, 3, 3}, 0xFF1E2C3A},
                                 {{49, 59, 2, 2}, 0xFF578DB0},
                                 {{49, 59, 0.5f, 0.5f}, 0xFF1E2C3A},
                                 {{49.5f, 59.5f, 0.5f, 0.5f}, 0xFFBEE8FA},
                                 {{50.5f, 60.5f, 0.5f, 0.5f}, 0xFF3A5E78}}));
}

// The rectangle passed in is the inside. The bezel grows it by 3 on each side, so 20x10 at (100,
// 50) becomes 26x16 at (97, 47). The first fill covers the inside too, so whatever belongs there
// has to be drawn after the bezel.
TEST(DashWidgets, BezelIsAThreePixelRimInShadesOfTheFrame) {
    test::HudRun run;
    drawBezel(run.painter, run.theme, {100, 50, 20, 10});
    const std::uint32_t frame = run.theme.frame;
    // The order decides the corners: the left line is drawn over the top one and the right line
    // over the bottom one. The last row is 47 + 16 - 1 = 62 and the last column 97 + 26 - 1 = 122.
    std::vector<PaintOp> want = {
        {PaintOp::Fill, {97, 47, 26, 16}, scaleColour(frame, 82), {}},
        {PaintOp::Fill, {97, 47, 26, 1}, scaleColour(frame, 150), {}},
        {PaintOp::Fill, {97, 47, 1, 16}, scaleColour(frame, 130), {}},
        {PaintOp::Fill, {97, 62, 26, 1}, scaleColour(frame, 50), {}},
        {PaintOp::Fill, {122, 47, 1, 16}, scaleColour(frame, 55), {}},
    };
    // Stops here on a wrong count, because the loop below indexes both lists by the length of the
    // expected one.
    ASSERT_EQ(run.painter.ops.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(run.painter.ops[i].rect, want[i].rect) << i;
        EXPECT_EQ(run.painter.ops[i].colour, want[i].colour) << i;
    }
}

// The texts drawn as (x, y, text, colour).
struct Drawn {
    float x, y;
    std::string text;
    std::uint32_t colour;
    bool operator==(const Drawn&) const = default;
};
// Texts stay in drawing order, so a shadow comes before the text it lies under.
std::vector<Drawn> drawnTexts(const test::RecordingPainter& p) {
    std::vector<Drawn> out;
    for (const PaintOp& op : p.texts()) out.push_back({op.rect.x, op.rect.y, op.text, op.colour});
    return out;
}

// The four pieces are FIRST, SECOND LINE, THAT WRAPS OVER and TWO. Adding THAT to the second would
// make 16 characters, 96 pixels, over the 92 allowed. Rows are placed from the bottom: 309 + 42 -
// 2 - 16 = 333, then 317; the next, 301, would start above the panel.
TEST(DashWidgets, LogPanelShowsTheNewestWrappedPiecesOnItsBottom) {
    // 100 wide: pieces wrap at 92 pixels (15 characters). Four pieces, room for two rows of 16.
    test::HudRun run;
    const std::vector<std::string> log = {"FIRST", "SECOND LINE THAT WRAPS OVER TWO"};
    drawLogPanel(run.painter, run.theme, {8, 309, 100, 42}, log);

    const std::uint32_t dim = run.theme.textDim, text = run.theme.text;
    // Each row is drawn twice, first as a faint shadow one pixel to the right. Only the very last
    // piece has the full text colour; the piece above it is dim although it belongs to the same
    // log entry.
    EXPECT_EQ(drawnTexts(run.painter), (std::vector<Drawn>{{13, 317, "THAT WRAPS OVER", withAlpha(dim, 60)},
                                                           {12, 317, "THAT WRAPS OVER", dim},
                                                           {13, 333, "TWO", withAlpha(text, 60)},
                                                           {12, 333, "TWO", text}}));
    // Only the rows shown get the translucent backing, from two pixels above the first.
    EXPECT_EQ(run.fillsIn(withAlpha(run.theme.background, 200)), (std::vector<RectF>{{8, 315, 100, 36}}));
}

TEST(DashWidgets, LogPanelWithFewLinesOrRowsOrNoFont) {
    {
        test::HudRun run;
        const std::vector<std::string> log = {"ONLY"};
        drawLogPanel(run.painter, run.theme, {8, 309, 100, 42}, log);
        // The shadow is drawn first, so the last text recorded is the readable one. A single line
        // still sits on the bottom row, and the backing shrinks to 16 + 4 = 20 high.
        EXPECT_EQ(drawnTexts(run.painter).back(), (Drawn{12, 333, "ONLY", run.theme.text}));
        EXPECT_EQ(run.fillsIn(withAlpha(run.theme.background, 200)), (std::vector<RectF>{{8, 331, 100, 20}}));
    }
    {
        // A font whose line height is 0 counts as 1: every row fits, one pixel apart.
        test::HudRun run;
        run.font.regular.lineHeight = 0;
        const std::vector<std::string> log = {"A", "B", "C"};
        drawLogPanel(run.painter, run.theme, {8, 309, 100, 42}, log);
        const std::vector<Drawn> drawn = drawnTexts(run.painter);
        // Three pieces with a shadow each make six texts, so the odd indexes hold the readable
        // ones. The last row is at 309 + 42 - 2 - 1 = 348 and the first two pixels higher.
        ASSERT_EQ(drawn.size(), 6u);
        EXPECT_EQ(drawn[1], (Drawn{12, 346, "A", run.theme.textDim}));
        EXPECT_EQ(drawn[5], (Drawn{12, 348, "C", run.theme.text}));
    }
    // Either lack, an empty log or no font, leaves the panel with nothing drawn at all, not even
    // the backing.
    for (bool font : {false, true}) {
        test::HudRun run;
        if (!font) run.noFont();
        const std::vector<std::string> log = font ? std::vector<std::string>{} : std::vector<std::string>{"LINE"};
        drawLogPanel(run.painter, run.theme, {8, 309, 100, 42}, log);
        EXPECT_TRUE(run.painter.ops.empty()) << "font " << font;
    }
}

// The three lamp discs' first points and colours: radius and centre show in the first point.
struct Lamp {
    // The first point lies level with the centre, one radius to its right, so a wrong radius or
    // centre moves it.
    PointF first;
    std::uint32_t colour;
    bool operator==(const Lamp&) const = default;
};
// Takes every polygon in the run for a lamp disc, so it suits only runs that draw nothing but a
// lamp tab.
std::vector<Lamp> lamps(const test::HudRun& run) {
    std::vector<Lamp> out;
    for (const PaintOp& op : run.of(PaintOp::Polygon)) {
        EXPECT_EQ(op.points.size(), 16u);
        out.push_back({op.points.front(), op.colour});
    }
    return out;
}

// Hovering and being active both light the lamp and brighten the label, but only hovering raises
// the body from 115 to 150 percent. Disabled overrides both, so an active tab under a pressed
// mouse stays dark and reports no click.
TEST(DashWidgets, LampTabLooksAndClicks) {
    const RectF tab{560, 308, 36, 20};  // lamp centre (569, 318)
    const struct {
        const char* why;
        bool enabled, active;
        HudMouse mouse;
        std::uint32_t lamp, glint;
        int bodyPercent;
        bool bright, dim, clicked;
    } cases[] = {
        {"idle", true, false, {}, 0xFF202880, 0xFFC8DCFF, 115, false, false, false},
        {"active", true, true, {}, 0xFF2A42E4, 0xFFC8DCFF, 115, true, false, false},
        {"hovered", true, false, {560, 308, false}, 0xFF2A42E4, 0xFFC8DCFF, 150, true, false, false},
        {"clicked", true, false, {595.5f, 327.5f, true}, 0xFF2A42E4, 0xFFC8DCFF, 150, true, false, true},
        {"right edge is outside", true, false, {596, 318, true}, 0xFF202880, 0xFFC8DCFF, 115, false, false, false},
        {"bottom edge is outside", true, false, {570, 328, true}, 0xFF202880, 0xFFC8DCFF, 115, false, false, false},
        {"disabled never hovers or clicks", false, true, {570, 318, true}, 0xFF383C46, 0xFF686E78, 115, false, true, false},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        const bool clicked = drawLampTab(run.painter, run.theme, tab, "INV", c.mouse, c.enabled, c.active);
        EXPECT_EQ(clicked, c.clicked) << c.why;
        EXPECT_TRUE(run.filled(tab, scaleColour(run.theme.background, c.bodyPercent))) << c.why;
        // From the centre at x 569 the radii are 6.5, 5.5 and 4, drawn from the largest down so
        // that each leaves a ring of the one before. Only the innermost takes the state's colour.
        EXPECT_EQ(lamps(run), (std::vector<Lamp>{{{575.5f, 318}, 0xFF181E28}, {{574.5f, 318}, 0xFF578DB0},
                                                 {{573, 318}, c.lamp}}))
            << c.why;
        EXPECT_TRUE(run.filled({567, 316, 2, 1}, c.glint)) << c.why;
        const std::uint32_t label = c.dim ? run.theme.textDim : c.bright ? run.theme.textBright : run.theme.text;
        EXPECT_EQ(drawnTexts(run.painter), (std::vector<Drawn>{{577, 310, "INV", label}})) << c.why;
    }
}

// The label is set to end one pixel inside the right edge, then its start is held between x + 15
// and x + 19. The lower bound wins over the right edge, so a long label starts at 15 however wide
// it is.
TEST(DashWidgets, LampTabLabelStandsRightButWithinItsBand) {
    const struct {
        float width;
        const char* label;
        float wantX;
    } cases[] = {
        {38, "AB", 19},  // 12 wide: right edge would be x + 25, held at x + 19
        {38, "ABCDE", 15},  // 30 wide: x + 7, held at x + 15
        {36, "ABC", 17},  // 18 wide: x + 36 - 1 - 18
    };
    for (const auto& c : cases) {
        test::HudRun run;
        drawLampTab(run.painter, run.theme, {100, 200, c.width, 20}, c.label, {}, true, false);
        EXPECT_EQ(run.text(c.label).rect.x, 100 + c.wantX) << c.label;
    }
    // Without a font only the label goes; the three lamp discs are still drawn.
    test::HudRun run;
    run.noFont();
    drawLampTab(run.painter, run.theme, {100, 200, 38, 20}, "INV", {}, true, false);
    EXPECT_TRUE(run.texts().empty());
    EXPECT_EQ(run.of(PaintOp::Polygon).size(), 3u);
}

// The trough is 40 wide, so 5 of 10 fills 20 pixels and 2 of 10 fills 8. A low gauge swaps the
// caller's colour for worldTag.
TEST(DashWidgets, GaugeFillsItsTroughByTheFraction) {
    const std::uint32_t brass = 0xFF4A92B8;
    const struct {
        const char* why;
        std::int32_t value, max;
        bool show;
        std::vector<RectF> fills;  // in the fill colour or, when low, in worldTag
        bool low, ticks;
    } cases[] = {
        {"half", 5, 10, true, {{134, 203, 20, 6}}, false, true},
        {"low", 2, 10, true, {{134, 203, 8, 6}}, true, true},
        {"max 0 divides by 1", 1, 0, true, {{134, 203, 40, 6}}, false, true},
        {"negative fills nothing", -5, 10, true, {}, true, true},
        {"hidden: label and trough only", 5, 10, false, {}, false, false},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        std::uint32_t fill = brass;
        const GaugeContext gauge{run.painter, run.theme, fill};
        gauge.drawGauge(100, 200, "HULL", c.value, c.max, c.show);
        EXPECT_EQ(run.text("HULL").rect, (RectF{100, 198, 0, 0})) << c.why;
        EXPECT_EQ(run.text("HULL").colour, run.theme.textDim) << c.why;
        EXPECT_EQ(run.fillsIn(scaleColour(run.theme.background, 60)), (std::vector<RectF>{{134, 203, 40, 6}})) << c.why;
        EXPECT_EQ(run.fillsIn(c.low ? run.theme.worldTag : brass), c.fills) << c.why;
        // The ticks stand at the quarters of the trough, 10, 20 and 30 pixels in, and are drawn
        // even when the fill is empty.
        const std::vector<RectF> ticks = {{144, 203, 1, 6}, {154, 203, 1, 6}, {164, 203, 1, 6}};
        EXPECT_EQ(run.fillsIn(scaleColour(run.theme.background, 40)), c.ticks ? ticks : std::vector<RectF>{}) << c.why;
    }
}

// The context refers to the caller's colour instead of copying it, so one context serves gauges of
// different colours. The variable must therefore outlive the context.
TEST(DashWidgets, GaugeReadsItsFillColourWhenDrawn) {
    test::HudRun run;
    std::uint32_t fill = 0xFF111111;
    const GaugeContext gauge{run.painter, run.theme, fill};
    gauge.drawGauge(0, 0, "A", 1, 1, true);
    fill = 0xFF222222;
    gauge.drawGauge(0, 20, "B", 1, 1, true);
    EXPECT_EQ(run.fillsIn(0xFF111111).size(), 1u);
    EXPECT_EQ(run.fillsIn(0xFF222222).size(), 1u);
}

}  // namespace
}  // namespace bw
