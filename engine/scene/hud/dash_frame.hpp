// What every dash is drawn in: the frame of one call (painter, theme, record, mouse, the plate's
// geometry and the clicks so far) and the blocks the dashes share, each with the values a dash
// chooses. Positions given as offsets are measured from the plate's top edge; colours are packed
// 0xAABBGGRR. Blocks draw only their texts' parts without a font.
//
// A dash is a sequence of calls on one DashFrame:
//   DashFrame f(painter, theme, state, mouse);
//   drawBackdrop(f, {...}); drawToolBox(f, style); drawToolStatus(f, status); ...; return f.clicks;
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/hud/dash_widgets.hpp"
#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// The plate is 58 pixels high across the bottom of the target.
inline constexpr float kPlateHeight = 58;

class DashFrame {
public:
    DashFrame(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

    Painter& painter;
    const HudTheme& theme;
    const HudState& state;
    const HudMouse& mouse;
    const float width;  // the target's size
    const float height;
    const float top;  // the plate's upper edge: height - 58
    const float lineHeight;  // hudLineHeight of the theme
    HudClicks clicks;

    bool hasFont() const { return theme.font != nullptr; }
    bool hovered(const RectF& r) const { return isHovered(r, mouse); }
    // Sets the flag when the rectangle is clicked in this frame.
    void click(const RectF& r, bool& flag) const {
        if (isClicked(r, mouse)) flag = true;
    }
    void fill(float x, float y, float w, float h, std::uint32_t colour) const { painter.fillRect(x, y, w, h, colour); }
    // Width of the text in the theme font; 0 without one.
    int textWidth(std::string_view text) const;
    // The text at (x, y) in the theme font; nothing without one.
    void text(float x, float y, std::string_view text, std::uint32_t colour) const;
    // The text ending at x = right; returns its width.
    int textEndingAt(float right, float y, std::string_view text, std::uint32_t colour) const;
};

// The plate and its raised tab: the tab is the polygon (left, top + 1), (left + slant, top -
// height), (right - slant, top - height), (right, top + 1).
struct BackdropShape {
    float tabLeft = 0;
    float tabSlant = 0;
    float tabRight = 0;
    float tabHeight = 0;
};

// The state's frameArt at (0, top - tabHeight - 1) when its atlas holds it; true when drawn.
bool drawFrameArt(DashFrame& f, float tabHeight);

// The tab's polygon filled in one colour (the drawn backdrop fills it with frame).
void fillBackdropTab(DashFrame& f, const BackdropShape& shape, std::uint32_t colour);

// The frame art, or else the drawn plate and tab; tabExtras (the dash's, may be empty) come after
// the tab and before the light top row and dark foot rows.
void drawBackdrop(DashFrame& f, const BackdropShape& shape, const std::function<void()>& tabExtras = {});

// The tool box at (8, top + 7): its face, the tool's slot and icon, name and AP line.
struct ToolBoxStyle {
    float width = 120;
    std::uint32_t face = 0;
    std::uint32_t faceHovered = 0;
    std::uint32_t slot = 0;
    std::uint32_t nameColour = 0;
    std::uint32_t aimedColour = 0;  // the AP line when aimed
    std::uint32_t apColour = 0;  // the AP line otherwise
    float fitWidth = 90;  // the name is shortened to this width
    bool ellipsis = false;  // by fitWithEllipsis, else by dropping bytes to fit
    RectF aimedFrame{10, 9, 24, 24};  // y as an offset from top
    RectF slotRect{11, 10, 22, 22};  // y as an offset from top
    PointF icon{12, 14};  // the sprite at (x + anchorX, top + y + anchorY)
    PointF name{36, 6};  // y as an offset from top
    float apLine = 3;  // the AP line at (name.x, top + lineHeight + apLine)
    std::function<void()> decorations{};  // the dash's, over the face; may be empty
    std::function<void()> slotExtras{};  // the dash's, over the slot; may be empty

    // The common look: background face lit to 150 % when hovered, background 160 % slot, the
    // name in textBright and the AP line in checkTag when aimed, else text.
    static ToolBoxStyle themed(const HudTheme& theme);
    // A light face written in dark ink: the face lit to hoverPercent when hovered, the name in ink,
    // the AP line in greyInk, or in worldTag when aimed.
    static ToolBoxStyle inked(const HudTheme& theme, std::uint32_t face, int hoverPercent, std::uint32_t slot,
                              std::uint32_t ink, std::uint32_t greyInk);
};
void drawToolBox(DashFrame& f, const ToolBoxStyle& style);

// The tool box's status line, the first that applies: the hit chance and target, the turn word
// or "WAIT..." in a fight, else the dash's fallback (may be empty), called with the line's
// position. Nothing without a font.
struct ToolStatusStyle {
    PointF at{11, 35};  // y as an offset from top
    std::uint32_t hitColour = 0;
    std::uint32_t turnColour = 0;
    std::uint32_t waitColour = 0;
    std::string_view turnWord = "YOUR TURN";
    std::function<void(float x, float y)> fallback{};

