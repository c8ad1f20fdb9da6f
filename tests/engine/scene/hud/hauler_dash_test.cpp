// The hauler dash through the recording painter: its own plate, tool box, hp dial and tabs, the
// lines its status takes, its clicks and hover edges, and what it keeps without a font. The
// plate's top is 302 on a 640x360 target; the test font is 6 pixels a character, 16 a line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/hud/hauler_dash.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"
#include "tests/engine/scene/hud/dash_probes.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

// The plate is 58 high and stands on the bottom edge: 360 - 58 = 302. Positions below are written
// relative to it, and the widths vary between cases while the height stays 360.
constexpr float kTop = 302;
// The tests find stripes and the default hand by these colours alone, so another part of the dash
// drawn in the same colour would change their counts.
constexpr std::uint32_t kHazard = 0xFF34A0C4;
constexpr std::uint32_t kSkin = 0xFF628AC0;
// In order: a disabled tab, an enabled one at rest, and one that is active or hovered.
constexpr std::uint32_t kLampOff = 0xFF383C46, kLampIdle = 0xFF202880, kLampLit = 0xFF2A42E4;

// Sets up the state first, then draws once, so the recording holds exactly one dash and counts of
// fills and polygons can be exact.
struct HaulerRun : test::HudRun {
    using HudRun::HudRun;
    HudClicks draw() { return drawHaulerDash(painter, theme, state, mouse); }
    // The texts drawn with their top-left at (x, y).
    std::vector<PaintOp> textsAt(float x, float y) const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : painter.texts()) {
            // Exact comparison of floats is fine here because the texts looked up stand on whole
            // pixels.
            if (op.rect.x == x && op.rect.y == y) out.push_back(op);
        }
        return out;
    }
};

// Plate rivets start at 12 and repeat every 48 while x is less than the width: at 13 the first is
// still drawn, at 12 it is not. The four that would fall at 300, 348, 396 and 444 are left out
// because the raised tab spans 300 to 466.
TEST(HaulerDash, PlateRivetsFollowTheWidthAndSkipTheTab) {
    const struct {
        int width;
        std::vector<float> plateRivets;
    } cases[] = {
        {640, {12, 60, 108, 156, 204, 252, 492, 540, 588, 636}},
        {800, {12, 60, 108, 156, 204, 252, 492, 540, 588, 636, 684, 732, 780}},
        {13, {12}},
        {12, {}},
    };
    for (const auto& c : cases) {
        HaulerRun run(c.width, 360);
        run.draw();
        std::vector<PointF> want;
        for (float x : c.plateRivets) want.push_back({x, kTop + 3});
        // The tab's own two rivets don't depend on the width, and they come after the plate's in
        // drawing order, which this comparison includes.
        want.push_back({314, kTop - 5});
        want.push_back({452, kTop - 5});
        EXPECT_EQ(test::rivetsIn(run), want) << c.width;
    }
}

