// What the town, train, home, clock and quiz dashes choose for the shared blocks: the tab of the
// backdrop, the tool box's rows and colours, the idle and fight status lines, the log well, the
// place plate against its right edge, the mode tab, and the order the blocks are drawn in. One
// table row per dash; each dash's own panel has its own test file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/hud/clock_dash.hpp"
#include "engine/scene/hud/home_dash.hpp"
#include "engine/scene/hud/town_dash.hpp"
#include "engine/scene/hud/train_dash.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

// The plate is 58 high and sits at the bottom of a target 360 high: 360 - 58 = 302. The tests that
// choose a width keep the height at 360, so this holds for them too.
constexpr float kTop = 302;
// Packed with alpha on top and red lowest, so the gold 0xFF50C4FF is red FF, green C4, blue 50.
constexpr std::uint32_t kQuizNavy = 0xFF280E0E, kQuizScreen = 0xFF220C0A, kQuizSlot = 0xFF401C18,
                        kQuizPurple = 0xFFC83C78, kQuizCyan = 0xFFDCE628, kQuizGold = 0xFF50C4FF,
                        kQuizWhite = 0xFFFAECF0, kQuizMauve = 0xFFBE8C96;

using DashFn = HudClicks (*)(Painter&, const HudTheme&, const HudState&, const HudMouse&);

// A colour that is the theme's worldTag, frame or background: resolved per run.
constexpr std::uint32_t kWorldTag = 1, kFrame = 2, kBackground80 = 3;

// The rows below fill this by position, so a field added or moved here must be added or moved in
// all the rows as well.
struct DashCase {
    const char* name;
    DashFn draw;
    BackdropShape backdrop;
    // May hold one of the small codes above, as may the status line's colours and wellFace,
    // because the tests pass them through resolve(). The tool box colours and panelColour are
    // compared as they stand and need real colours.
    std::uint32_t tabColour;
    // The tool box.
    std::uint32_t face, faceHovered, slot, nameColour, apColour;
    // The slot lies one pixel inside the aimed frame on each side, so a one pixel edge of the
    // frame's colour is left around it.
    RectF aimedFrame, slotRect;  // y from top
    PointF icon, namePos;  // y from top
    // The test adds the 16 pixel line height itself: town's 3 puts the line at 302 + 16 + 3 = 321.
    float apLine;  // the AP line's y from top + LH
    // The full name is 17 characters, 102 wide. Town cuts it to 15 characters, 90 wide, without
    // dots; the others keep 12 and add two dots, 84 wide.
    const char* fittedName;  // "PNEUMATIC DRILL X" shortened
    // The status line.
    const char* idle;
    std::uint32_t idleColour;
    const char* turnWord;
    std::uint32_t turnColour, waitColour;
    // The log well and the panel.
    float wellX, wellFromWidth;
    std::uint32_t wellFace;
    // A negative y reaches above the plate into the tab: town's -19 is 283 on the canvas.
    RectF panelFace;  // a fill of the dash's own panel, y from top
    std::uint32_t panelColour;
    const char* modeLabel;
    // Sets both flags outright, so a case can also ask for a mode that is active but not enabled.
    // Clock and quiz set the same two fields of the clock section.
    void (*enableMode)(HudState&, bool enabled, bool active);
};