    // Hit chance and turn word in checkTag, "WAIT..." in textDim.
    static ToolStatusStyle themed(const HudTheme& theme);
    // For an inked tool box: hit chance and turn word in worldTag, "WAIT..." in greyInk.
    static ToolStatusStyle inked(const HudTheme& theme, std::uint32_t greyInk,
                                 std::function<void(float x, float y)> fallback);
};
void drawToolStatus(DashFrame& f, const ToolStatusStyle& style);

// The log well (x, top + 7, w, 42): rim, face (background 80 % unless given) and the log; then
// the scanlines when asked. A dash that draws something between the two calls each part.
void drawLogWell(DashFrame& f, float x, float w, bool scanlines, std::optional<std::uint32_t> face = {});
void drawLogScanlines(DashFrame& f, float x, float w);

// The place plate above the plate's top edge, when the state has a place and the theme a font.
struct PlacePlateStyle {
    float x = 0;  // the left edge; with alignRight, the log well's right edge the plate ends 2 before
    bool alignRight = false;
    bool sideLines = false;
    bool threeSpaceCut = false;  // a label wider than wellWidth - 8 keeps what follows its first "   "
    float wellWidth = 0;
    std::optional<std::uint32_t> plate{};  // frame unless given
    std::optional<std::uint32_t> topLine{};  // frame 150 % unless given
    std::optional<std::uint32_t> label{};  // frame 35 % unless given
    bool rivets = true;
    float labelInset = 7;
};
void drawPlacePlate(DashFrame& f, const PlacePlateStyle& style);

// A vertical hp meter (x, top + 8, 8, 40), the action pips and the hp number.
struct HealthColumnStyle {
    float x = 136;
    PointF pips{150, 10};  // y as an offset from top
    int perRow = 3;
    float numberX = 148;
    std::optional<std::uint32_t> face{};  // background 70 % unless given
    std::optional<std::uint32_t> low{};  // the meter when low: worldTag unless given
    std::optional<std::uint32_t> high{};  // otherwise: checkTag unless given
    std::optional<std::uint32_t> highlight{};  // a 1-pixel line down the meter at x + 2; none unless given
    std::optional<std::uint32_t> pipLit{};  // checkTag unless given
    std::optional<std::uint32_t> pipUnlit{};  // frameDim 130 % unless given
    std::optional<std::uint32_t> numberLow{};  // worldTag unless given
    std::optional<std::uint32_t> numberHigh{};  // frame 40 % unless given
};
void drawHealthColumn(DashFrame& f, const HealthColumnStyle& style);

// Action pips: maxAp pips from (x, y), perRow to a row, dx and dy apart; lit in a fight for
// the AP left.
void drawActionPips(DashFrame& f, float x, float y, int perRow, float dx, float dy, std::uint32_t lit,
                    std::uint32_t unlit);

// The four tabs at the right: CHR, INV, LOG and, in a fight, END (lit and working on this
// player's turn), else the dash's mode tab, whose click sets modePanel.
void drawTabGrid(DashFrame& f, std::string_view modeLabel, bool modeEnabled, bool modeActive);

// A dash's own panel: the rim, then the face (faceHovered while the pointer is over it) in a
// frameDim border with its shaded top and light bottom lines; a click on it sets modePanel.
void drawModePanel(DashFrame& f, const RectF& r, std::uint32_t face, std::uint32_t faceHovered);

// The right half most mode dashes end with, in drawing order: the log well from wellX to W - 90
// (with the common scanlines when asked), the place plate against its right edge with the
// three-space cut and no side lines, the health column at 136 and the tab grid.
struct RightBlocks {
    float wellX = 0;
    bool scanlines = false;
    std::string_view modeLabel;
    bool modeEnabled = false;
    bool modeActive = false;
};
void drawRightBlocks(DashFrame& f, const RightBlocks& blocks);

// The crew's chips above the plate, the k-th with its left edge at x0 - 82k.
void drawCrewChips(DashFrame& f, float x0);

// One lit pip per crew member, 9 pixels apart from (x, y), the first maxShown of values (0 to
// 100 each): checkTag from 50, the dash's middle colour from 25, worldTag below. Drawn with or
// without a font.
void drawCrewLights(DashFrame& f, float x, float y, std::span<const std::int32_t> values, std::size_t maxShown,
                    std::uint32_t middle);

}  // namespace bw