TEST(HaulerDash, PlateTabGroovesAndHazardStripes) {
    HaulerRun run(800, 360);
    run.draw();
    const std::vector<PaintOp> polygons = run.of(PaintOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    // The tab is the first polygon drawn. It narrows from 166 pixels at the plate to 146 at the
    // top, and the bright line checked below runs along that top edge.
    EXPECT_EQ(polygons.front().points,
              (std::vector<PointF>{{300, kTop + 1}, {310, kTop - 9}, {456, kTop - 9}, {466, kTop + 1}}));
    EXPECT_EQ(polygons.front().colour, run.theme.frame);
    const std::uint32_t groove = scaleColour(run.theme.frame, 60);
    for (float x : {308.0f, 458.0f, 552.0f}) EXPECT_TRUE(run.filled({x, kTop + 2, 1, 50}, groove)) << x;
    EXPECT_TRUE(run.filled({310, kTop - 9, 146, 1}, scaleColour(run.theme.frame, 150)));

    // Four columns on, four off, from each bottom corner.
    const std::vector<RectF> stripes = run.fillsIn(kHazard);
    // Each corner has a band 64 wide, of which half the columns are painted: 32 fills one pixel
    // wide, so 64 for both. The right band starts at 800 - 64 = 736 with the same rhythm, so its
    // last painted column is 795 and the four after it stay bare.
    ASSERT_EQ(stripes.size(), 64u);
    EXPECT_EQ(stripes[0], (RectF{0, kTop + 54, 1, 4}));
    EXPECT_EQ(stripes[4], (RectF{8, kTop + 54, 1, 4}));
    EXPECT_EQ(stripes[31], (RectF{59, kTop + 54, 1, 4}));
    EXPECT_EQ(stripes[32], (RectF{736, kTop + 54, 1, 4}));
    EXPECT_EQ(stripes[63], (RectF{795, kTop + 54, 1, 4}));
}

// Frame art replaces the plate together with its stripes and all rivets, the tab's included. The
// controls are still drawn over it.
TEST(HaulerDash, FrameArtTakesThePlatesPlace) {
    // The state holds only a pointer to the atlas, so the atlas has to live until the draw is
    // done.
    const SpriteAtlas atlas = test::atlasWith({"dash.art"});
    HaulerRun run;
    run.state.atlas = &atlas;
    run.state.frameArt = "dash.art";
    run.draw();
    const std::vector<PaintOp> sprites = run.of(PaintOp::Sprite);
    ASSERT_FALSE(sprites.empty());
    // The art must be the first sprite, or it would cover the tool icon.
    EXPECT_EQ(sprites.front().text, "dash.art");
    // It starts 10 pixels above the plate's top, which leaves room for the raised tab.
    EXPECT_EQ(sprites.front().rect, (RectF{0, kTop - 10, 0, 0}));
    EXPECT_TRUE(run.fillsIn(kHazard).empty());
    EXPECT_FALSE(run.filled({0, kTop, 640, 58}, run.theme.frame));
    EXPECT_EQ(test::rivetsIn(run).size(), 0u);
    EXPECT_TRUE(run.filled({314, kTop - 2, 138, 50}, run.theme.background)) << "the rest still draws";
}

// The box spans x 314 to 452 and y 300 to 350, with the right and bottom edges outside. It begins
// two pixels above the plate, so a point slightly over the plate's top still counts.
TEST(HaulerDash, ToolBoxLightsAndClicksInsideItsRectangle) {
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{314, kTop - 2, true}, {451.9f, kTop + 47.9f, true}, {452, kTop + 10, false},
                 {330, kTop + 48, false}, {313.9f, kTop + 10, false}, {330, kTop - 2.1f, false}};
    for (const auto& c : cases) {
        for (bool pressed : {false, true}) {
            HaulerRun run;
            run.pointAt(c.x, c.y, pressed);
            // Compares the whole result, so a press here must not set any other click as well.
            EXPECT_EQ(run.draw(), (HudClicks{.toolBox = c.inside && pressed})) << c.x << "," << c.y;
            // The face brightens on hover alone; the press changes only what is returned.
            const std::uint32_t face = c.inside ? scaleColour(run.theme.background, 150) : run.theme.background;
            EXPECT_TRUE(run.filled({314, kTop - 2, 138, 50}, face)) << c.x << "," << c.y;
        }
    }
}

