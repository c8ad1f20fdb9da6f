// The blocks every dash shares: backdrop, tool box and its status line, log well, place plate,
// health column with its pips, tab grid, crew chips and crew lights.
#include "engine/scene/hud/dash_frame.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/scene/hud/dash_text_fit.hpp"
#include "render/colour.hpp"
#include "render/text_layout.hpp"

namespace bw {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The sprite of a non-empty id in the state's atlas, or null.
const Sprite* stateSprite(const HudState& state, const std::string& id) {
    // The atlas is tested before it is dereferenced, so a null atlas or an empty id gives null.
    // Callers rely on this: once they hold a sprite, they dereference state.atlas without testing
    // it again.
    if (!state.atlas || id.empty()) return nullptr;
    return findSprite(*state.atlas, id);
}

// The place as the plate shows it: with the cut, a label too wide for the log well keeps what
// follows its first run of three spaces (a place name "REGION   SPOT" shows the spot alone).
std::string placeLabel(const DashFrame& f, const PlacePlateStyle& style) {
    const std::string& place = f.state.place;
    // The threshold is strict: with a wellWidth of 200 a label of 192 pixels stays whole and one
    // of 193 is cut. A style that asks for the cut has to set wellWidth too, because the default 0
    // makes the limit -8 and every label with the run would be cut.
    if (style.threeSpaceCut && static_cast<float>(f.textWidth(place)) > style.wellWidth - 8) {
        const std::size_t run = place.find("   ");
        // Exactly three characters are skipped, so a run of four spaces leaves one at the front. A
        // wide label without the run falls through and is shown whole.
        if (run != std::string::npos) return place.substr(run + 3);
    }
    return place;
}

}  // namespace

// Members are initialised in the order the class declares them, so height must stay declared
// before top, which is computed from it. Painter, theme, state and mouse are kept as references
// and must outlive the frame.
DashFrame::DashFrame(Painter& p, const HudTheme& t, const HudState& s, const HudMouse& m)
    : painter(p),
      theme(t),
      state(s),
      mouse(m),
      width(static_cast<float>(p.targetWidth())),
      height(static_cast<float>(p.targetHeight())),
      top(height - kPlateHeight),
      lineHeight(hudLineHeight(t)) {}

// The bw:: qualifier is needed: inside the class the bare name finds this member, which hides the
// free function.
int DashFrame::textWidth(std::string_view s) const { return theme.font ? bw::textWidth(theme.font->regular, s) : 0; }

void DashFrame::text(float x, float y, std::string_view s, std::uint32_t colour) const {
    if (theme.font) painter.drawText(*theme.font, x, y, s, colour);
}

// Measures first and starts the text that far left of right. Without a font it draws nothing and
// returns 0, so a caller that uses the result to place its next item moves by nothing.
int DashFrame::textEndingAt(float right, float y, std::string_view s, std::uint32_t colour) const {
    const int w = textWidth(s);
    text(right - static_cast<float>(w), y, s, colour);
    return w;
}

bool drawFrameArt(DashFrame& f, float tabHeight) {
    const Sprite* art = stateSprite(f.state, f.state.frameArt);
    if (!art) return false;
    f.painter.drawSprite(*f.state.atlas, *art, 0, f.top - tabHeight - 1, 255, kOpaqueWhite);
    return true;
}

// The bottom corners lie at top + 1, one row inside the plate, so the two shapes join without a
// gap. With left 10, slant 6, right 110 and height 12, the base runs from 10 to 110 and the upper
// edge from 16 to 104 at top - 12.
void fillBackdropTab(DashFrame& f, const BackdropShape& shape, std::uint32_t colour) {
    const float top = f.top;
    const std::array<PointF, 4> tab{{{shape.tabLeft, top + 1},
                                     {shape.tabLeft + shape.tabSlant, top - shape.tabHeight},
                                     {shape.tabRight - shape.tabSlant, top - shape.tabHeight},
                                     {shape.tabRight, top + 1}}};
    f.painter.fillPolygon(tab, colour);
}

void drawBackdrop(DashFrame& f, const BackdropShape& shape, const std::function<void()>& tabExtras) {
    // Frame art replaces the whole drawn backdrop, so with it tabExtras is never called. Anything
    // a dash must show in both cases has to be drawn outside that callback.
    if (drawFrameArt(f, shape.tabHeight)) return;
    const std::uint32_t frame = f.theme.frame;
    const float top = f.top;
    f.fill(0, top, f.width, kPlateHeight, frame);
    f.painter.drawSpeckle({0, top + 3, f.width, 49}, frame);
    fillBackdropTab(f, shape, frame);
    // Calling an empty std::function throws, hence the test.
    if (tabExtras) tabExtras();
    // Comes after the tab and its extras, which reach into this row, so the light edge runs
    // unbroken across the full width.
    f.fill(0, top, f.width, 1, scaleColour(frame, 140));
    // Rows 53 to 57 are the last five of the 58-pixel plate.
    f.fill(0, top + 53, f.width, 5, scaleColour(frame, 70));
}

