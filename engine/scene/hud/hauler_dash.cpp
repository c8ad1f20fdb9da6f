// The hauler dash draws its own plate, tool box, dial and tabs; the log well, place plate, pips
// and crew chips are the shared blocks.
#include "engine/scene/hud/hauler_dash.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/scene/hud/dash_frame.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Paints the hauler dash block by block over one plate and gathers the clicks made on it.
// drawHaulerDash builds a DashFrame from the painter, theme, state and mouse and hands it to each
// block in turn. The order matters because later blocks paint over earlier ones: the plate comes
// first, and the pips follow the dial, whose bezel fills the ground under them. Most positions are
// fixed offsets from the frame's top, while the tabs, the crew chips and the right-hand stripes
// are measured from its width. The tool box and tabs record their clicks in the frame, which the
// entry function returns at the end.
constexpr std::uint32_t kHazard = 0xFF34A0C4;
constexpr std::uint32_t kSkin = 0xFF628AC0;
constexpr std::uint32_t kFingerGap = 0xFF385078;
constexpr std::uint32_t kCuff = 0xFF33455A;
constexpr std::uint32_t kGlare = 0x0AFFFFFF;

constexpr std::uint32_t black(std::uint8_t alpha) { return std::uint32_t{alpha} << 24; }

// The dial's centre x; its centre y is top + 36.
constexpr float kDialX = 484;

void drawPlate(DashFrame& f) {
    // When a picture serves as the backdrop, all the drawn plate work is skipped, rivets and
    // stripes included; the other blocks still draw on top of it.
    if (drawFrameArt(f, 9)) return;
    const std::uint32_t frame = f.theme.frame;
    const float top = f.top, w = f.width;
    const auto shade = [&](int percent) { return scaleColour(frame, percent); };
    f.fill(0, top, w, kPlateHeight, frame);
    f.painter.drawSpeckle({0, top + 3, w, 49}, frame);
    f.fill(0, top, w, 1, shade(140));
    f.fill(0, top + 1, w, 1, shade(118));
    f.fill(0, top + 53, w, 5, shade(70));
    f.fill(0, top + 52, w, 1, shade(55));
    for (float x : {308.0f, 458.0f, 552.0f}) f.fill(x, top + 2, 1, 50, shade(60));

    const std::array<PointF, 4> tab{{{300, top + 1}, {310, top - 9}, {456, top - 9}, {466, top + 1}}};
    f.painter.fillPolygon(tab, frame);
    f.fill(310, top - 9, 146, 1, shade(150));
    // One-pixel steps trace the tab's two slopes, each rising a pixel per column: light from (300,
    // top) up to (309, top - 9), dark from (465, top) up to (456, top - 9).
    for (int i = 0; i < 10; ++i) {
        const float fi = static_cast<float>(i);
        f.fill(300 + fi, top - fi, 1, 1, shade(135));
        f.fill(465 - fi, top - fi, 1, 1, shade(60));
    }
    for (float x : {322.0f, 330.0f, 426.0f, 434.0f}) f.fill(x, top - 6, 5, 1, shade(50));

    // Stripes four columns wide with a gap of four, in both bottom corners.
    for (float left : {0.0f, w - 64}) {
        for (int i = 0; i < 64; ++i) {
            // 400 is a multiple of 8, so the remainder is that of i alone: columns 0 to 3 are
            // painted, 4 to 7 are not, and each corner gets eight stripes.
            if ((i + 400) % 8 <= 3) f.fill(left + static_cast<float>(i), top + 54, 1, 4, kHazard);
        }
    }

    // Rivets every 48 pixels, none under the tab.
    if (w > 12) {
        for (float g = 12; g < w; g += 48) {
            // From 12 in steps of 48 this skips 300, 348, 396 and 444; the row stops at 252 and
            // resumes at 492.
            if (g < 296 || g > 470) drawRivet(f.painter, g, top + 3);
        }
    }
    drawRivet(f.painter, 314, top - 5);
    drawRivet(f.painter, 452, top - 5);
}

void drawLog(DashFrame& f) {
    const float top = f.top;
    drawLogWell(f, 8, 292, false);
    // The black fades from alpha 60 at the outermost column to 10 at the sixth, on both sides, so
    // the log looks sunk into the plate. It has to follow drawLogWell to darken what that drew.
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        const std::uint32_t shade = black(static_cast<std::uint8_t>(60 - 10 * i));
        f.fill(8 + fi, top + 7, 1, 42, shade);
        f.fill(299 - fi, top + 7, 1, 42, shade);
    }
    drawPlacePlate(f, {.x = 12, .sideLines = true});
    drawLogScanlines(f, 8, 292);
    // Each row moves 2 pixels right, making a slanted streak of light; the alpha of 10 in kGlare
    // keeps the log readable through it.
    for (int i = 0; i < 14; ++i) {
        const float fi = static_cast<float>(i);
        f.fill(12 + 2 * fi, top + 9 + fi, 10, 1, kGlare);
    }
    for (const PointF& corner : {PointF{8, 7}, PointF{8, 46}, PointF{297, 7}, PointF{297, 46}}) {
        f.fill(corner.x, top + corner.y, 3, 3, black(70));
    }
}