// One line serves three uses. A hit chance or a fight takes the place of the water amount, and -1
// hides the hit chance or the amount. Below 10 the water is shown in the alarm colour, and parched
// raises the alarm at any amount but doesn't bring back a hidden one.
TEST(HaulerDash, StatusLineTakesTheFirstThatApplies) {
    const struct {
        const char* why;
        std::int32_t hitChance, money;
        bool inCombat, myTurn, parched;
        const char* line;  // empty: none
        bool alarm;  // worldTag; else the colour below
        // A pointer to member, so the table can name a theme colour before any theme exists. It is
        // null where no line is expected or the alarm colour applies, and it is not read in those
        // rows.
        std::uint32_t HudTheme::*colour;
    } cases[] = {
        {"nothing to show", -1, -1, false, false, false, "", false, nullptr},
        {"little water", -1, 9, false, false, false, "WATER 9 L", true, nullptr},
        {"enough water", -1, 10, false, false, false, "WATER 10 L", false, &HudTheme::textDim},
        {"parched at any amount", -1, 500, false, false, true, "WATER 500 L  PARCHED", true, nullptr},
        {"parched without water", -1, 0, false, false, true, "WATER 0 L  PARCHED", true, nullptr},
        {"a parched character with money hidden", -1, -1, false, false, true, "", false, nullptr},
        {"hit chance over the water", 45, 500, false, false, false, "45% RAIDER", false, &HudTheme::checkTag},
        {"my turn over the water", -1, 500, true, true, false, "YOUR TURN", false, &HudTheme::checkTag},
        {"another's turn", -1, 500, true, false, false, "WAIT...", false, &HudTheme::textDim},
    };
    for (const auto& c : cases) {
        HaulerRun run;
        run.state.hitChance = c.hitChance;
        // Set in every case, so the rows without a hit chance also show that a target's name alone
        // puts nothing on the line.
        run.state.targetName = "RAIDER";
        run.state.money = c.money;
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        run.state.parched = c.parched;
        run.draw();
        // The third row of the box: two lines of 16 below the plate's top, less 8, gives kTop +
        // 24.
        const std::vector<PaintOp> status = run.textsAt(318, kTop + 2 * 16 - 8);
        if (!*c.line) {
            EXPECT_TRUE(status.empty()) << c.why;
            // Leaves before the checks below, since there is no text to index and no colour to
            // read.
            continue;
        }
        ASSERT_EQ(status.size(), 1u) << c.why;
        EXPECT_EQ(status[0].text, c.line) << c.why;
        EXPECT_EQ(status[0].colour, c.alarm ? run.theme.worldTag : run.theme.*c.colour) << c.why;
    }
}

// The name before the amount and the unit after it come from the theme, so a game can count
// something other than water without a change to the dash.
TEST(HaulerDash, StatusLineNamesTheGamesMoney) {
    HaulerRun run;
    run.theme.moneyName = "CREDITS";
    run.theme.moneyUnit = "cr";
    run.state.money = 120;
    run.draw();
    EXPECT_EQ(run.text("CREDITS 120 cr").rect, (RectF{318, kTop + 24, 0, 0}));
}

// The name is 43 characters, 258 pixels in a box 138 wide, and is still drawn as one whole text.
// The AP line follows 13 pixels below it, less than the font's line height of 16, and the status
// line another 13 below that.
TEST(HaulerDash, ToolNameStaysWholeAndTheApLineHasItsOwnSpacing) {
    HaulerRun run;
    run.state.toolName = "DOUBLE-BARRELLED SCATTERGUN OF THE OLD ROAD";
    run.state.toolAp = 4;
    run.state.toolRange = 6;
    run.draw();
    EXPECT_EQ(run.text("DOUBLE-BARRELLED SCATTERGUN OF THE OLD ROAD").rect, (RectF{343, kTop - 2, 0, 0}));
    EXPECT_EQ(run.text("DOUBLE-BARRELLED SCATTERGUN OF THE OLD ROAD").colour, run.theme.textBright);
    EXPECT_EQ(run.text("AP 4  RNG 6").rect, (RectF{343, kTop + 11, 0, 0}));
    EXPECT_EQ(run.text("AP 4  RNG 6").colour, run.theme.text);
    EXPECT_FALSE(run.filled({316, kTop, 24, 24}, run.theme.checkTag));

    // Aiming replaces the tool's AP and range with the cost of the aimed use, and marks the slot
    // with a 24x24 fill in the same colour as the text.
    HaulerRun aimed;
    aimed.state.aimed = true;
    aimed.state.aimedAp = 7;
    aimed.draw();
    EXPECT_EQ(aimed.text("AIMED  AP 7").rect, (RectF{343, kTop + 11, 0, 0}));
    EXPECT_EQ(aimed.text("AIMED  AP 7").colour, aimed.theme.checkTag);
    EXPECT_TRUE(aimed.filled({316, kTop, 24, 24}, aimed.theme.checkTag));
}

