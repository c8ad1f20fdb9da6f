// The dash of train mode: a cab display (fuel dial, condition lamps, line plate, running state,
// load, money, alarm and the route strip) between the shared blocks, and the TRN tab.
#pragma once

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// Shown on the line plate when the state names no line.
inline constexpr const char* kDefaultLineLabel = "MAIN LINE";

HudClicks drawTrainDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

// The tool box of the train and home dashes: slot and icon three pixels lower than the common
// box, the name fitted with dots to 88 pixels.
void placeToolBoxAsOnTheTrain(ToolBoxStyle& style);

}  // namespace bw
