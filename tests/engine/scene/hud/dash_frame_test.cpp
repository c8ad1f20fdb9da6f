// The blocks every dash shares, through the recording painter: their geometry, their clicks and
// the edges of their hover rectangles. The plate's top is 302 on a 640x360 target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/hud/dash_frame.hpp"
#include "tests/engine/scene/hud/dash_probes.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::atlasWith;
using test::PaintOp;

// The plate is 58 pixels tall and sits on the bottom of the target, so 360 - 58 = 302. Expected
// positions below are written as offsets from it, which keeps them in the same terms as the
// drawing code's style values.
constexpr float kTop = 302;
// The whole default target, given to pipsIn as the area to look in, so a pip drawn in the wrong
// place still counts and fails the comparison.
constexpr RectF kCanvas{0, 0, 640, 360};

// A target of another size shows that the top is derived from the height, 480 - 58 = 422, and is
// not fixed at 302.
TEST(DashFrame, PlateGeometryFollowsTheTarget) {
    test::HudRun run(800, 480);
    // A font reporting a line height of 0 must come out as 1. This has to be set before the frame
    // is built, since the expectation reads the frame's own lineHeight.
    run.font.regular.lineHeight = 0;
    const DashFrame f(run.painter, run.theme, run.state, run.mouse);
    EXPECT_EQ(f.width, 800);
    EXPECT_EQ(f.height, 480);
    EXPECT_EQ(f.top, 422);
    EXPECT_EQ(f.lineHeight, 1);
}

