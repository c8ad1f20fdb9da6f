// The town dash: the shared blocks around the town board.
#include "engine/scene/hud/town_dash.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/dash_text_fit.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the town dash from the town section of the state: backdrop, tool box, town board, then the
// blocks to its right. One DashFrame goes through all the helpers and collects the clicks returned
// at the end. The board's frame and click are set up without a font, and its texts and stat bars
// are added when there is one. The bell flag drives the board's light and word as well as the
// active state of the TWN tab.
constexpr std::uint32_t kPaper = 0xFFB8CED6;
constexpr std::uint32_t kInk = 0xFF22282C;
constexpr std::uint32_t kGreyInk = 0xFF4E5C64;
constexpr std::uint32_t kSlate = 0xFF566870;
constexpr std::uint32_t kSlot = 0xFF504A46;
constexpr std::uint32_t kStone = 0xFF92A8B0;
constexpr std::uint32_t kBoard = 0xFF161E12;
constexpr std::uint32_t kBoardHovered = 0xFF202C1C;
constexpr std::uint32_t kGreen = 0xFF96DC96;
constexpr std::uint32_t kAmber = 0xFF5CB8E8;
constexpr std::uint32_t kTrough = 0xFF0C120A;

constexpr RectF kBoardRect{206, -19, 216, 70};  // y from top

// A stat bar 62 pixels long; a negative value leaves the trough empty.
void drawStatBar(DashFrame& f, float x, float y, std::int32_t value) {
    f.fill(x, y + 2, 62, 5, kTrough);
    if (value < 0) return;
    // Values over 100 are capped so the bar stays inside its trough: 150 fills the same 62 pixels
    // as 100.
    const float frac = std::min(static_cast<float>(value) / 100, 1.0f);
    // The low test comes first, so a low value gets the alarm colour before the amber range is
    // tried.
    const std::uint32_t colour = isLowFraction(frac) ? f.theme.worldTag : frac < 0.55f ? kAmber : kGreen;
    // Rounding down gives whole pixels: 25 is 15.5 and draws 15.
    f.fill(x, y + 2, std::floor(62 * frac), 5, colour);
}

// The board's writing: heading, bell, treasury and its change, the stat meters, population and
// notice.
void drawBoardTexts(DashFrame& f) {
    const TownSection& town = f.state.town;
    const HudTheme& theme = f.theme;
    const float top = f.top, lh = f.lineHeight;

    // A town without a name is still the municipality, once.
    f.text(212, top - 24, town.townName.empty() ? "MUNICIPAL" : town.townName + " MUNICIPAL", kSlate);
    f.painter.drawPip(410, top - 18, town.bell, theme.worldTag, scaleColour(kSlate, 120));
    f.text(376, top - 24, "BELL", town.bell ? theme.worldTag : kSlate);

    // A debt keeps its minus sign and turns to the alarm colour.
    f.text(215, top - 11, theme.moneyName + " " + std::to_string(town.treasury),
           town.treasury < 0 ? theme.worldTag : kAmber);
    // Zero counts as gaining and reads +0/DAY; a loss brings its own minus from to_string.
    const bool gaining = town.treasuryPerDay >= 0;
    f.textEndingAt(413, top - 11, (gaining ? "+" : "") + std::to_string(town.treasuryPerDay) + "/DAY",
                   gaining ? kGreen : theme.worldTag);

    // The table is laid out as on screen: trust and water above, power and safety below.
    const struct {
        const char* label;
        std::int32_t value;
    } rows[2][2] = {{{"TRU", town.trust}, {"WAT", town.water}}, {{"PWR", town.power}, {"SAF", town.safety}}};
    const float rowY[2] = {top + lh - 14, top + 2 * lh - 18};
    const std::uint32_t labelColour = scaleColour(kGreen, 70);
    for (int row = 0; row < 2; ++row) {
        const float y = rowY[row];
        f.text(215, y - 3, rows[row][0].label, labelColour);
        drawStatBar(f, 241, y, rows[row][0].value);
        f.text(318, y - 3, rows[row][1].label, labelColour);
        drawStatBar(f, 344, y, rows[row][1].value);
    }

    const float bottomRow = top + 48 - lh;
    // Stays 0 when the population is negative and not drawn, which leaves the notice the whole
    // row.
    int popWidth = 0;
    if (town.population >= 0) {
        popWidth = f.textEndingAt(413, bottomRow, "POP " + std::to_string(town.population), scaleColour(kGreen, 80));
    }
    if (!town.notice.empty()) {
        // The notice starts at 215 and the population ends at 413, so 190 less the population's
        // width keeps 8 pixels between them: a population 30 wide leaves 160.
        const std::string notice = fitWithEllipsis(theme, "! " + town.notice, static_cast<float>(190 - popWidth));
        f.text(215, bottomRow, notice, town.noticeUrgent ? theme.worldTag : kAmber);
    }
}

void drawTownBoard(DashFrame& f) {
    const float top = f.top;
    // kBoardRect holds y as an offset, so top has to be added before it is used for drawing,
    // hovering or clicking.
    const RectF board{kBoardRect.x, top + kBoardRect.y, kBoardRect.w, kBoardRect.h};
    drawBezel(f.painter, f.theme, board);
    f.fill(board.x, board.y, board.w, board.h, kStone);
    f.fill(board.x, board.y, board.w, 1, kPaper);
    f.fill(board.x, top + 49, board.w, 2, kSlate);
    f.painter.drawFramedBox(f.theme, {211, top - 10, 206, 57}, f.hovered(board) ? kBoardHovered : kBoard);
    f.click(board, f.clicks.modePanel);
    if (f.hasFont()) drawBoardTexts(f);
    // The stripes cover the same box as the framed one and come last, so they lie over the writing
    // too.
    f.painter.drawStripedRect({211, top - 10, 206, 57}, kGreen);
}

}  // namespace

HudClicks drawTownDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    const float top = f.top;
    drawBackdrop(f, {196, 10, 432, 22});

    ToolBoxStyle box = ToolBoxStyle::inked(theme, kPaper, 110, kSlot, kInk, kGreyInk);
    // Captures top and f by reference, which holds because the box is drawn before this function
    // returns.
    box.decorations = [&] { f.fill(62, top + 3, 12, 4, kSlate); };
    drawToolBox(f, box);
    // The fallback names the player's standing: MAYOR in office, otherwise CITIZEN in the alarm
    // colour.
    drawToolStatus(f, ToolStatusStyle::inked(theme, kGreyInk, [&](float x, float y) {
                       if (state.town.inOffice) {
                           f.text(x, y, "MAYOR", kInk);
                       } else {
                           f.text(x, y, "CITIZEN", theme.worldTag);
                       }
                   }));

    drawTownBoard(f);
    drawRightBlocks(f, {.wellX = 438,
                        .scanlines = true,
                        .modeLabel = "TWN",
                        .modeEnabled = state.town.hasTown,
                        .modeActive = state.town.bell});
    return f.clicks;
}

}  // namespace bw