// A bare hand in the slot when the tool has no picture to show.
void drawDefaultHand(DashFrame& f) {
    const float top = f.top;
    f.fill(322, top + 9, 10, 8, kSkin);
    for (float x : {323.0f, 325.5f, 328.0f, 330.5f}) f.fill(x, top + 7, 2, 3, kSkin);
    // The strips are wider than the half-pixel gaps between the fingers and run 3 pixels into the
    // palm, which is why they come after both.
    for (float x : {324.5f, 327.0f, 329.5f}) f.fill(x, top + 8, 1, 4, kFingerGap);
    f.fill(320, top + 11, 3, 4, kSkin);
    f.fill(324, top + 17, 7, 3, kCuff);
}

void drawToolIcon(DashFrame& f) {
    const HudState& state = f.state;
    // The hand stands in only when there is no atlas or no sprite name. A name that findSprite
    // does not find leaves the slot empty.
    if (!state.atlas || state.toolSprite.empty()) {
        drawDefaultHand(f);
        return;
    }
    if (const Sprite* icon = findSprite(*state.atlas, state.toolSprite)) {
        f.painter.drawSprite(*state.atlas, *icon, 318 + static_cast<float>(icon->anchorX),
                             f.top + 5 + static_cast<float>(icon->anchorY), 255, 0xFFFFFFFF);
    }
}

// The water line under the tool when no fight or target claims the status line.
void drawMoneyLine(DashFrame& f, float x, float y) {
    const HudState& state = f.state;
    const HudTheme& theme = f.theme;
    // Negative money hides the whole line, the PARCHED note with it.
    if (state.money < 0) return;
    std::string line = theme.moneyName + " " + std::to_string(state.money) + " " + theme.moneyUnit;
    if (state.parched) line += "  PARCHED";
    // The alarm colour starts below 10: 9 is shown in it and 10 is not, unless parched is set.
    f.text(x, y, line, state.parched || state.money < 10 ? theme.worldTag : theme.textDim);
}

void drawToolTexts(DashFrame& f) {
    const HudState& state = f.state;
    const HudTheme& theme = f.theme;
    const float top = f.top, lh = f.lineHeight;
    f.text(343, top - 2, state.toolName, theme.textBright);
    if (state.aimed) {
        f.text(343, top + lh - 5, "AIMED  AP " + std::to_string(state.aimedAp), theme.checkTag);
    } else {
        f.text(343, top + lh - 5, "AP " + std::to_string(state.toolAp) + "  RNG " + std::to_string(state.toolRange),
               theme.text);
    }
    ToolStatusStyle status = ToolStatusStyle::themed(theme);
    status.at = {318, 2 * lh - 8};
    // The callback holds f by reference, so it must not be kept beyond the life of the frame; here
    // it is used by the drawToolStatus call just below.
    status.fallback = [&f](float x, float y) { drawMoneyLine(f, x, y); };
    drawToolStatus(f, status);

    if (state.toolUses < 0) return;
    const std::string uses = std::to_string(state.toolUses);
    const float w = static_cast<float>(f.textWidth(uses));
    // Whatever the line height, the backing ends at x 339 and top + 23, the lower right corner of
    // the icon slot, because lh cancels out. The number grows to the left from there.
    f.fill(337 - w, top + 26 - lh, w + 2, lh - 3, scaleColour(theme.background, 70));
    f.text(338 - w, top + 24 - lh, uses, state.toolUses > 0 ? theme.textBright : theme.worldTag);
}

void drawMiddleToolBox(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const float top = f.top;
    const RectF box{314, top - 2, 138, 50};
    f.painter.drawFramedBox(theme, box, f.hovered(box) ? scaleColour(theme.background, 150) : theme.background);
    f.click(box, f.clicks.toolBox);
    // The 24x24 square goes under the 22x22 slot, so an aimed tool shows it as a one-pixel border;
    // drawn after the slot it would hide it.
    if (f.state.aimed) f.fill(316, top, 24, 24, theme.checkTag);
    f.fill(317, top + 1, 22, 22, scaleColour(theme.background, 160));
    // The icon comes before the texts because the use count lies over its lower corner.
    drawToolIcon(f);
    if (f.hasFont()) drawToolTexts(f);
}

// The point at angle a (radians, counter-clockwise from the right) at radius r from the dial's
// centre.
PointF onDial(float c, double a, double r) {
    // The sine is subtracted because y grows downwards on the canvas.
    return {kDialX + static_cast<float>(r * std::cos(a)), c - static_cast<float>(r * std::sin(a))};
}