// The badge grows to the left from x 338, so its last digit stays in place: one digit starts at
// 332, two at 326. A count of 0 is shown in alarm, while a negative count means the tool has no
// uses to show.
TEST(HaulerDash, UsesBadgeStandsLeftOfTheSlotsRightEdge) {
    const struct {
        std::int32_t uses;
        const char* text;  // empty: no badge
        bool alarm;
    } cases[] = {{0, "0", true}, {12, "12", false}, {-1, "", false}};
    for (const auto& c : cases) {
        HaulerRun run;
        run.state.toolUses = c.uses;
        run.draw();
        const std::vector<PaintOp> badge = run.textsAt(338 - 6 * static_cast<float>(std::string(c.text).size()), kTop + 8);
        const std::vector<RectF> backs = run.fillsIn(scaleColour(run.theme.background, 70));
        if (!*c.text) {
            EXPECT_TRUE(badge.empty()) << c.uses;
            // The dial's readout box uses the same 70 percent shade, so one such fill is left when
            // there is no badge.
            EXPECT_EQ(backs.size(), 1u) << "only the dial's readout box";
            continue;
        }
        const float w = 6 * static_cast<float>(std::string(c.text).size());
        ASSERT_EQ(badge.size(), 1u) << c.uses;
        EXPECT_EQ(badge[0].text, c.text);
        EXPECT_EQ(badge[0].colour, c.alarm ? run.theme.worldTag : run.theme.textBright) << c.uses;
        // The backing reaches one pixel past the text on both sides: for 12 it runs from 325 to
        // 339.
        EXPECT_TRUE(run.filled({337 - w, kTop + 10, w + 2, 13}, scaleColour(run.theme.background, 70))) << c.uses;
    }
}

// The hand stands for having no sprite to look up, either no id or no atlas. An id that the atlas
// lacks leaves the slot empty, and the hand must not appear there, as it would look like bare
// hands.
TEST(HaulerDash, IconIsTheSpriteOrADefaultHand) {
    const SpriteAtlas atlas = test::atlasWith({"tool.knife"});
    const struct {
        const char* why;
        const SpriteAtlas* atlas;
        const char* sprite;
        bool drawn, hand;
    } cases[] = {
        {"held in the atlas", &atlas, "tool.knife", true, false},
        {"missing from the atlas: an empty slot", &atlas, "tool.axe", false, false},
        {"no atlas: the hand", nullptr, "tool.knife", false, true},
        {"no sprite id: the hand", &atlas, "", false, true},
    };
    for (const auto& c : cases) {
        HaulerRun run;
        run.state.atlas = c.atlas;
        run.state.toolSprite = c.sprite;
        run.draw();
        const std::vector<PaintOp> sprites = run.of(PaintOp::Sprite);
        ASSERT_EQ(sprites.size(), c.drawn ? 1u : 0u) << c.why;
        if (c.drawn) {
            EXPECT_EQ(sprites[0].rect, (RectF{318 + 3, kTop + 5 + 5, 0, 0})) << c.why;
        }
        EXPECT_EQ(run.filled({322, kTop + 9, 10, 8}, kSkin), c.hand) << c.why;
        // The exact count also catches a hand drawn partly or twice, which the palm check alone
        // would miss.
        EXPECT_EQ(run.fillsIn(kSkin).size(), c.hand ? 6u : 0u) << c.why << ": palm, four fingers, thumb";
    }
}