// Sets colours only; sizes, offsets and callbacks keep the defaults of the struct, and a dash
// changes those it needs on the returned copy.
ToolBoxStyle ToolBoxStyle::themed(const HudTheme& theme) {
    ToolBoxStyle s;
    s.face = theme.background;
    s.faceHovered = scaleColour(theme.background, 150);
    s.slot = scaleColour(theme.background, 160);
    s.nameColour = theme.textBright;
    s.aimedColour = theme.checkTag;
    s.apColour = theme.text;
    return s;
}

ToolBoxStyle ToolBoxStyle::inked(const HudTheme& theme, std::uint32_t face, int hoverPercent, std::uint32_t slot,
                                 std::uint32_t ink, std::uint32_t greyInk) {
    ToolBoxStyle s;
    s.face = face;
    s.faceHovered = scaleColour(face, hoverPercent);
    s.slot = slot;
    s.nameColour = ink;
    s.aimedColour = theme.worldTag;
    s.apColour = greyInk;
    return s;
}

// Paints from back to front: rim, face, decorations, aimed frame, slot, slot extras, icon, then
// text. Moving a step changes what covers what.
void drawToolBox(DashFrame& f, const ToolBoxStyle& style) {
    const HudState& state = f.state;
    const float top = f.top;
    const RectF box{8, top + 7, style.width, 42};
    drawBezel(f.painter, f.theme, box);
    f.painter.drawFramedBox(f.theme, box, f.hovered(box) ? style.faceHovered : style.face);
    if (style.decorations) style.decorations();
    // Registered before the font test below, so the box can be clicked even when its text is not
    // drawn.
    f.click(box, f.clicks.toolBox);

    const RectF& aim = style.aimedFrame;
    // Filled as a solid square that the slot then covers. With the default rectangles, 24 by 24
    // under 22 by 22 and offset by one pixel, a border of one pixel remains visible. The x values
    // are measured from the target's left edge, not from the box.
    if (state.aimed) f.fill(aim.x, top + aim.y, aim.w, aim.h, f.theme.checkTag);
    const RectF& slot = style.slotRect;
    f.fill(slot.x, top + slot.y, slot.w, slot.h, style.slot);
    if (style.slotExtras) style.slotExtras();
    if (const Sprite* icon = stateSprite(state, state.toolSprite)) {
        f.painter.drawSprite(*state.atlas, *icon, style.icon.x + static_cast<float>(icon->anchorX),
                             top + style.icon.y + static_cast<float>(icon->anchorY), 255, kOpaqueWhite);
    }

    if (!f.hasFont()) return;
    const std::string name = style.ellipsis ? fitWithEllipsis(f.theme, state.toolName, style.fitWidth)
                                            : trimToWidth(f.theme, state.toolName, style.fitWidth);
    f.text(style.name.x, top + style.name.y, name, style.nameColour);
    // Depends on the line height but not on name.y: a dash that moves the name down must adjust
    // apLine as well.
    const float apY = top + f.lineHeight + style.apLine;
    if (state.aimed) {
        f.text(style.name.x, apY, "AIMED AP " + std::to_string(state.aimedAp), style.aimedColour);
    } else {
        f.text(style.name.x, apY, "AP " + std::to_string(state.toolAp) + " RNG " + std::to_string(state.toolRange),
               style.apColour);
    }
}

ToolStatusStyle ToolStatusStyle::themed(const HudTheme& theme) {
    ToolStatusStyle s;
    s.hitColour = theme.checkTag;
    s.turnColour = theme.checkTag;
    s.waitColour = theme.textDim;
    return s;
}

ToolStatusStyle ToolStatusStyle::inked(const HudTheme& theme, std::uint32_t greyInk,
                                       std::function<void(float x, float y)> fallback) {
    ToolStatusStyle s;
    s.hitColour = theme.worldTag;
    s.turnColour = theme.worldTag;
    s.waitColour = greyInk;
    s.fallback = std::move(fallback);
    return s;
}

