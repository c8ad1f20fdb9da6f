// The dash for commanding a ship: the tool box, the hp column, the ship panel (money, how wanted
// the ship is, hull and fuel meters, the hold, engines and guns, one light per crew member) and
// the log.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Reads the head and the ship section; the ship panel and the SHP tab set modePanel.
HudClicks drawShipDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