// The needle is held within its scale while the readout prints the raw numbers, so 15/10 and -4/10
// appear as they are. Exactly 30 percent is not low, and 29 of 100 is.
TEST(HaulerDash, DialNeedleAndReadoutTurnAlarmBelowThirtyPercent) {
    const float c = kTop + 36;
    const struct {
        const char* why;
        std::int32_t hp, maxHp;
        bool low;
        // Six percent of the half circle is 10.8 degrees, so at either end the tip is 19 *
        // cos(10.8) = 18.66 to the side. The tolerance is wider near 30 percent because one
        // rounded value serves both rows there.
        float dx, tolerance;  // the tip's x from the centre; the scale ends 6 percent short of level
    } cases[] = {
        {"exactly 30 percent", 3, 10, false, -10.2f, 0.5f},
        {"just below", 29, 100, true, -10.2f, 0.5f},
        {"half: straight up", 5, 10, false, 0, 1e-3f},
        {"maxHp 0 divides by 1", 1, 0, false, 18.66f, 0.01f},
        {"negative", -4, 10, true, -18.66f, 0.01f},
        {"over full", 15, 10, false, 18.66f, 0.01f},
    };
    for (const auto& cs : cases) {
        HaulerRun run;
        run.state.hp = cs.hp;
        run.state.maxHp = cs.maxHp;
        run.draw();
        const std::vector<PaintOp> polygons = run.of(PaintOp::Polygon);
        // The tab, two half discs and the needle, then the tabs' lamps.
        ASSERT_GE(polygons.size(), 4u);
        // Polygons are found by drawing order, so a new polygon drawn before the needle would
        // shift this index.
        const PaintOp& needle = polygons[3];
        ASSERT_EQ(needle.points.size(), 3u) << cs.why;
        EXPECT_EQ(needle.colour, cs.low ? run.theme.worldTag : run.theme.textBright) << cs.why;
        const PointF tip = needle.points[2];
        // The length is checked apart from the direction, since x alone can't tell a short needle
        // from a turned one.
        EXPECT_NEAR(std::hypot(tip.x - 484, tip.y - c), 19, 1e-3) << cs.why;
        EXPECT_NEAR(tip.x - 484, cs.dx, cs.tolerance) << cs.why;
        const std::string readout = std::to_string(cs.hp) + "/" + std::to_string(cs.maxHp);
        const PaintOp text = run.text(readout);
        // Centred on the dial: half of 6 pixels for each character, so 29/100 starts at 484 - 18 =
        // 466.
        EXPECT_EQ(text.rect, (RectF{484 - 3 * static_cast<float>(readout.size()), kTop + 35, 0, 0})) << cs.why;
        EXPECT_EQ(text.colour, cs.low ? run.theme.worldTag : run.theme.text) << cs.why;
    }
}

