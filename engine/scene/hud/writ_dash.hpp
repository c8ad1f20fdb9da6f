// The dash for hunting the targets of writs: the tool box with its cartridges and irons, the writ
// board (money, the writ taken, its offence, reward and status), the log and the hp column.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Reads the head and the writ section; the board and the WRT tab set modePanel.
HudClicks drawWritDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