// The order is part of the contract: plate first, then speckle, tab, the caller's extras, and the
// two edge rows last so that they lie over whatever came before.
TEST(DashFrame, DrawnBackdropPaintsPlateTabExtrasThenEdgeRows) {
    test::HudRun run;
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    // Holds the number of operations recorded when the callback starts, so ops[extrasAt - 1] is
    // the last thing painted before the extras and ops[extrasAt] is the fill made inside the
    // callback.
    std::size_t extrasAt = 0;
    drawBackdrop(f, {378, 8, 502, 14}, [&] {
        extrasAt = run.painter.ops.size();
        f.fill(386, kTop - 14, 108, 1, 0xFF010203);
    });

    const std::vector<PaintOp>& ops = run.painter.ops;
    const std::uint32_t frame = run.theme.frame;
    // Plate, tab polygon, the one extra fill and two edge rows make five at the least. Stopping
    // here keeps the indexing from both ends of the list within bounds.
    ASSERT_GE(ops.size(), 5u);
    EXPECT_EQ(ops.front().rect, (RectF{0, kTop, 640, 58}));
    EXPECT_EQ(ops.front().colour, frame);
    const std::vector<PaintOp> polygons = run.of(PaintOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The four numbers passed in are left foot, slant, right foot and height. The top corners come
    // from moving each foot inwards by the slant: 378 + 8 = 386 and 502 - 8 = 494, at 14 above the
    // plate's top. The feet reach one pixel into the plate.
    EXPECT_EQ(polygons[0].points, (std::vector<PointF>{{378, kTop + 1}, {386, kTop - 14}, {494, kTop - 14}, {502, kTop + 1}}));
    EXPECT_EQ(ops[extrasAt - 1].kind, PaintOp::Polygon) << "the tab extras follow the tab";
    EXPECT_EQ(ops[ops.size() - 2].rect, (RectF{0, kTop, 640, 1}));
    EXPECT_EQ(ops[ops.size() - 2].colour, scaleColour(frame, 140));
    EXPECT_EQ(ops.back().rect, (RectF{0, kTop + 53, 640, 5}));
    EXPECT_EQ(ops.back().colour, scaleColour(frame, 70));
    // The speckle stays inside (0, top + 3, W, 49).
    for (std::size_t i = 1; i + 1 < extrasAt; ++i) {
        // The loop bounds already leave out the plate at index 0 and the tab at extrasAt - 1. What
        // remains is the speckle, whose fills must start in the 49 rows from top + 3 up to, but
        // not including, top + 52.
        if (ops[i].kind != PaintOp::Fill) continue;
        EXPECT_GE(ops[i].rect.y, kTop + 3);
        EXPECT_LT(ops[i].rect.y, kTop + 52);
    }
}

// Art is used when three things hold together: an atlas is set, a name is given and the atlas has
// that name. Each failing row breaks one of them and must fall back to the drawn backdrop.
TEST(DashFrame, FrameArtReplacesTheDrawnBackdropOnlyWhenTheAtlasHoldsIt) {
    const SpriteAtlas atlas = test::atlasWith({"dash.art"});
    const struct {
        const char* why;
        const SpriteAtlas* atlas;
        const char* art;
        bool drawn;
    } cases[] = {
        {"held", &atlas, "dash.art", true},
        {"missing from the atlas", &atlas, "dash.other", false},
        {"no atlas", nullptr, "dash.art", false},
        {"no art", &atlas, "", false},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.atlas = c.atlas;
        run.state.frameArt = c.art;
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        bool extras = false;
        drawBackdrop(f, {378, 8, 502, 14}, [&] { extras = true; });
        const std::vector<PaintOp> sprites = run.of(PaintOp::Sprite);
        if (c.drawn) {
            // One operation in total means the art stands in for the plate, speckle, tab and edge
            // rows alike; none of them is painted underneath it.
            ASSERT_EQ(run.painter.ops.size(), 1u) << c.why;
            EXPECT_EQ(sprites[0].text, "dash.art");
            // The art starts 15 pixels above the plate, at y = 287, because it also covers the
            // raised tab. The recorder stores sprites with zero width and height, so this checks
            // the position alone.
            EXPECT_EQ(sprites[0].rect, (RectF{0, kTop - 15, 0, 0}));
            EXPECT_EQ(sprites[0].alpha, 255);
            EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
        } else {
            EXPECT_TRUE(sprites.empty()) << c.why;
            EXPECT_EQ(run.of(PaintOp::Polygon).size(), 1u) << c.why;
        }
        // The extras belong to the drawn tab, so the callback must not run when art is used. A
        // dash can't rely on it for anything that has to happen on each draw.
        EXPECT_EQ(extras, !c.drawn) << c.why;
    }
}

// Keeps a style beside the recorded run so that a test can adjust state, mouse and style first and
// then call draw once. The frame is built inside draw, after those changes.
struct ToolBoxRun : test::HudRun {
    // Reads the base class's theme, which is already constructed at this point because bases are
    // initialised before members.
    ToolBoxStyle style = ToolBoxStyle::themed(theme);
    HudClicks draw() {
        DashFrame f(painter, theme, state, mouse);
        drawToolBox(f, style);
        return f.clicks;
    }
};

// The rectangle is half open: x from 8 up to 128 and y from top + 7 up to top + 49. So 127.9 is
// inside while 128 is not, and the same goes for 48.9 against 49.
TEST(DashFrame, ToolBoxFaceLightsAndClicksInsideItsRectangle) {
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{8, kTop + 7, true}, {127.9f, kTop + 48.9f, true}, {128, kTop + 20, false}, {60, kTop + 49, false},
                 {7.9f, kTop + 20, false}};
    for (const auto& c : cases) {
        for (bool pressed : {false, true}) {
            ToolBoxRun run;
            run.pointAt(c.x, c.y, pressed);
            const HudClicks clicks = run.draw();
            // Comparing the whole struct also catches a click reported for some other block.
            // Hovering without a press must leave every field at its default.
            EXPECT_EQ(clicks, (HudClicks{.toolBox = c.inside && pressed})) << c.x << "," << c.y;
            // The face depends on the pointer's position alone, so it is expected in the lit
            // colour both with and without the button down.
            const std::uint32_t face = c.inside ? run.style.faceHovered : run.style.face;
            EXPECT_TRUE(run.filled({8, kTop + 7, 120, 42}, face)) << c.x << "," << c.y;
        }
    }
}

