// The dash of a town mode: the tool box on a sheet of paper, the town board (name, bell, treasury,
// four stat meters, population and a notice on a chalkboard) and the TWN tab.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

HudClicks drawTownDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
