// The ship dash's own part is its ship panel; the rest are the shared blocks.
#include "engine/scene/hud/ship_dash.hpp"

#include <algorithm>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the ship dash in one pass over a DashFrame, which carries the painter, theme, state and
// mouse to the helpers and gathers the clicks that are returned. Calls run in paint order: the
// backdrop, then the tool box and ship panel, then the log and the blocks around it. Readings that
// the state marks with a negative number are mostly left out rather than shown as zero.
constexpr std::uint32_t kBrass = 0xFF4A92B8;
constexpr std::uint32_t kSlot = 0xFF322834;
constexpr std::uint32_t kSlotStrip = 0xFF54465A;
constexpr std::uint32_t kWood = 0xFF264E68;
constexpr std::uint32_t kPanelEdge = 0xFF80C8E8;

constexpr std::size_t kCrewLightsShown = 14;

void drawTool(DashFrame& f) {
    ToolBoxStyle box = ToolBoxStyle::themed(f.theme);
    box.slot = kSlot;
    // The lambda holds f by reference, so the style must not outlive this call.
    box.slotExtras = [&f] { f.fill(11, f.top + 10, 22, 2, kSlotStrip); };
    drawToolBox(f, box);
    ToolStatusStyle status = ToolStatusStyle::themed(f.theme);
    status.fallback = [&f](float x, float y) {
        // A negative count writes nothing, while 0 still writes SHOT 0.
        if (f.state.toolUses >= 0) f.text(x, y, "SHOT " + std::to_string(f.state.toolUses), f.theme.text);
    };
    drawToolStatus(f, status);
}

// Five lights, one more for each 20 points of wanted from 1 up.
void drawWantedLights(DashFrame& f) {
    const std::int32_t wanted = f.state.ship.wanted;
    // Negative wanted draws no lights at all; 0 draws all five unlit.
    if (wanted < 0) return;
    const std::uint32_t unlit = scaleColour(f.theme.frameDim, 130);
    for (int k = 0; k < 5; ++k) {
        // The thresholds are 1, 21, 41, 61 and 81, so a wanted of 45 lights three.
        f.painter.drawPip(354 + 8 * static_cast<float>(k), f.top - 16, wanted >= 1 + 20 * k, f.theme.worldTag, unlit);
    }
}

void drawReadings(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const ShipSection& ship = f.state.ship;
    const float top = f.top, lh = f.lineHeight;
    f.text(230, top - 21, theme.moneyName + " " + std::to_string(std::max(f.state.money, 0)), kPanelEdge);
    drawWantedLights(f);

    const GaugeContext gauges{f.painter, theme, kBrass};
    gauges.drawGauge(232, top - 5, "HULL", ship.hull, ship.hullMax, true);
    gauges.drawGauge(232, top + lh - 8, "FUEL", ship.fuel, ship.fuelMax, ship.fuel >= 0);

    if (ship.holdMax >= 0) {
        f.text(318, top - 7, "HOLD", theme.textDim);
        // A full hold, such as 12/12, takes the alarm colour.
        f.text(352, top - 7, std::to_string(ship.hold) + "/" + std::to_string(ship.holdMax),
               ship.hold < ship.holdMax ? theme.text : theme.worldTag);
    }
    // The engines value alone decides whether both ENG and GUN appear.
    if (ship.engines >= 0) {
        const float y = top + lh - 10;
        const auto reading = [&](float x, const char* label, std::int32_t value) {
            f.text(x, y, label, theme.textDim);
            // 29 is shown in the alarm colour, 30 in the plain one.
            f.text(x + 24, y, std::to_string(value), value < 30 ? theme.worldTag : theme.text);
        };
        reading(318, "ENG", ship.engines);
        reading(364, "GUN", ship.guns);
    }
    drawCrewLights(f, 234, top + 41, ship.shipCrew, kCrewLightsShown, kBrass);
}

// A wooden panel with a face; its readings need a font, its frame and click don't.
void drawShipPanel(DashFrame& f) {
    const HudTheme& theme = f.theme;
    const float top = f.top;
    // The same rectangle serves the bezel, the fill, the hover test and the click, so they move
    // together; the readings have coordinates of their own.
    const RectF panel{224, top - 14, 176, 64};
    drawBezel(f.painter, theme, panel);
    f.fill(panel.x, panel.y, panel.w, panel.h, kWood);
    f.fill(panel.x, panel.y, panel.w, 1, kPanelEdge);
    f.painter.drawFramedBox(theme, {228, top - 6, 168, 54}, scaleColour(theme.background, f.hovered(panel) ? 130 : 90));
    f.click(panel, f.clicks.modePanel);
    if (f.hasFont()) drawReadings(f);
}

}  // namespace

HudClicks drawShipDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    // The well starts at 416 and stops 90 short of the right edge: at a width of 640 it is 134
    // wide and ends at 550, which is also the x given to the place plate.
    const float wellWidth = f.width - 506;
    drawBackdrop(f, {214, 10, 410, 18}, [&f] { f.fill(224, f.top - 18, 176, 2, kBrass); });
    drawTool(f);
    drawShipPanel(f);
    drawLogWell(f, 416, wellWidth, true);
    drawPlacePlate(f, {.x = 416 + wellWidth, .alignRight = true, .threeSpaceCut = true, .wellWidth = wellWidth});
    drawHealthColumn(f, {.x = 136, .pips = {150, 10}, .perRow = 3, .numberX = 148});
    drawTabGrid(f, "SHP", state.ship.hasShip, false);
    return f.clicks;
}

}  // namespace bw
