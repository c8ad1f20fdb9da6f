// The dash of home mode: a street panel (name plate, money, the lawn as grass mown from the left,
// a rating of five little homes, the neighbours as discs by attitude and a notice strip) between
// the shared blocks, and the BOOK tab.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Shown on the name plate when the state names no home.
inline constexpr const char* kDefaultHomeLabel = "HOME";

HudClicks drawHomeDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