// The face is two half discs, radius 25 for the rim and 23 for the inside, which leaves a rim of
// two pixels.
TEST(HaulerDash, DialFaceAndTicks) {
    HaulerRun run;
    run.draw();
    const float c = kTop + 36;
    const std::vector<PaintOp> polygons = run.of(PaintOp::Polygon);
    ASSERT_GE(polygons.size(), 3u);
    for (int k : {1, 2}) {
        const float r = k == 1 ? 25 : 23;
        // Sixteen equal steps need 17 points from the left end to the right end, so index 8 is the
        // top.
        ASSERT_EQ(polygons[k].points.size(), 17u);
        EXPECT_NEAR(polygons[k].points.front().x, 484 - r, 1e-4) << r;
        EXPECT_NEAR(polygons[k].points[8].y, c - r, 1e-4) << r << ": the top of the half disc";
        EXPECT_EQ(polygons[k].points.back(), (PointF{484 + r, c})) << r;
    }
    EXPECT_EQ(polygons[1].colour, run.theme.frameDim);
    EXPECT_EQ(polygons[2].colour, scaleColour(run.theme.background, 130));

    // Eleven ticks on radius 21, the first four (the low end) in alarm; the ends and the middle 2x2.
    std::vector<RectF> alarm, plain;
    for (const PaintOp& op : run.painter.ops) {
        // Keeps only small fills near the scale. The colour then sorts them, and fills in neither
        // colour are ignored.
        if (op.kind != PaintOp::Fill || op.rect.w > 2 || std::abs(op.rect.y - (c - 10)) > 12) continue;
        if (op.rect.x < 460 || op.rect.x > 508) continue;
        if (op.colour == run.theme.worldTag) alarm.push_back(op.rect);
        if (op.colour == run.theme.textDim) plain.push_back(op.rect);
    }
    // Ticks 0 to 3 are in alarm and 4 to 10 are plain, so plain[1] is tick 5 and plain[6] is tick
    // 10. Tick 3 marks 30 percent itself.
    ASSERT_EQ(alarm.size(), 4u);
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_EQ(alarm[0].w, 2);
    EXPECT_EQ(alarm[1].w, 1);
    EXPECT_EQ(plain[1].w, 2) << "tick 5, straight up";
    EXPECT_EQ(plain[1], (RectF{484, c - 21, 2, 2}));
    EXPECT_EQ(plain[6].w, 2);
    EXPECT_EQ(alarm[0], (RectF{463, c - 4, 2, 2})) << "(463.4, 334.1) rounded down";
}

// Pips are 8 apart in a row and rows are 9 apart; the seventh is in column 1 of row 1, at (522,
// kTop + 22). All maxAp pips are drawn whatever is left to spend.
TEST(HaulerDash, ActionPipsFiveToARowAndTheArmour) {
    for (bool inCombat : {false, true}) {
        HaulerRun run;
        run.state.maxAp = 7;
        run.state.ap = 3;
        run.state.inCombat = inCombat;
        run.state.armour = 2;
        run.draw();
        const std::vector<test::Pip> pips = test::pipsIn(run, {505, kTop, 60, 40});
        ASSERT_EQ(pips.size(), 7u);
        for (std::size_t i = 0; i < pips.size(); ++i) {
            const PointF want{514 + 8 * static_cast<float>(i % 5), kTop + 13 + 9 * static_cast<float>(i / 5)};
            EXPECT_EQ(pips[i].at, want) << i;
            // Outside a fight no pip is lit, even with 3 points left.
            EXPECT_EQ(pips[i].lit, inCombat && i < 3) << i;
        }
        EXPECT_EQ(run.text("ARM 2").rect, (RectF{510, kTop + 31, 0, 0}));
        EXPECT_EQ(run.text("ARM 2").colour, scaleColour(run.theme.frame, 40));
    }
}

// The tabs are placed from the right edge, the left column at width - 84 and the right one at
// width - 44. That leaves gaps of 2 pixels between columns and 4 between rows where a press does
// nothing.
TEST(HaulerDash, TabsClickAndEndWorksOnlyOnThisPlayersTurn) {
    // At 640 wide the tabs span x 556-594 and 596-634, y 308-328 and 332-352.
    const struct {
        const char* why;
        int width;
        float x, y;
        bool inCombat, myTurn;
        HudClicks want;
    } cases[] = {
        {"CHR", 640, 556, 308, false, false, {.characterTab = true}},
        {"END on my turn", 640, 633.9f, 327.9f, true, true, {.endTurn = true}},
        {"END out of a fight", 640, 600, 310, false, true, {}},
        {"END on another's turn", 640, 600, 310, true, false, {}},
        {"INV", 640, 560, 340, false, false, {.inventoryTab = true}},
        {"LOG", 640, 600, 351.9f, false, false, {.logTab = true}},
        {"CHR's right edge", 640, 594, 310, false, false, {}},
        {"between the rows", 640, 560, 329, false, false, {}},
        {"CHR on a wider target", 800, 716, 308, false, false, {.characterTab = true}},
        {"END on a wider target", 800, 760, 310, true, true, {.endTurn = true}},
    };
    for (const auto& c : cases) {
        HaulerRun run(c.width, 360);
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        run.pointAt(c.x, c.y, true);
        EXPECT_EQ(run.draw(), c.want) << c.why;
        // The label checks the same shift as the click area: CHR is 18 wide, so it starts at 38 -
        // 1 - 18 = 19 inside its tab.
        EXPECT_EQ(run.textsAt(static_cast<float>(c.width) - 84 + 19, kTop + 8).size(), 1u) << c.why << ": CHR";
    }
}