TEST(DashFrame, ToolBoxSlotIconNameAndApLine) {
    const SpriteAtlas atlas = test::atlasWith({"tool.knife"});
    {
        ToolBoxRun run;
        run.state.atlas = &atlas;
        run.state.toolSprite = "tool.knife";
        run.state.toolName = "KNIFE";
        run.state.toolAp = 4;
        run.state.toolRange = 1;
        std::vector<std::string> order;
        // Both hooks write down how many operations exist when they run, which pins their place
        // between the box's own layers. Decorations come after the face but before the slot, so
        // the slot paints over them; slot extras come before the icon, so the icon paints over
        // those.
        run.style.decorations = [&] { order.push_back("decorations after op " + std::to_string(run.painter.ops.size())); };
        run.style.slotExtras = [&] { order.push_back("slot extras after op " + std::to_string(run.painter.ops.size())); };
        run.draw();
        EXPECT_TRUE(run.fillsIn(run.theme.checkTag).empty()) << "no aimed frame";
        const std::vector<RectF> slot = run.fillsIn(run.style.slot);
        ASSERT_EQ(slot, (std::vector<RectF>{{11, kTop + 10, 22, 22}}));
        // Bezel (5 fills) and face (4 fills), decorations; slot; slot extras; the icon.
        EXPECT_EQ(order, (std::vector<std::string>{"decorations after op 9", "slot extras after op 10"}));
        const std::vector<PaintOp> sprites = run.of(PaintOp::Sprite);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].rect, (RectF{12 + 3, kTop + 14 + 5, 0, 0}));
        EXPECT_EQ(run.text("KNIFE").rect, (RectF{36, kTop + 6, 0, 0}));
        EXPECT_EQ(run.text("KNIFE").colour, run.theme.textBright);
        // The second line sits one line height of 16 below the top plus the style's apLine offset,
        // here 3. It does not follow from the name's y.
        EXPECT_EQ(run.text("AP 4 RNG 1").rect, (RectF{36, kTop + 16 + 3, 0, 0}));
        EXPECT_EQ(run.text("AP 4 RNG 1").colour, run.theme.text);
    }
    {
        ToolBoxRun run;
        // Aiming changes two things at once: a frame appears around the slot, and the second line
        // shows aimedAp in the tag colour in place of the usual cost and range.
        run.state.aimed = true;
        run.state.aimedAp = 6;
        run.state.toolSprite = "tool.knife";  // no atlas: no icon
        run.state.toolName = "SCATTERGUN MK II";  // 96 wide
        run.draw();
        // The frame is the slot's rectangle grown by one pixel on each side: {11, top + 10, 22,
        // 22} becomes {10, top + 9, 24, 24}.
        EXPECT_EQ(run.fillsIn(run.theme.checkTag).front(), (RectF{10, kTop + 9, 24, 24}));
        EXPECT_TRUE(run.of(PaintOp::Sprite).empty());
        // Characters in the fixture's font are 6 wide, so 16 of them take 96 and 15 take 90. The
        // default width admits 90 but not 96, so one letter is dropped, and without the ellipsis
        // option no mark shows the cut.
        EXPECT_EQ(run.texts(), (std::vector<std::string>{"SCATTERGUN MK I", "AIMED AP 6"}));
        EXPECT_EQ(run.text("AIMED AP 6").colour, run.theme.checkTag);
    }
}

// Style positions are relative to the plate's top, so moving the slot, frame, name and second line
// is a matter of changing these numbers. Slot and aimed frame are set separately and must be moved
// together to stay concentric.
TEST(DashFrame, ToolBoxPlacementAndNameFittingFollowTheStyle) {
    ToolBoxRun run;
    run.state.toolName = "SCATTERGUN MK II";
    run.state.aimed = true;
    run.style.ellipsis = true;
    // The two dots count towards the width. "SCATTERGUN M.." is 14 characters, 84 wide, and fits
    // in 88; one more letter would make it 90.
    run.style.fitWidth = 88;
    run.style.aimedFrame = {10, 12, 24, 24};
    run.style.slotRect = {11, 13, 22, 22};
    run.style.name = {36, 9};
    run.style.apLine = 6;
    run.draw();
    EXPECT_EQ(run.fillsIn(run.theme.checkTag).front(), (RectF{10, kTop + 12, 24, 24}));
    EXPECT_EQ(run.fillsIn(run.style.slot), (std::vector<RectF>{{11, kTop + 13, 22, 22}}));
    EXPECT_EQ(run.text("SCATTERGUN M..").rect, (RectF{36, kTop + 9, 0, 0}));
    EXPECT_EQ(run.text("AIMED AP 0").rect, (RectF{36, kTop + 16 + 6, 0, 0}));
}

// A missing font suppresses the texts only. The box and its slot are still painted, so the dash
// keeps its shape.
TEST(DashFrame, ToolBoxWithoutAFontDrawsNoTexts) {
    ToolBoxRun run;
    run.noFont();
    run.state.toolName = "KNIFE";
    run.draw();
    EXPECT_TRUE(run.texts().empty());
    EXPECT_EQ(run.fillsIn(run.style.slot).size(), 1u);
}

