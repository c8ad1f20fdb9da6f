// The dashes of clock mode and of its quiz rounds, which draw one section of the record: a clock
// readout, the money, the next event, two counters, a gauge, up to four meters and a ticker. The
// clock dash is a grey panel with a digital readout; the quiz dash a studio screen in pink and
// cyan with scanlines.
#pragma once

#include "engine/scene/hud/hud_state.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// During a quiz round (the section's quizRound) this is drawQuizDash.
HudClicks drawClockDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

// The quiz look whatever quizRound holds.
HudClicks drawQuizDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse);

}  // namespace bw
