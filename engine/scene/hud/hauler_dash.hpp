// The default dash: the log at the left, the tool box in the middle, an hp dial, the action pips
// and a grid of four tabs; the place plate and crew chips above the plate.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Reads the head of the state only; never sets modePanel.
HudClicks drawHaulerDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