// The rows follow the order of precedence. A hit chance of 0 or more wins over everything, even
// outside a fight; then a fight shows whose turn it is; otherwise the fallback is called. A
// negative chance means there is none, which is why 0 still has to print "0%".
TEST(DashFrame, ToolStatusTakesTheFirstLineThatApplies) {
    const struct {
        const char* why;
        std::int32_t hitChance;
        bool inCombat, myTurn;
        const char* text;  // empty: the fallback
        std::uint32_t colour;
    } cases[] = {
        {"hit chance, also outside a fight", 45, false, false, "45% RAIDER", 1},
        {"hit chance of 0", 0, true, true, "0% RAIDER", 1},
        {"my turn", -1, true, true, "YOUR TURN", 2},
        {"another's turn", -1, true, false, "WAIT...", 3},
        {"no fight", -1, false, true, "", 0},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.hitChance = c.hitChance;
        run.state.targetName = "RAIDER";
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        ToolStatusStyle style;
        style.at = {11, 2 * 16};
        // The colours 1, 2 and 3 are mere markers, distinct from one another, so a line drawn in
        // the wrong branch's colour can't pass unnoticed.
        style.hitColour = 1;
        style.turnColour = 2;
        style.waitColour = 3;
        std::vector<PointF> fallbacks;
        // The fallback receives the position already converted to the target's coordinates, (11,
        // 334) for the offset {11, 32}. A callback must not add the plate's top again.
        style.fallback = [&](float x, float y) { fallbacks.push_back({x, y}); };
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        drawToolStatus(f, style);
        if (*c.text) {
            EXPECT_EQ(run.text(c.text).rect, (RectF{11, kTop + 32, 0, 0})) << c.why;
            EXPECT_EQ(run.text(c.text).colour, c.colour) << c.why;
            EXPECT_TRUE(fallbacks.empty()) << c.why;
        } else {
            EXPECT_TRUE(run.texts().empty()) << c.why;
            EXPECT_EQ(fallbacks, (std::vector<PointF>{{11, kTop + 32}})) << c.why;
        }
    }
}

TEST(DashFrame, ToolStatusTurnWordAndNoFont) {
    test::HudRun run;
    run.state.inCombat = run.state.myTurn = true;
    ToolStatusStyle style = ToolStatusStyle::themed(run.theme);
    // The word for the player's turn can be replaced per dash; the hit chance still comes first.
    style.turnWord = "YOUR ROUND";
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    drawToolStatus(f, style);
    EXPECT_EQ(run.texts(), (std::vector<std::string>{"YOUR ROUND"}));

    test::HudRun bare;
    bare.noFont();
    bool fallback = false;
    style.fallback = [&](float, float) { fallback = true; };
    DashFrame g(bare.painter, bare.theme, bare.state, bare.mouse);
    drawToolStatus(g, style);
    EXPECT_TRUE(bare.painter.ops.empty());
    // Without a font the fallback is not called either, so a dash must not put drawing there that
    // has to appear regardless of the font.
    EXPECT_FALSE(fallback);
}

// All four combinations of log and scanlines are tried, because the well must be complete without
// a log and the scanlines must not depend on one.
TEST(DashFrame, LogWellFaceLogAndScanlines) {
    const std::vector<std::string> log = {"THE PUMP RUNS DRY"};
    for (bool scanlines : {false, true}) {
        for (bool withLog : {false, true}) {
            test::HudRun run;
            if (withLog) run.state.log = &log;
            DashFrame f(run.painter, run.theme, run.state, run.mouse);
            drawLogWell(f, 136, 236, scanlines);
            EXPECT_TRUE(run.filled({136, kTop + 7, 236, 42}, scaleColour(run.theme.background, 80)));
            // The border is a larger rectangle, one pixel out on each side, painted as a fill
            // behind the face.
            EXPECT_TRUE(run.filled({135, kTop + 6, 238, 44}, run.theme.frameDim));
            EXPECT_EQ(run.texts().size(), withLog ? 2u : 0u) << "a null log draws the well empty";
            const std::vector<RectF> light = run.fillsIn(withAlpha(run.theme.text, 10));
            const std::vector<RectF> dark = run.fillsIn(0x54000000);
            if (!scanlines) {
                EXPECT_TRUE(light.empty() && dark.empty());
                continue;
            }
            // Light and dark rows alternate over the 42 rows of the face, giving 21 of each. The
            // first light row is top + 7 and the last dark row is top + 48, the final row inside
            // the face.
            ASSERT_EQ(light.size(), 21u);
            ASSERT_EQ(dark.size(), 21u);
            EXPECT_EQ(light.front(), (RectF{136, kTop + 7, 236, 1}));
            EXPECT_EQ(dark.back(), (RectF{136, kTop + 48, 236, 1}));
        }
    }
    test::HudRun run;
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    // The optional last argument replaces the face colour derived from the theme. The shade along
    // the top row is computed from the colour given, so it follows along.
    drawLogWell(f, 464, 86, false, 0xFF0A0C22u);
    EXPECT_TRUE(run.filled({464, kTop + 7, 86, 42}, 0xFF0A0C22u));
    EXPECT_TRUE(run.filled({464, kTop + 7, 86, 1}, scaleColour(0xFF0A0C22u, 60)));
}

// Same pattern as ToolBoxRun: set the place, style and pointer first, then draw.
struct PlateRun : test::HudRun {
    PlacePlateStyle style;
    HudClicks draw() {
        DashFrame f(painter, theme, state, mouse);
        drawPlacePlate(f, style);
        return f.clicks;
    }
};