// The quiz row differs from the clock row in its draw function and colours but shares its backdrop
// shape. Tests that need a quiz exception compare the draw pointer with drawQuizDash, not the
// name.
const DashCase kDashes[] = {
    {"town", drawTownDash, {196, 10, 432, 22}, kFrame,
     0xFFB8CED6, scaleColour(0xFFB8CED6, 110), 0xFF504A46, 0xFF22282C, 0xFF4E5C64,
     {10, 9, 24, 24}, {11, 10, 22, 22}, {12, 14}, {36, 6}, 3, "PNEUMATIC DRILL",
     "CITIZEN", kWorldTag, "YOUR TURN", kWorldTag, 0xFF4E5C64,
     438, 528, kBackground80, {206, -19, 216, 70}, 0xFF92A8B0, "TWN",
     [](HudState& s, bool enabled, bool active) { s.town.hasTown = enabled, s.town.bell = active; }},
    {"train", drawTrainDash, {178, 12, 452, 20}, kFrame,
     0xFFB8D4DE, scaleColour(0xFFB8D4DE, 108), 0xFF3A4246, 0xFF1E262C, 0xFF50626E,
     {10, 12, 24, 24}, {11, 13, 22, 22}, {12, 17}, {36, 9}, 6, "PNEUMATIC DR..",
     "OPERATOR", 0xFF1E262C, "YOUR TURN", kWorldTag, 0xFF50626E,
     458, 548, kBackground80, {190, -17, 250, 68}, 0xFF222622, "TRN",
     [](HudState& s, bool enabled, bool active) { s.train.hasTrain = enabled, s.train.trainAlarmOn = active; }},
    {"home", drawHomeDash, {170, 10, 460, 24}, kFrame,
     0xFFD2E2E8, scaleColour(0xFFD2E2E8, 104), 0xFFB4C8D0, 0xFF282E34, 0xFF62727C,
     {10, 12, 24, 24}, {11, 13, 22, 22}, {12, 17}, {36, 9}, 6, "PNEUMATIC DR..",
     "HOMEOWNER", 0xFF282E34, "YOUR TURN", kWorldTag, 0xFF62727C,
     466, 556, kBackground80, {180, -21, 270, 72}, 0xFFD2E2E8, "BOOK",
     [](HudState& s, bool enabled, bool active) { s.home.hasHomeBook = enabled, s.home.noticeUrgent = active; }},
    {"clock", drawClockDash, {172, 6, 458, 22}, kFrame,
     0xFFCEDEE2, scaleColour(0xFFCEDEE2, 104), 0xFFBEC6C4, 0xFF262A2C, 0xFF647076,
     {10, 13, 24, 23}, {11, 14, 22, 21}, {12, 18}, {36, 10}, 7, "PNEUMATIC DR..",
     "INMATE", 0xFF262A2C, "YOUR TURN", kWorldTag, 0xFF647076,
     464, 554, kBackground80, {180, -19, 270, 70}, 0xFF86847E, "BOOK",
     [](HudState& s, bool enabled, bool active) { s.clock.hasClockBook = enabled, s.clock.tickerAlarm = active; }},
    {"quiz", drawQuizDash, {172, 6, 458, 22}, kQuizNavy,
     scaleColour(kQuizPurple, 50), scaleColour(kQuizPurple, 70), kQuizSlot, kQuizWhite, kQuizMauve,
     {10, 14, 24, 22}, {11, 15, 22, 20}, {12, 18}, {36, 11}, 10, "PNEUMATIC DR..",
     "CONTESTANT", kQuizGold, "YOUR ROUND", kQuizCyan, kQuizMauve,
     464, 554, kQuizScreen, {183, -17, 264, 66}, kQuizScreen, "BOOK",
     [](HudState& s, bool enabled, bool active) { s.clock.hasClockBook = enabled, s.clock.tickerAlarm = active; }},
};

// The codes 1, 2 and 3 have alpha 0 and the real colours in the table have alpha FF, so the two
// cannot be confused. The theme belongs to the run, which is why the lookup waits until a run
// exists.
std::uint32_t resolve(const test::HudRun& run, std::uint32_t colour) {
    switch (colour) {
        case kWorldTag:
            return run.theme.worldTag;
        case kFrame:
            return run.theme.frame;
        case kBackground80:
            return scaleColour(run.theme.background, 80);
        default:
            return colour;
    }
}

// Moves only y; x, width and height in the table are already canvas values.
RectF atTop(const RectF& r) { return {r.x, kTop + r.y, r.w, r.h}; }

// The index of the first op of that kind in that colour, covering that rectangle when one is
// given; -1 when there is none.
int indexOf(const test::HudRun& run, PaintOp::Kind kind, std::uint32_t colour, const RectF* rect = nullptr) {
    // The painter keeps its operations in the order they were drawn, so a lower index also means
    // further back. That is what the drawing order test compares.
    for (std::size_t i = 0; i < run.painter.ops.size(); ++i) {
        const PaintOp& op = run.painter.ops[i];
        // Rectangles must match exactly, with no tolerance, so a block that is one pixel off
        // counts as not found.
        if (op.kind == kind && op.colour == colour && (!rect || op.rect == *rect)) return static_cast<int>(i);
    }
    return -1;
}

