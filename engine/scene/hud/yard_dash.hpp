// The salvage yard boss's dash: the tool, the log, the books (money counter, the day's takings,
// debts, a note, the crew's lights) and a vertical hp meter with the action pips.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Reads the head and the yard section; the BKS tab and the books panel set modePanel.
HudClicks drawYardDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