// The plate's width comes from its label plus 12. Nine characters of 6 make 54, so the plate is 66
// wide and its last column is 12 + 66 - 1 = 77, where the right side line goes.
TEST(DashFrame, PlacePlateAtALeftEdgeWithSideLinesAndRivets) {
    PlateRun run;
    run.state.place = "DRY WELLS";  // 54 wide: the plate is 66
    run.style = {.x = 12, .sideLines = true};
    run.draw();
    const std::uint32_t frame = run.theme.frame;
    const float g = kTop - 11;
    // The plate is 12 tall but starts 11 above the dash, so its last row overlaps the dash's top
    // edge and leaves no seam between them.
    EXPECT_TRUE(run.filled({12, g, 66, 12}, frame));
    EXPECT_TRUE(run.filled({12, g, 66, 1}, scaleColour(frame, 150)));
    EXPECT_TRUE(run.filled({12, g, 1, 11}, scaleColour(frame, 130)));
    EXPECT_TRUE(run.filled({77, g, 1, 11}, scaleColour(frame, 55)));
    // Rivet heads at (15, g + 5) and (74, g + 5).
    EXPECT_EQ(run.fillsIn(0xFF1E2C3A), (std::vector<RectF>{{14, g + 4, 3, 3}, {73, g + 4, 3, 3}}));
    // The label starts 7 pixels in by default, 12 + 7 = 19; the next test overrides that inset.
    EXPECT_EQ(run.text("DRY WELLS").rect, (RectF{19, g - 3, 0, 0}));
    EXPECT_EQ(run.text("DRY WELLS").colour, scaleColour(frame, 35));
}

TEST(DashFrame, PlacePlateAgainstTheWellsRightEdgeInItsOwnColours) {
    PlateRun run;
    run.state.place = "DRY WELLS";
    run.style = {.x = 550, .alignRight = true, .plate = 1u, .topLine = 2u, .label = 3u, .rivets = false, .labelInset = 6};
    run.draw();
    const float g = kTop - 11;
    // With alignRight, x names the right edge to stay clear of. The left side is 550 - 54 - 14 =
    // 482, and 482 + 66 = 548.
    EXPECT_TRUE(run.filled({550 - 54 - 14, g, 66, 12}, 1u)) << "ends 2 pixels left of the edge";
    EXPECT_TRUE(run.filled({482, g, 66, 1}, 2u));
    EXPECT_TRUE(run.fillsIn(0xFF1E2C3A).empty());
    EXPECT_EQ(run.text("DRY WELLS").rect, (RectF{488, g - 3, 0, 0}));
    EXPECT_EQ(run.text("DRY WELLS").colour, 3u);
}

// A name may be as wide as the well less 8 pixels. "OUTER RIM   DRY WELLS" is 21 characters, 126
// wide: a well of 134 holds it exactly, one of 126 does not. The cut is made once, after the first
// run of three spaces, and a name without such a run is drawn whole however wide it is.
TEST(DashFrame, PlacePlateThreeSpaceCut) {
    const struct {
        const char* why;
        const char* place;
        bool cut;
        float wellWidth;
        const char* want;
    } cases[] = {
        {"too wide: the second part", "OUTER RIM   DRY WELLS", true, 126, "DRY WELLS"},  // 126 > 118
        {"fits: whole", "OUTER RIM   DRY WELLS", true, 134, "OUTER RIM   DRY WELLS"},
        {"only the first run goes", "A   B   C", true, 40, "B   C"},
        {"no run of three", "OUTER RIM  DRY WELLS", true, 40, "OUTER RIM  DRY WELLS"},
        {"no cut on this dash", "OUTER RIM   DRY WELLS", false, 40, "OUTER RIM   DRY WELLS"},
    };
    for (const auto& c : cases) {
        PlateRun run;
        run.state.place = c.place;
        run.style = {.x = 12, .threeSpaceCut = c.cut, .wellWidth = c.wellWidth};
        run.draw();
        EXPECT_EQ(run.texts(), (std::vector<std::string>{c.want})) << c.why;
    }
}