TEST(ModeDashLayout, BackdropTabAndFrameArt) {
    // The state keeps only a pointer to the atlas, so the atlas is made first and outlives the
    // runs that use it.
    const SpriteAtlas atlas = test::atlasWith({"dash.art"});
    for (const DashCase& d : kDashes) {
        test::HudRun run;
        d.draw(run.painter, run.theme, run.state, run.mouse);
        const BackdropShape& b = d.backdrop;
        // The outline runs from bottom left over the top to bottom right, and its feet go one
        // pixel below the plate's top edge. For town that is (196, 303), (206, 280), (422, 280),
        // (432, 303).
        const std::vector<PointF> tab{{b.tabLeft, kTop + 1},
                                      {b.tabLeft + b.tabSlant, kTop - b.tabHeight},
                                      {b.tabRight - b.tabSlant, kTop - b.tabHeight},
                                      {b.tabRight, kTop + 1}};
        const int at = indexOf(run, PaintOp::Polygon, resolve(run, d.tabColour));
        // Must stop the test on failure, because -1 turned into a size_t would index far past the
        // end of ops.
        ASSERT_GE(at, 0) << d.name;
        EXPECT_EQ(run.painter.ops[static_cast<std::size_t>(at)].points, tab) << d.name;
        const RectF plate{0, kTop, 640, 58};
        // Index 0 proves that the plate lies under everything else, not merely that it was drawn.
        EXPECT_EQ(indexOf(run, PaintOp::Fill, resolve(run, d.tabColour), &plate), 0) << d.name << ": the plate first";

        // A second run with frame art set: the picture takes the place of the drawn tab, so it has
        // to be the very first operation.
        test::HudRun art;
        art.state.atlas = &atlas;
        art.state.frameArt = "dash.art";
        d.draw(art.painter, art.theme, art.state, art.mouse);
        const PaintOp& first = art.painter.ops.front();
        EXPECT_EQ(first.kind, PaintOp::Sprite) << d.name;
        // The art starts one pixel above the tab's top, at y 302 - 22 - 1 = 279 for town. The
        // recorded sprite has a position but a size of 0.
        EXPECT_EQ(first.rect, (RectF{0, kTop - b.tabHeight - 1, 0, 0})) << d.name;
        EXPECT_EQ(indexOf(art, PaintOp::Polygon, resolve(art, d.tabColour)), -1) << d.name << ": no drawn tab";
    }
}

TEST(ModeDashLayout, ToolBoxRowsColoursAndNameFitting) {
    const SpriteAtlas atlas = test::atlasWith({"tool.drill"});
    for (const DashCase& d : kDashes) {
        for (bool hovered : {false, true}) {
            test::HudRun run;
            run.state.atlas = &atlas;
            run.state.toolSprite = "tool.drill";
            run.state.toolName = "PNEUMATIC DRILL X";  // 102 wide
            // Aiming changes two things at once: the frame around the slot takes checkTag, and the
            // AP line reads AIMED AP in worldTag.
            run.state.aimed = true;
            run.state.aimedAp = 6;
            // The box spans x 8 to 128, so 127.5 is just inside its right edge and 7.5 just
            // outside its left. The click is sent in both cases and may only count in the first.
            run.pointAt(hovered ? 127.5f : 7.5f, kTop + 30, true);
            const HudClicks clicks = d.draw(run.painter, run.theme, run.state, run.mouse);
            // Compares the whole record, so a click that also set another flag would fail here.
            EXPECT_EQ(clicks, (HudClicks{.toolBox = hovered})) << d.name;
            EXPECT_TRUE(run.filled({8, kTop + 7, 120, 42}, hovered ? d.faceHovered : d.face)) << d.name;
            EXPECT_TRUE(run.filled(atTop(d.aimedFrame), run.theme.checkTag)) << d.name;
            EXPECT_TRUE(run.filled(atTop(d.slotRect), d.slot)) << d.name;
            const std::vector<PaintOp> sprites = run.of(PaintOp::Sprite);
            ASSERT_EQ(sprites.size(), 1u) << d.name;
            // The offset of 3 and 5 from the icon's corner is the same for the five dashes; for
            // town the sprite lands at (15, 321).
            EXPECT_EQ(sprites[0].rect, (RectF{d.icon.x + 3, kTop + d.icon.y + 5, 0, 0})) << d.name;
            const PaintOp name = run.text(d.fittedName);
            EXPECT_EQ(name.rect, (RectF{d.namePos.x, kTop + d.namePos.y, 0, 0})) << d.name;
            EXPECT_EQ(name.colour, d.nameColour) << d.name;
            const PaintOp ap = run.text("AIMED AP 6");
            EXPECT_EQ(ap.rect, (RectF{36, kTop + 16 + d.apLine, 0, 0})) << d.name;
            EXPECT_EQ(ap.colour, run.theme.worldTag) << d.name;
        }
        // Without aim the same line shows the tool's own AP and range, in the dash's colour
        // instead of worldTag.
        test::HudRun plain;
        plain.state.toolAp = 3;
        plain.state.toolRange = 12;
        d.draw(plain.painter, plain.theme, plain.state, plain.mouse);
        EXPECT_EQ(plain.text("AP 3 RNG 12").colour, d.apColour) << d.name;
    }
}