// END needs both a fight and this player's turn. When it has both it is lit without any hover,
// unlike CHR, which stays idle in the same run.
TEST(HaulerDash, EndLooksDarkUnlessItIsThisPlayersTurn) {
    const struct {
        bool inCombat, myTurn;
        std::uint32_t lamp;
        std::uint32_t HudTheme::*label;
    } cases[] = {
        {false, false, kLampOff, &HudTheme::textDim},
        {false, true, kLampOff, &HudTheme::textDim},
        {true, false, kLampOff, &HudTheme::textDim},
        {true, true, kLampLit, &HudTheme::textBright},
    };
    for (const auto& c : cases) {
        HaulerRun run;
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        run.draw();
        // Each tab's lamp is three discs; END's are the second tab's, centred at (605, 318).
        std::vector<PaintOp> lamps;
        for (const PaintOp& op : run.of(PaintOp::Polygon)) {
            // Sixteen points tell the lamp discs from the other polygons: the tab has 4, the half
            // discs 17 and the needle 3.
            if (op.points.size() == 16) lamps.push_back(op);
        }
        // Four tabs with three discs each. The innermost disc, the one that carries the state, is
        // the last of each three, so CHR's is at index 2 and END's at 5.
        ASSERT_EQ(lamps.size(), 12u);
        EXPECT_EQ(lamps[5].points.front(), (PointF{605 + 4, 318}));
        EXPECT_EQ(lamps[5].colour, c.lamp) << c.inCombat << c.myTurn;
        EXPECT_EQ(lamps[2].colour, kLampIdle) << "CHR with the sheet shut";
        EXPECT_EQ(run.text("END").colour, run.theme.*c.label) << c.inCombat << c.myTurn;
    }
}

// A width of 800 shows which parts move: the log and the place plate stay at the left, while the
// crew chips follow the right edge.
TEST(HaulerDash, LogPlacePlateAndChips) {
    const std::vector<std::string> log = {"THE PUMP RUNS DRY"};
    HaulerRun run(800, 360);
    run.state.log = &log;
    run.state.place = "DRY WELLS";  // 54 wide: a plate of 66
    run.state.crew = {{"ODA", 8, 10}, {"FENN", 2, 10}};
    run.pointAt(20, kTop - 5, true);
    // The pointer is on the place plate, above the plate's top, and nothing else may report the
    // press.
    EXPECT_EQ(run.draw(), (HudClicks{.placePlate = true}));

    EXPECT_TRUE(run.filled({8, kTop + 7, 292, 42}, scaleColour(run.theme.background, 80)));
    EXPECT_EQ(run.textsAt(12, kTop + 7 + 42 - 2 - 16).size(), 1u) << "the log line";
    // The well darkens toward both sides.
    EXPECT_TRUE(run.filled({8, kTop + 7, 1, 42}, 0x3C000000u));
    EXPECT_TRUE(run.filled({13, kTop + 7, 1, 42}, 0x0A000000u));
    EXPECT_TRUE(run.filled({299, kTop + 7, 1, 42}, 0x3C000000u));
    EXPECT_TRUE(run.filled({294, kTop + 7, 1, 42}, 0x0A000000u));
    EXPECT_EQ(run.fillsIn(0x0AFFFFFF).size(), 14u) << "the glare";
    EXPECT_EQ(run.fillsIn(withAlpha(run.theme.text, 10)).size(), 21u) << "the scanlines";

    const float g = kTop - 11;
    // The plate is the text's 54 pixels plus 6 on either side, and is 12 high.
    EXPECT_TRUE(run.filled({12, g, 66, 12}, run.theme.frame));
    EXPECT_TRUE(run.filled({12, g, 1, 11}, scaleColour(run.theme.frame, 130))) << "side lines";
    EXPECT_TRUE(run.filled({716, kTop - 12, 78, 11}, run.theme.frame)) << "the first chip at W - 84";
    // Further chips go to the left, each 78 wide with a gap of 4: 716 - 82 = 634.
    EXPECT_TRUE(run.filled({634, kTop - 12, 78, 11}, run.theme.frame));
}