// The clickable strip is 11 pixels, from top - 11 up to but not including top, although the
// painted plate is 12. The shared row at top belongs to the dash, so a press there is not a click
// on the plate.
TEST(DashFrame, PlacePlateClicksAbove11PixelsAndNeedsAPlaceAndAFont) {
    const struct {
        float y;
        bool clicked;
    } cases[] = {{kTop - 11, true}, {kTop - 0.5f, true}, {kTop, false}, {kTop - 11.5f, false}};
    for (const auto& c : cases) {
        PlateRun run;
        run.state.place = "DRY WELLS";
        run.style = {.x = 12};
        run.pointAt(40, c.y, true);
        EXPECT_EQ(run.draw(), (HudClicks{.placePlate = c.clicked})) << c.y;
    }
    // Each pass removes one requirement: the first has a place but no font, the second a font but
    // no place.
    for (bool font : {false, true}) {
        PlateRun run;
        run.state.place = font ? "" : "DRY WELLS";
        if (!font) run.noFont();
        run.style = {.x = 12};
        // An empty label would still give a plate 12 wide, from x = 12 to 24. Pressing at 14 falls
        // inside that, so an empty plate that was skipped in drawing but still clickable would be
        // caught.
        run.pointAt(14, kTop - 5, true);
        EXPECT_EQ(run.draw(), HudClicks{});
        EXPECT_TRUE(run.painter.ops.empty());
    }
}

// The fill is at most 38 tall, the column's 40 less a pixel at each end, and the fraction is cut
// down to whole pixels: 3 of 10 gives 11.4, so 11; 2 of 10 gives 7.6, so 7. Low means strictly
// under 30 percent.
TEST(DashFrame, HealthColumnFillsByTheFractionOfHp) {
    const struct {
        const char* why;
        std::int32_t hp, maxHp;
        float h;
        bool low;
    } cases[] = {
        {"maxHp 0 divides by 1", 1, 0, 38, false},
        {"maxHp 1", 1, 1, 38, false},
        {"30 percent is not low", 3, 10, 11, false},
        {"below 30 percent is", 2, 10, 7, true},
        {"negative fills nothing", -3, 10, 0, true},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.hp = c.hp;
        run.state.maxHp = c.maxHp;
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        drawHealthColumn(f, {});
        const std::uint32_t column = c.low ? run.theme.worldTag : run.theme.checkTag;
        const std::vector<RectF> fills = run.fillsIn(column);
        // The fill grows upwards from a fixed bottom at top + 47. At zero height no fill may be
        // recorded at all, so the expected list is empty and not a rectangle of height 0.
        const std::vector<RectF> want = c.h > 0 ? std::vector<RectF>{{137, kTop + 47 - c.h, 6, c.h}} : std::vector<RectF>{};
        EXPECT_EQ(fills, want) << c.why;
        EXPECT_TRUE(run.filled({136, kTop + 8, 8, 40}, scaleColour(run.theme.background, 70))) << c.why;
        // The number is the raw value, so -3 is printed as it is even though the fill is held at
        // zero.
        const PaintOp number = run.text(std::to_string(c.hp));
        EXPECT_EQ(number.rect, (RectF{148, kTop + 33, 0, 0})) << c.why;
        EXPECT_EQ(number.colour, c.low ? run.theme.worldTag : scaleColour(run.theme.frame, 40)) << c.why;
    }
}

// maxAp decides how many pips are drawn and ap how many of them light, but only in a fight.
// Outside one, 5 of 5 still shows five dark pips, so the row keeps its place.
TEST(DashFrame, HealthColumnPipsLightOnlyInAFight) {
    const struct {
        const char* why;
        std::int32_t ap, maxAp;
        bool inCombat;
        int lit, shown;
    } cases[] = {
        {"out of a fight every pip is dark", 5, 5, false, 0, 5},
        {"in a fight the AP left light", 2, 5, true, 2, 5},
        {"no pips", 3, 0, true, 0, 0},
        {"a negative count draws none", 3, -2, true, 0, 0},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.ap = c.ap;
        run.state.maxAp = c.maxAp;
        run.state.inCombat = c.inCombat;
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        drawHealthColumn(f, {});
        const std::vector<test::Pip> drawn = test::pipsIn(run, kCanvas);
        // Has to stop the test on a mismatch, since drawn[2] and drawn[3] are read further down.
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.shown)) << c.why;
        int lit = 0;
        for (const test::Pip& p : drawn) {
            lit += p.lit;
            EXPECT_EQ(p.colour, p.lit ? run.theme.checkTag : scaleColour(run.theme.frameDim, 130)) << c.why;
        }
        EXPECT_EQ(lit, c.lit) << c.why;
        if (c.shown == 5) {
            // Three to a row, 8 apart.
            EXPECT_EQ(drawn[2].at, (PointF{166, kTop + 10})) << c.why;
            EXPECT_EQ(drawn[3].at, (PointF{150, kTop + 18})) << c.why;
        }
    }
}