void drawToolStatus(DashFrame& f, const ToolStatusStyle& style) {
    if (!f.hasFont()) return;
    const HudState& state = f.state;
    const float x = style.at.x, y = f.top + style.at.y;
    // Zero counts as a chance and is shown as "0%"; only a negative value means there is none. As
    // this test comes first, a hit chance hides the turn word during a fight.
    if (state.hitChance >= 0) {
        f.text(x, y, std::to_string(state.hitChance) + "% " + state.targetName, style.hitColour);
    } else if (state.inCombat) {
        if (state.myTurn) {
            f.text(x, y, style.turnWord, style.turnColour);
        } else {
            f.text(x, y, "WAIT...", style.waitColour);
        }
    } else if (style.fallback) {
        // Reached only outside a fight and without a hit chance. The callback receives target
        // coordinates, with f.top already added.
        style.fallback(x, y);
    }
}

void drawLogWell(DashFrame& f, float x, float w, bool scanlines, std::optional<std::uint32_t> face) {
    const RectF well{x, f.top + 7, w, 42};
    drawBezel(f.painter, f.theme, well);
    f.painter.drawFramedBox(f.theme, well, face.value_or(scaleColour(f.theme.background, 80)));
    // A null log leaves the well empty, with its rim and face still drawn.
    if (f.state.log) drawLogPanel(f.painter, f.theme, well, *f.state.log);
    // Last, so that the stripes lie over the log's text.
    if (scanlines) drawLogScanlines(f, x, w);
}

void drawLogScanlines(DashFrame& f, float x, float w) { f.painter.drawStripedRect({x, f.top + 7, w, 42}, f.theme.text); }

void drawPlacePlate(DashFrame& f, const PlacePlateStyle& style) {
    // Returning here also skips the click area, so placePlate cannot be set while no plate is
    // visible.
    if (f.state.place.empty() || !f.hasFont()) return;
    const std::uint32_t frame = f.theme.frame;
    const std::string label = placeLabel(f, style);
    const float tw = static_cast<float>(f.textWidth(label));
    const float pw = tw + 12, g = f.top - 11;
    // The 14 is the 12 pixels of padding in pw plus the gap of 2. For a right edge of 500 and a
    // label 60 wide, x is 426, pw is 72 and the plate ends at 498.
    const float x = style.alignRight ? style.x - tw - 14 : style.x;
    f.click({x, g, pw, 11}, f.clicks.placePlate);
    // Twelve rows from top - 11 reach one row into the dash's plate and cover its light edge
    // there, while the click area above stops at 11 rows, just short of that row.
    f.fill(x, g, pw, 12, style.plate.value_or(frame));
    f.fill(x, g, pw, 1, style.topLine.value_or(scaleColour(frame, 150)));
    if (style.sideLines) {
        f.fill(x, g, 1, 11, scaleColour(frame, 130));
        f.fill(x + pw - 1, g, 1, 11, scaleColour(frame, 55));
    }
    if (style.rivets) {
        drawRivet(f.painter, x + 3, g + 5);
        drawRivet(f.painter, x + pw - 4, g + 5);
    }
    f.text(x + style.labelInset, g - 3, label, style.label.value_or(scaleColour(frame, 35)));
}

void drawActionPips(DashFrame& f, float x, float y, int perRow, float dx, float dy, std::uint32_t lit,
                    std::uint32_t unlit) {
    // Keeps the remainder and division below from dividing by zero when perRow is 0.
    const int n = std::max(perRow, 1);
    for (std::int32_t i = 0; i < f.state.maxAp; ++i) {
        // With three to a row and steps of 8, pip 4 lands in column 1 of row 1, at (x + 8, y + 8).
        // Outside a fight every pip is unlit, and AP beyond maxAp adds no pips.
        f.painter.drawPip(x + static_cast<float>(i % n) * dx, y + static_cast<float>(i / n) * dy,
                          f.state.inCombat && i < f.state.ap, lit, unlit);
    }
}

void drawHealthColumn(DashFrame& f, const HealthColumnStyle& style) {
    const HudTheme& theme = f.theme;
    const float top = f.top, x = style.x;
    const RectF column{x, top + 8, 8, 40};
    drawBezel(f.painter, theme, column);
    f.fill(column.x, column.y, column.w, column.h, style.face.value_or(scaleColour(theme.background, 70)));
    const float frac = meterFraction(f.state.hp, f.state.maxHp);
    const bool low = isLowFraction(frac);
    // The column is 40 high and keeps a pixel free at each end, which leaves 38. Rounding down
    // gives whole pixels: a fraction of 0.3 makes 11.
    const float h = std::floor(38 * frac);
    // The meter grows upwards from the fixed foot at top + 47, so its y moves up as h rises. The
    // same low flag picks the number's colour below, which keeps the two in step.
    f.fill(x + 1, top + 47 - h, 6, h, low ? style.low.value_or(theme.worldTag) : style.high.value_or(theme.checkTag));
    if (style.highlight) f.fill(x + 2, top + 47 - h, 1, h, *style.highlight);
    drawActionPips(f, style.pips.x, top + style.pips.y, style.perRow, 8, 8, style.pipLit.value_or(theme.checkTag),
                   style.pipUnlit.value_or(scaleColour(theme.frameDim, 130)));
    f.text(style.numberX, top + 33, std::to_string(f.state.hp),
           low ? style.numberLow.value_or(theme.worldTag) : style.numberHigh.value_or(scaleColour(theme.frame, 40)));
}

