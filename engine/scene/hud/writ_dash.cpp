// The writ dash's own parts are the tool box's cartridges and irons and the writ board; the rest
// are the shared blocks.
#include "engine/scene/hud/writ_dash.hpp"

#include <algorithm>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/dash_text_fit.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the writ dash: a tool box that shows ammunition as small shapes, a board with the writ
// taken, then the log, place plate, hp column and tabs. The helpers share one DashFrame, which
// also gathers the returned clicks. The tool box goes down before its cartridges and the board
// before its text, since each is painted over the other. The blocks on the right are placed from
// the frame's width, while the tool box and board stay at fixed positions.
constexpr std::uint32_t kSlot = 0xFF1E2E46;
constexpr std::uint32_t kSlotStrip = 0xFF2E4A6E;
constexpr std::uint32_t kSocket = 0xFF18263A;
constexpr std::uint32_t kCartridge = 0xFF549CC4;
constexpr std::uint32_t kCartridgeTip = 0xFF96D2EE;
constexpr std::uint32_t kIrons = 0xFF9C9696;
constexpr std::uint32_t kIronsHinge = 0xFF746E6E;
constexpr std::uint32_t kBoard = 0xFF283C56;
constexpr std::uint32_t kPaper = 0xFFB6D4E0;
constexpr std::uint32_t kClip = 0xFF9C9696;
constexpr std::uint32_t kClipEdge = 0xFFD6D2D2;
constexpr std::uint32_t kBoardMoney = 0xFFA0D6EE;
constexpr std::uint32_t kInk = 0xFF1A222C;
constexpr std::uint32_t kRedInk = 0xFF222878;
constexpr std::uint32_t kGreenInk = 0xFF3C6428;

constexpr int kSockets = 10;
constexpr int kIronsShown = 3;

// Ten sockets for the cartridges left, then up to three pairs of irons, with a word or a "+" for
// what doesn't show.
void drawAmmunition(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const HudState& state = f.state;
    const float top = f.top;
    for (int r = 0; r < kSockets; ++r) {
        const float x = 12 + 6 * static_cast<float>(r);
        f.fill(x, top + 40, 5, 7, kSocket);
        // A negative count fills no socket, so it looks the same as 0.
        if (r < state.toolUses) {
            // Cartridges start 2 pixels above their socket and end 2 above its foot, so they seem
            // to stick out of it.
            f.fill(x + 1, top + 38, 3, 7, kCartridge);
            f.fill(x + 1, top + 38, 3, 1, kCartridgeTip);
        }
    }
    // With 13 left all ten sockets are full and +3 follows them.
    if (state.toolUses > kSockets) f.text(74, top + 34, "+" + std::to_string(state.toolUses - kSockets), theme.text);

    const std::int32_t irons = state.writ.irons;
    // Negative leaves the irons out altogether, unlike 0, which is written as NO IRONS.
    if (irons < 0) return;
    for (int r = 0; r < std::min(irons, kIronsShown); ++r) {
        const float x = 84 + 12 * static_cast<float>(r);
        f.fill(x, top + 40, 4, 4, kIrons);
        f.fill(x + 5, top + 40, 4, 4, kIrons);
        // Squares in the background colour turn the two solid blocks into open cuffs.
        f.fill(x + 1, top + 41, 2, 2, theme.background);
        f.fill(x + 6, top + 41, 2, 2, theme.background);
        f.fill(x + 4, top + 42, 1, 1, kIronsHinge);
    }
    if (irons == 0) {
        f.text(82, top + 34, "NO IRONS", theme.worldTag);
    } else if (irons > kIronsShown) {
        // Three pairs end at 117, so the plus fits after them; it gives no number.
        f.text(120, top + 34, "+", theme.text);
    }
}

void drawTool(DashFrame& f) {
    ToolBoxStyle box = ToolBoxStyle::themed(f.theme);
    box.width = 116;
    box.slot = kSlot;
    box.slotExtras = [&f] { f.fill(11, f.top + 10, 22, 2, kSlotStrip); };
    box.fitWidth = 86;
    drawToolBox(f, box);
    // The hit and turn lines need a font; without one the box shows what the tool holds.
    if (!f.hasFont()) {
        drawAmmunition(f);
        return;
    }
    ToolStatusStyle status = ToolStatusStyle::themed(f.theme);
    // The position offered is ignored because the ammunition has fixed places in the box.
    status.fallback = [&f](float, float) { drawAmmunition(f); };
    drawToolStatus(f, status);
}

void drawWritText(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const WritSection& writ = f.state.writ;
    const float top = f.top, lh = f.lineHeight;
    // A negative amount shows as 0, and an empty unit just gives an empty prefix.
    f.text(142, top - 18, theme.moneyUnit.substr(0, 1) + " " + std::to_string(std::max(f.state.money, 0)), kBoardMoney);
    // An empty target is what marks that no writ is taken; the other writ fields aren't read then.
    if (writ.writTarget.empty()) {
        const std::uint32_t faded = scaleColour(kInk, 170);
        f.text(146, top - 7, "NO WRIT TAKEN", faded);
        f.text(146, top + lh - 11, "try the board", faded);
        return;
    }
    // 132 from 146 reaches 278, the same right edge the reward below ends at.
    f.text(146, top - 7, trimToWidth(theme, writ.writTarget, 132), kInk);
    // Lines are lineHeight - 4 apart: at a line height of 16 the three sit at top - 7, top + 5 and
    // top + 17.
    const float y2 = top + lh - 11, y3 = y2 + lh - 4;
    f.text(146, y2, writ.writOffence, kRedInk);
    f.textEndingAt(278, y2, std::to_string(writ.writReward) + " " + theme.moneyUnit, kInk);
    f.text(146, y3, writ.writStatus, writ.writStatusGood ? kGreenInk : kRedInk);
}

// A clipped sheet on a board; the whole board opens the writ book.
void drawBoard(DashFrame& f) {
    const float top = f.top;
    const RectF board{138, top - 12, 148, 62};
    drawBezel(f.painter, f.theme, board);
    f.fill(board.x, board.y, board.w, board.h, kBoard);
    // Hovering anywhere on the board changes the paper alone.
    f.fill(142, top - 5, 140, 53, f.hovered(board) ? scaleColour(kPaper, 108) : kPaper);
    f.fill(142, top + 47, 140, 1, scaleColour(kPaper, 70));
    f.fill(200, top - 11, 24, 7, kClip);
    f.fill(200, top - 11, 24, 1, kClipEdge);
    // Set outside the font test, so the board can be clicked even when it has no text.
    f.click(board, f.clicks.modePanel);
    if (f.hasFont()) drawWritText(f);
}

}  // namespace

HudClicks drawWritDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    // At a width of 640 this is 506, which makes the well 208 wide and puts the hp column at 512.
    const float wellRight = f.width - 134;
    drawBackdrop(f, {132, 6, 292, 16});
    drawTool(f);
    drawBoard(f);
    drawLogWell(f, 298, wellRight - 298, true);
    drawPlacePlate(f, {.x = wellRight, .alignRight = true});
    drawHealthColumn(f, {.x = f.width - 128, .pips = {f.width - 114, 10}, .perRow = 3, .numberX = f.width - 116});
    drawTabGrid(f, "WRT", state.writ.hasWritBook, false);
    return f.clicks;
}

}  // namespace bw