// The small numbers are marker colours, each different, so a style field wired to the wrong part
// shows up. One hit point of ten is low and fills 3 pixels (3.8 cut down), from top + 44 to top +
// 47.
TEST(DashFrame, HealthColumnInItsOwnColours) {
    test::HudRun run;
    run.state.hp = 1;
    run.state.maxHp = 10;
    run.state.maxAp = 1;
    HealthColumnStyle style;
    style.face = 1u;
    style.low = 2u;
    style.highlight = 3u;
    style.pipUnlit = 4u;
    style.numberLow = 5u;
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    drawHealthColumn(f, style);
    EXPECT_TRUE(run.filled({136, kTop + 8, 8, 40}, 1u));
    EXPECT_TRUE(run.filled({137, kTop + 44, 6, 3}, 2u));
    // The highlight is a one pixel stripe, one column inside the fill, and shrinks with it.
    EXPECT_TRUE(run.filled({138, kTop + 44, 1, 3}, 3u));
    const std::vector<test::Pip> drawn = test::pipsIn(run, kCanvas);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, 4u);
    EXPECT_EQ(run.text("1").colour, 5u);
}

// The fourth tab has two roles. In a fight it is END, which clicks only on the player's turn;
// otherwise it opens the mode panel if that is enabled. The other three work regardless of fight
// and turn. Right edges are exclusive: CHR is centred on 578 and 596 already misses it.
TEST(DashFrame, TabGridClicks) {
    // Tab centres: CHR (578, 318), INV (618, 318), LOG (578, 342), the fourth (618, 342).
    const struct {
        const char* why;
        float x, y;
        bool inCombat, myTurn, modeEnabled;
        HudClicks want;
    } cases[] = {
        {"CHR", 578, 318, false, false, true, {.characterTab = true}},
        {"INV", 618, 318, true, false, true, {.inventoryTab = true}},
        {"LOG", 578, 342, false, false, true, {.logTab = true}},
        {"the mode tab", 618, 342, false, false, true, {.modePanel = true}},
        {"a disabled mode tab", 618, 342, false, false, false, {}},
        {"END on my turn", 618, 342, true, true, true, {.endTurn = true}},
        {"END on another's turn", 618, 342, true, false, true, {}},
        {"the gap between tabs", 598, 318, false, false, true, {}},
        {"CHR's right edge", 596, 318, false, false, true, {}},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        run.pointAt(c.x, c.y, true);
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        drawTabGrid(f, "BKS", c.modeEnabled, false);
        EXPECT_EQ(f.clicks, c.want) << c.why;
        // The label changes with the fight alone. A disabled mode tab keeps its name, and END
        // stays visible while another side moves.
        const std::string fourth = c.inCombat ? "END" : "BKS";
        EXPECT_EQ(run.texts(), (std::vector<std::string>{"CHR", "INV", "LOG", fourth})) << c.why;
    }
}

// Outside a fight, disabled beats active, so a mode that is on but unavailable shows the grey
// lamp. In a fight the fourth lamp follows the turn and both mode flags are ignored.
TEST(DashFrame, TabGridLampsShowWhatIsActive) {
    const struct {
        const char* why;
        bool sheetOpen, inCombat, myTurn, modeEnabled, modeActive;
        std::uint32_t chr, fourth;
    } cases[] = {
        {"idle", false, false, false, true, false, 0xFF202880, 0xFF202880},
        {"sheet open, mode active", true, false, false, true, true, 0xFF2A42E4, 0xFF2A42E4},
        {"mode disabled though active", false, false, false, false, true, 0xFF202880, 0xFF383C46},
        {"END on my turn", false, true, true, false, false, 0xFF202880, 0xFF2A42E4},
        {"END on another's turn", false, true, false, true, true, 0xFF202880, 0xFF202880},
    };
    for (const auto& c : cases) {
        test::HudRun run;
        run.state.sheetOpen = c.sheetOpen;
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        DashFrame f(run.painter, run.theme, run.state, run.mouse);
        drawTabGrid(f, "BKS", c.modeEnabled, c.modeActive);
        const std::vector<PaintOp> polygons = run.of(PaintOp::Polygon);
        // Four tabs of three polygons each. The lamp is the third of its tab, hence index 2 for
        // CHR and 11 for the fourth; adding a polygon to a tab shifts both.
        ASSERT_EQ(polygons.size(), 12u) << c.why;
        EXPECT_EQ(polygons[2].colour, c.chr) << c.why;
        EXPECT_EQ(polygons[2].points.front(), (PointF{569 + 4, 318})) << c.why;
        EXPECT_EQ(polygons[11].colour, c.fourth) << c.why;
        EXPECT_EQ(polygons[11].points.front(), (PointF{609 + 4, 342})) << c.why;
    }
}