// The state asks for each optional text, so what is missing from the recording is missing because
// of the font. The place plate goes with its text, since its width comes from it; the other parts
// have fixed sizes and stay.
TEST(HaulerDash, WithoutAFontOnlyTheTextsAndPlacePlateGo) {
    HaulerRun run;
    run.noFont();
    const std::vector<std::string> log = {"THE PUMP RUNS DRY"};
    run.state.log = &log;
    run.state.place = "DRY WELLS";
    run.state.toolName = "KNIFE";
    run.state.toolUses = 3;
    run.state.money = 5;
    run.state.maxAp = 4;
    run.state.crew = {{"ODA", 8, 10}};
    run.pointAt(320, kTop, true);
    // The tool box still takes clicks, as its rectangle doesn't depend on any text.
    EXPECT_EQ(run.draw(), (HudClicks{.toolBox = true}));
    EXPECT_TRUE(run.texts().empty());
    EXPECT_FALSE(run.filled({12, kTop - 11, 66, 12}, run.theme.frame)) << "no place plate";
    EXPECT_TRUE(run.filled({322, kTop + 9, 10, 8}, kSkin));
    EXPECT_EQ(test::pipsIn(run, {505, kTop, 60, 40}).size(), 4u);
    EXPECT_EQ(run.of(PaintOp::Polygon).size(), 4u + 12u) << "tab, dial and needle, lamps";
    EXPECT_TRUE(run.filled({462, kTop + 38, 44, 12}, scaleColour(run.theme.background, 70))) << "the readout box";
    EXPECT_TRUE(run.filled({556, kTop - 12, 78, 11}, run.theme.frame)) << "the chip";
}

// Covers what the recording can't: the real font, blending and how the parts cover one another. A
// change to the look of the dash or its widgets needs a new picture.
TEST(HaulerDash, MatchesTheReferencePicture) {
    const std::vector<std::string> log = {"THE PUMP COUGHS TWICE AND RUNS DRY.", "A DUST DEVIL CROSSES THE ROAD.",
                                          "YOU FILL TWO CANTEENS."};
    // A bare state is enough here, as expectDashPicture brings its own painter and theme.
    HudState state;
    state.log = &log;
    state.hp = 14;
    state.maxHp = 20;
    state.maxAp = 7;
    state.toolName = "SCATTERGUN";
    state.toolAp = 4;
    state.toolRange = 6;
    state.armour = 3;
    state.money = 37;
    state.toolUses = 6;
    state.place = "DRY WELLS";
    state.crew = {{"ODA", 8, 10}, {"FENN", 2, 10}};
    // Not pressed, so the picture includes one tab in its hovered look next to others at rest.
    const HudMouse mouse{560, 340, false};  // over INV
    test::expectDashPicture("hauler_1x.png", drawHaulerDash, state, mouse);
}

}  // namespace
}  // namespace bw