// The angle of a dial reading from 0 (left) to 1 (right), the scale leaving 6 % free at each end.
double dialAngle(double t) { return std::numbers::pi * (1 - (0.06 + 0.88 * t)); }

void drawHpDial(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const HudState& state = f.state;
    const float top = f.top, c = top + 36;
    drawBezel(f.painter, theme, {460, top + 8, 90, 42});
    // The 17 points run from the left end to the right in steps of a sixteenth of pi, and closing
    // the polygon draws the flat lower edge through the centre. Radius 25 under radius 23 leaves a
    // 2-pixel ring.
    const auto halfDisc = [&](double r, std::uint32_t colour) {
        std::array<PointF, 17> half;
        for (std::size_t i = 0; i < half.size(); ++i) {
            half[i] = onDial(c, std::numbers::pi * (1 - static_cast<double>(i) / 16), r);
        }
        f.painter.fillPolygon(half, colour);
    };
    halfDisc(25, theme.frameDim);
    halfDisc(23, scaleColour(theme.background, 130));
    for (int i = 0; i <= 10; ++i) {
        const PointF p = onDial(c, dialAngle(i / 10.0), 21);
        // The marks at 0, 5 and 10 are double size, and those up to 3 take the alarm colour to
        // match the limit in isLowFraction.
        const float s = i % 5 == 0 ? 2 : 1;
        f.fill(std::floor(p.x), std::floor(p.y), s, s, i <= 3 ? theme.worldTag : theme.textDim);
    }

    const float frac = meterFraction(state.hp, state.maxHp);
    const bool low = isLowFraction(frac);
    const double a = dialAngle(frac);
    const float sa = static_cast<float>(std::sin(a)), ca = static_cast<float>(std::cos(a));
    // The first two points lie 1.6 to either side of the centre, at right angles to the needle. At
    // half hp they are (484 - 1.6, c) and (484 + 1.6, c), with the tip at (484, c - 19), short of
    // the marks at radius 21.
    const std::array<PointF, 3> needle{{{kDialX - 1.6f * sa, c - 1.6f * ca},
                                        {kDialX + 1.6f * sa, c + 1.6f * ca},
                                        onDial(c, a, 19)}};
    f.painter.fillPolygon(needle, low ? theme.worldTag : theme.textBright);
    f.fill(482, c - 2, 4, 3, theme.frameDim);
    f.fill(483, c - 2, 2, 1, scaleColour(theme.text, 90));

    f.painter.drawFramedBox(theme, {462, top + 38, 44, 12}, scaleColour(theme.background, 70));
    // The text shows the numbers unclamped: at 120 of 100 the needle rests at full while the
    // readout says 120/100.
    const std::string readout = std::to_string(state.hp) + "/" + std::to_string(state.maxHp);
    f.text(kDialX - static_cast<float>(f.textWidth(readout)) / 2, top + 35, readout, low ? theme.worldTag : theme.text);
}

// Must run after drawHpDial: the bezel there paints x 457 to 553, which would cover most of this
// block.
void drawPips(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const float top = f.top;
    f.fill(511, top + 11, 44, 21, theme.frameDim);
    drawActionPips(f, 514, top + 13, 5, 8, 9, theme.checkTag, scaleColour(theme.frameDim, 130));
    f.text(510, top + 31, "ARM " + std::to_string(f.state.armour), scaleColour(theme.frame, 40));
}

// Four 38-wide tabs, END among them at all times: it works and lights only on this player's turn
// in a fight.
void drawTabs(DashFrame& f) {
    const HudState& state = f.state;
    const float left = f.width - 84, right = f.width - 44, upper = f.top + 6, lower = f.top + 30;
    // Two 38-wide columns with a gap of 2 make 78, and two 20-high rows with a gap of 4 make 44.
    // The bezel's dark fill shows through the gaps.
    drawBezel(f.painter, f.theme, {left, upper, 78, 44});
    const auto tab = [&](float x, float y, std::string_view label, bool enabled, bool active) {
        return drawLampTab(f.painter, f.theme, {x, y, 38, 20}, label, f.mouse, enabled, active);
    };
    // Both flags are needed, so a myTurn left set outside a fight does not enable END; drawLampTab
    // returns false for a disabled tab.
    const bool myTurn = state.inCombat && state.myTurn;
    if (tab(left, upper, "CHR", true, state.sheetOpen)) f.clicks.characterTab = true;
    if (tab(right, upper, "END", myTurn, myTurn)) f.clicks.endTurn = true;
    if (tab(left, lower, "INV", true, false)) f.clicks.inventoryTab = true;
    if (tab(right, lower, "LOG", true, false)) f.clicks.logTab = true;
}

}  // namespace

HudClicks drawHaulerDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    drawPlate(f);
    drawLog(f);
    drawMiddleToolBox(f);
    drawHpDial(f);
    drawPips(f);
    drawTabs(f);
    drawCrewChips(f, f.width - 84);
    return f.clicks;
}

}  // namespace bw