// Half open like the tool box: the panel ends at x = 190 + 250 = 440 and y = top - 17 + 68 = top +
// 51, and neither edge counts as inside.
TEST(DashFrame, ModePanelLightsAndClicksInsideItsRectangle) {
    const RectF panel{190, kTop - 17, 250, 68};
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{190, kTop - 17, true}, {439.5f, kTop + 50.5f, true}, {440, kTop, false}, {300, kTop + 51, false}};
    for (const auto& c : cases) {
        for (bool pressed : {false, true}) {
            test::HudRun run;
            run.pointAt(c.x, c.y, pressed);
            DashFrame f(run.painter, run.theme, run.state, run.mouse);
            drawModePanel(f, panel, 1u, 2u);
            EXPECT_EQ(f.clicks, (HudClicks{.modePanel = c.inside && pressed})) << c.x << "," << c.y;
            EXPECT_TRUE(run.filled(panel, c.inside ? 2u : 1u)) << c.x << "," << c.y;
            EXPECT_TRUE(run.filled({189, kTop - 18, 252, 70}, run.theme.frameDim));
            // The rim reaches 3 pixels beyond the panel on each side and the dim border 1 pixel,
            // so the panel takes up more room than the rectangle passed in.
            EXPECT_TRUE(run.filled({187, kTop - 20, 256, 74}, scaleColour(run.theme.frame, 82))) << "the rim";
        }
    }
}

// Chips are 78 wide with a gap of 4, so chip k starts at 294 - 82 * k. There is no limit on their
// number: the tenth starts at -444, wholly off the target, and is still drawn.
TEST(DashFrame, CrewChipsRunLeftwardsAndOffTheCanvas) {
    test::HudRun run;
    for (int k = 0; k < 10; ++k) run.state.crew.push_back({"C" + std::to_string(k), 3, 3});
    run.state.crew[1] = {"C1", 1, 5};
    run.state.crew[2].max = 0;  // divides by 1: full at 3
    run.state.crew[3].value = 0;
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    drawCrewChips(f, 294);

    const std::vector<RectF> plates = run.fillsIn(run.theme.frame);
    ASSERT_EQ(plates.size(), 10u);
    EXPECT_EQ(plates[0], (RectF{294, kTop - 12, 78, 11}));
    EXPECT_EQ(plates[9], (RectF{294 - 82 * 9, kTop - 12, 78, 11})) << "drawn off the left edge";
    const std::vector<RectF> low = run.fillsIn(run.theme.worldTag);
    ASSERT_EQ(low.size(), 1u);
    // One of five fills a fifth of the 44 pixel meter, 8.8. Unlike the health column, this width
    // keeps its fraction.
    EXPECT_FLOAT_EQ(low[0].w, 44 * 0.2f) << "the meter's width is not rounded";
    EXPECT_EQ(low[0].x, 212 + 30);
    // Of ten chips, C1 is low and C3 is empty, which leaves eight in the healthy colour.
    EXPECT_EQ(run.fillsIn(run.theme.checkTag).size(), 8u) << "full meters; the empty one fills nothing";
    EXPECT_EQ(run.text("C9").rect, (RectF{294 - 82 * 9 + 3, kTop - 16, 0, 0}));
    EXPECT_EQ(run.text("C9").colour, run.theme.frameDim);
}

// The values sit on both sides of each threshold: below 25 is low, 25 to 49 is middle, 50 and up
// is high. A negative value counts as low and still gets a light. Lights are 9 apart, starting at
// 388.
TEST(DashFrame, CrewLightsColourByValueAndStopAtTheLimit) {
    const std::uint32_t middle = 0xFF3CA0E2;
    test::HudRun run;
    // Seven values against a limit of 6, so the last one must leave no light at x = 442.
    const std::vector<std::int32_t> values = {24, 25, 49, 50, 100, -3, 0};
    DashFrame f(run.painter, run.theme, run.state, run.mouse);
    drawCrewLights(f, 388, kTop - 13, values, 6, middle);
    const std::uint32_t low = run.theme.worldTag, high = run.theme.checkTag;
    const float y = kTop - 13;
    // Every light is lit; the seventh value is past the limit.
    EXPECT_EQ(test::pipsIn(run, kCanvas),
              (std::vector<test::Pip>{{{388, y}, low, true}, {{397, y}, middle, true}, {{406, y}, middle, true},
                                      {{415, y}, high, true}, {{424, y}, high, true}, {{433, y}, low, true}}));

    test::HudRun none;
    DashFrame g(none.painter, none.theme, none.state, none.mouse);
    // The limit is a ceiling and not a count to fill up to: with 12 allowed and no values, nothing
    // is painted.
    drawCrewLights(g, 388, kTop - 13, {}, 12, middle);
    EXPECT_TRUE(none.painter.ops.empty()) << "no crew, no lights";
}

}  // namespace
}  // namespace bw