void drawTabGrid(DashFrame& f, std::string_view modeLabel, bool modeEnabled, bool modeActive) {
    const HudState& state = f.state;
    const float left = f.width - 80, right = f.width - 40, upper = f.top + 6, lower = f.top + 30;
    drawBezel(f.painter, f.theme, {left, upper, 76, 44});
    // One call both draws a tab and reports its click, so each tab has to be called in every frame
    // in which it should appear.
    const auto tab = [&](float x, float y, std::string_view label, bool enabled, bool active) {
        return drawLampTab(f.painter, f.theme, {x, y, 36, 20}, label, f.mouse, enabled, active);
    };
    if (tab(left, upper, "CHR", true, state.sheetOpen)) f.clicks.characterTab = true;
    if (tab(right, upper, "INV", true, false)) f.clicks.inventoryTab = true;
    if (tab(left, lower, "LOG", true, false)) f.clicks.logTab = true;
    if (state.inCombat) {
        // The tab call stands before the turn test on purpose: with the operands swapped,
        // short-circuiting would leave END undrawn on other players' turns. A click then is
        // ignored.
        if (tab(right, lower, "END", true, state.myTurn) && state.myTurn) f.clicks.endTurn = true;
    } else if (tab(right, lower, modeLabel, modeEnabled, modeActive)) {
        f.clicks.modePanel = true;
    }
}

void drawModePanel(DashFrame& f, const RectF& r, std::uint32_t face, std::uint32_t faceHovered) {
    drawBezel(f.painter, f.theme, r);
    f.painter.drawFramedBox(f.theme, r, f.hovered(r) ? faceHovered : face);
    f.click(r, f.clicks.modePanel);
}

void drawRightBlocks(DashFrame& f, const RightBlocks& blocks) {
    // The same width goes to the well and to the place plate, so the label is cut against the well
    // really drawn. On a target 640 wide with wellX 200, right is 550, the well is 350 wide and
    // the cut starts above 342; the tabs begin at 560.
    const float right = f.width - 90, wellWidth = right - blocks.wellX;
    drawLogWell(f, blocks.wellX, wellWidth, blocks.scanlines);
    drawPlacePlate(f, {.x = right, .alignRight = true, .threeSpaceCut = true, .wellWidth = wellWidth});
    drawHealthColumn(f, {});
    drawTabGrid(f, blocks.modeLabel, blocks.modeEnabled, blocks.modeActive);
}

void drawCrewChips(DashFrame& f, float x0) {
    const HudTheme& theme = f.theme;
    const float top = f.top;
    float x = x0;
    for (const CrewChip& chip : f.state.crew) {
        f.fill(x, top - 12, 78, 11, theme.frame);
        f.fill(x, top - 12, 78, 1, scaleColour(theme.frame, 140));
        f.fill(x + 30, top - 9, 44, 5, theme.frameDim);
        const float frac = meterFraction(chip.value, chip.max);
        // The bar is 44 wide when full, so a fraction of 0.25 fills 11 pixels. Unlike the health
        // column, the width is not rounded.
        f.fill(x + 30, top - 9, 44 * frac, 5, isLowFraction(frac) ? theme.worldTag : theme.checkTag);
        f.text(x + 3, top - 16, chip.name, theme.frameDim);
        // Chips run leftwards: 78 pixels of chip and a gap of 4. From x0 = 500 the left edges are
        // 500, 418 and 336.
        x -= 82;
    }
}

void drawCrewLights(DashFrame& f, float x, float y, std::span<const std::int32_t> values, std::size_t maxShown,
                    std::uint32_t middle) {
    const HudTheme& theme = f.theme;
    const std::uint32_t unlit = scaleColour(theme.frameDim, 130);
    // The smaller of the two counts bounds the loop, so a short list is never read past its end
    // and an empty one draws nothing.
    const std::size_t shown = std::min(values.size(), maxShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::int32_t v = values[i];
        // Both limits belong to the better colour: 50 gives checkTag and 25 gives middle, while 24
        // gives worldTag.
        const std::uint32_t colour = v >= 50 ? theme.checkTag : v >= 25 ? middle : theme.worldTag;
        f.painter.drawPip(x + 9 * static_cast<float>(i), y, true, colour, unlit);
    }
}

}  // namespace bw
