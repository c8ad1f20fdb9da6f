// The yard dash's own parts are its books panel and its hp meter; the rest are the shared blocks.
#include "engine/scene/hud/yard_dash.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the yard dash from left to right: tool box, log, books panel and hp meter, then the tabs
// and crew chips. A DashFrame made for the call links the helpers and holds the clicks handed
// back. The books panel has a money counter that is drawn whether or not the yard has books, and
// lines below it that depend on them. Translucent highlights go on after the surfaces they
// brighten.
constexpr std::uint32_t kMiddleCrewLight = 0xFF3CA0E2;
// The high byte is the alpha, here 9 of 255, so the strips barely tint what is under them.
constexpr std::uint32_t kLogGlare = 0x09FFFFFF;
constexpr std::uint32_t kMeterGlint = 0x1EFFFFFF;

// The counter's five cells show the money carried, 0 to 99999.
constexpr int kCounterCells = 5;

void drawTool(DashFrame& f) {
    const HudTheme& theme = f.theme;
    drawToolBox(f, ToolBoxStyle::themed(theme));
    ToolStatusStyle status = ToolStatusStyle::themed(theme);
    status.at = {11, 2 * f.lineHeight};
    status.fallback = [&f, &theme](float x, float y) {
        const std::int32_t uses = f.state.toolUses;
        // Negative uses read HANDS FREE; 0 still reads TAKES: 0 LEFT, in the alarm colour.
        if (uses < 0) {
            f.text(x, y, "HANDS FREE", theme.textDim);
        } else {
            f.text(x, y, "TAKES: " + std::to_string(uses) + " LEFT", uses > 0 ? theme.text : theme.worldTag);
        }
    };
    drawToolStatus(f, status);
}

void drawLog(DashFrame& f) {
    drawLogWell(f, 136, 236, true);
    for (int k = 0; k < 10; ++k) {
        const float fk = static_cast<float>(k);
        // Each strip is 2 further right and 1 lower than the last, which makes a slanting band
        // over the well already drawn.
        f.fill(140 + 2 * fk, f.top + 9 + fk, 8, 1, kLogGlare);
    }
    drawPlacePlate(f, {.x = 138});
}

// The money as digit cells, the padding zeros dimmed; under 10 the amount shows in alarm.
void drawCounter(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const std::int32_t money = f.state.money;
    const float top = f.top;
    // The clamp keeps the text to one to five digits, so the unsigned subtraction below can't
    // wrap.
    const std::string digits = std::to_string(std::clamp(money, 0, 99999));
    // 42 gives a padding of 3 and the cells 00042; 0 gives 4, so its last zero counts as a real
    // digit.
    const std::size_t padding = kCounterCells - digits.size();
    const std::string cells = std::string(padding, '0') + digits;
    if (!theme.moneyUnit.empty()) f.text(388, top - 7, theme.moneyUnit.substr(0, 1), theme.textDim);
    // Tests the unclamped amount: a negative one shows as zeros with the last in the alarm colour.
    const std::uint32_t shown = money >= 10 ? theme.textBright : theme.worldTag;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Cells are 9 wide and 10 apart, which leaves a gap of one pixel.
        const float x = 398 + 10 * static_cast<float>(k);
        f.fill(x, top - 4, 9, f.lineHeight - 3, scaleColour(theme.background, 55));
        f.fill(x, top - 4, 9, 1, scaleColour(theme.background, 120));
        f.text(x + 1, top - 7, cells.substr(k, 1), k < padding ? scaleColour(theme.text, 45) : shown);
    }
}

// The lines under the counter, each LH - 4 below the last; the note only while it starts high
// enough to fit on the panel.
void drawBooksLines(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const YardSection& yard = f.state.yard;
    float y = f.top + f.lineHeight - 8;
    // Holds y by reference and moves it on after writing, so a line that is skipped leaves no gap.
    const auto line = [&](const std::string& text, std::uint32_t colour) {
        f.text(388, y, text, colour);
        y += f.lineHeight - 4;
    };
    // Without books the one line that may appear is PARCHED.
    if (!yard.hasBooks) {
        if (f.state.parched) line("PARCHED", theme.worldTag);
        return;
    }
    // Zero gets no sign and the good colour.
    line("A DAY " + std::string(yard.perDay > 0 ? "+" : "") + std::to_string(yard.perDay),
         yard.perDay < 0 ? theme.worldTag : theme.checkTag);
    if (yard.owed > 0) line("OWED " + std::to_string(yard.owed), theme.worldTag);
    // At a line height of 20 the note may start above top + 34: it fits at 28 after A DAY, but not
    // at 44 once OWED is there too. At 16 it fits in both cases.
    if (!yard.booksNote.empty() && y < f.top + 54 - f.lineHeight) {
        line(yard.booksNote, yard.booksNoteAlarm ? theme.worldTag : theme.text);
    }
}

void drawBooks(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const float top = f.top;
    drawModePanel(f, {384, top - 5, 112, 55}, scaleColour(theme.background, 90), scaleColour(theme.background, 140));
    if (f.hasFont()) {
        drawCounter(f);
        drawBooksLines(f);
    }
    // The lights aren't text, so they stay outside the font test.
    drawCrewLights(f, 388, top - 13, f.state.yard.crewLights, 12, kMiddleCrewLight);
}

// A meter 10 wide with a glint, the pips four to a row beside it, the hp and armour under them.
void drawHealth(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const HudState& state = f.state;
    const float top = f.top;
    const float frac = meterFraction(state.hp, state.maxHp);
    const bool low = isLowFraction(frac);
    const RectF meter{508, top + 8, 10, 40};
    drawBezel(f.painter, theme, meter);
    f.fill(meter.x, meter.y, meter.w, meter.h, scaleColour(theme.background, 70));
    // Rounded down to whole pixels and measured from the bottom: a fraction of 0.5 gives 19,
    // filling from top + 28 to top + 47.
    const float h = std::floor(38 * frac);
    f.fill(509, top + 47 - h, 8, h, low ? theme.worldTag : theme.checkTag);
    // Drawn over the full inner height, so the glint also shows on the empty part.
    f.fill(510, top + 9, 1, 38, kMeterGlint);

    // The ground for the pips, so it has to come before them.
    f.fill(522, top + 9, 34, 21, theme.frameDim);
    drawActionPips(f, 524, top + 11, 4, 8, 8, theme.checkTag, scaleColour(theme.frameDim, 130));
    const std::uint32_t plain = scaleColour(theme.frame, 40);
    f.text(522, top + 29, std::to_string(state.hp), low ? theme.worldTag : plain);
    f.text(540, top + 29, "A" + std::to_string(state.armour), plain);
}

}  // namespace

HudClicks drawYardDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    drawBackdrop(f, {378, 8, 502, 14}, [&f] { f.fill(386, f.top - 14, 108, 1, scaleColour(f.theme.frame, 150)); });
    drawTool(f);
    drawLog(f);
    drawBooks(f);
    drawHealth(f);
    drawTabGrid(f, "BKS", state.yard.hasBooks, false);
    drawCrewChips(f, 294);
    return f.clicks;
}

}  // namespace bw