TEST(ModeDashLayout, StatusLineIdleInAFightAndAiming) {
    for (const DashCase& d : kDashes) {
        const struct {
            bool inCombat, myTurn;
            // -1 stands for no shot being aimed. From the 64 case on, the percentage and the
            // target's name replace the turn word but keep its colour.
            std::int32_t hitChance;
            const char* text;
            std::uint32_t colour;
        } cases[] = {
            {false, false, -1, d.idle, d.idleColour},
            {true, true, -1, d.turnWord, d.turnColour},
            {true, false, -1, "WAIT...", d.waitColour},
            {true, true, 64, "64% RAIDER", d.turnColour},
        };
        for (const auto& c : cases) {
            test::HudRun run;
            run.state.inCombat = c.inCombat;
            run.state.myTurn = c.myTurn;
            run.state.hitChance = c.hitChance;
            // Set in all the cases, so the first three also show that a target's name alone does
            // not displace the idle or turn text.
            run.state.targetName = "RAIDER";
            d.draw(run.painter, run.theme, run.state, run.mouse);
            const PaintOp status = run.text(c.text);
            EXPECT_EQ(status.rect, (RectF{11, kTop + 35, 0, 0})) << d.name << ": " << c.text;
            EXPECT_EQ(status.colour, resolve(run, c.colour)) << d.name << ": " << c.text;
        }
    }
}

TEST(ModeDashLayout, LogWellAndPlacePlateFollowTheTargetsWidth) {
    for (const DashCase& d : kDashes) {
        // Two widths tell a block tied to the right edge from one at a fixed x: the well's left
        // edge stays put while its width and the plate follow the canvas.
        for (int width : {640, 800}) {
            test::HudRun run(width, 360);
            run.state.place = "OUTER RIM   DRY WELLS";  // 126 wide: cut in every well of a 640 canvas
            // This point is over the plate at both widths. At 640 the plate runs from x 482 to 548
            // and the pointer is at 540; at 800 it runs from 570 to 708 and the pointer is at 700.
            run.pointAt(static_cast<float>(width) - 100, kTop - 5, true);
            const HudClicks clicks = d.draw(run.painter, run.theme, run.state, run.mouse);
            // Town's well is 640 - 528 = 112 wide, or 272 on the wider canvas. In each row
            // wellFromWidth is wellX + 90, so the wells all end 90 from the right edge.
            const float wellWidth = static_cast<float>(width) - d.wellFromWidth;
            EXPECT_TRUE(run.filled({d.wellX, kTop + 7, wellWidth, 42}, resolve(run, d.wellFace))) << d.name << width;
            // The label is 126 wide and the widest well at 640 is town's 112, so only the part
            // after the three spaces stays. At 800 the narrowest well is 244 and the whole label
            // fits.
            const std::string label = width == 640 ? "DRY WELLS" : "OUTER RIM   DRY WELLS";
            const PaintOp text = run.text(label);
            const float plateX = static_cast<float>(width) - 90 - 6 * static_cast<float>(label.size()) - 14;
            // The quiz dash starts its text one pixel further left in the plate than the others.
            EXPECT_EQ(text.rect.x, plateX + (d.draw == drawQuizDash ? 6 : 7)) << d.name << width;
            EXPECT_TRUE(clicks.placePlate) << d.name << width;
        }
    }
}

TEST(ModeDashLayout, ModeTabOpensTheModeWhenEnabledAndLightsWhenActive) {
    for (const DashCase& d : kDashes) {
        const struct {
            bool enabled, active;
            std::uint32_t lamp;
        } cases[] = {{true, false, 0xFF202880}, {true, true, 0xFF2A42E4}, {false, true, 0xFF383C46}};
        for (const auto& c : cases) {
            test::HudRun run;
            d.enableMode(run.state, c.enabled, c.active);
            d.draw(run.painter, run.theme, run.state, run.mouse);
            // Enabled is tested before active, so a mode that is active but not enabled still gets
            // the dim label and the dark lamp.
            const std::uint32_t label = !c.enabled ? run.theme.textDim
                                        : c.active ? run.theme.textBright
                                                   : run.theme.text;
            EXPECT_EQ(run.text(d.modeLabel).colour, label) << d.name;
            // Relies on the lamp being the last polygon a dash draws; one drawn after it would be
            // read here instead.
            EXPECT_EQ(run.of(PaintOp::Polygon).back().colour, c.lamp)
                << d.name << " enabled " << c.enabled << " active " << c.active;

            // The click gets a run of its own, so the colours above are read without a pointer
            // placed on the tab.
            test::HudRun clicked;
            d.enableMode(clicked.state, c.enabled, c.active);
            clicked.pointAt(618, kTop + 40, true);
            // When the mode is not enabled the expected record has no flag set at all: the tab
            // swallows the click.
            EXPECT_EQ(d.draw(clicked.painter, clicked.theme, clicked.state, clicked.mouse),
                      (HudClicks{.modePanel = c.enabled}))
                << d.name;
        }
    }
}

TEST(ModeDashLayout, BlocksComeInDrawingOrder) {
    for (const DashCase& d : kDashes) {
        test::HudRun run;
        run.state.place = "DRY WELLS";
        d.draw(run.painter, run.theme, run.state, run.mouse);
        // The plate's numbers come from its label: DRY WELLS is 54 wide, so it starts at 640 - 90
        // - 54 - 14 = 482 and is 54 + 12 = 66 wide. Only its top row, one pixel high, is looked
        // up.
        const RectF box{8, kTop + 7, 120, 42}, panel = atTop(d.panelFace),
                                               well{d.wellX, kTop + 7, 640 - d.wellFromWidth, 42},
                                               plate{482, kTop - 11, 66, 1}, column{136, kTop + 8, 8, 40};
        // The quiz dash uses its own cyan and screen colours for the plate's edge and the health
        // column, where the others shade the theme's.
        const std::uint32_t plateLine = d.draw == drawQuizDash ? kQuizCyan : scaleColour(run.theme.frame, 150);
        const std::uint32_t columnFace = d.draw == drawQuizDash ? kQuizScreen : scaleColour(run.theme.background, 70);
        // Listed from back to front. Each entry is the first operation that matches, so a text in
        // plain theme.text drawn before the column would be found instead of CHR and break the
        // last comparison.
        const std::vector<int> order = {
            indexOf(run, PaintOp::Polygon, resolve(run, d.tabColour)),
            indexOf(run, PaintOp::Fill, d.face, &box),
            indexOf(run, PaintOp::Fill, d.panelColour, &panel),
            indexOf(run, PaintOp::Fill, resolve(run, d.wellFace), &well),
            indexOf(run, PaintOp::Fill, plateLine, &plate),
            indexOf(run, PaintOp::Fill, columnFace, &column),
            indexOf(run, PaintOp::Text, run.theme.text),  // "CHR", the first tab
        };
        // A block that was not found is -1, which would pass as earlier than its successor; the
        // check against 0 catches that case and names the block by its position in the list.
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_GE(order[i], 0) << d.name << ": block " << i << " not found";
            if (i > 0) {
                EXPECT_LT(order[i - 1], order[i]) << d.name << ": block " << i;
            }
        }
        // The mode tab's label is the very last text, so nothing written later can cover the tabs.
        EXPECT_EQ(run.texts().back(), d.modeLabel) << d.name << ": the tab grid last";
    }
}

}  // namespace
}  // namespace bw
