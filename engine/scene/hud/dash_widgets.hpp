// The small pieces every dash is built of: the hover rule and meter fraction, discs, the rivet
// head, the bevelled rim, the log panel, the lamp tab button and the labelled gauge.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/hud/hud_state.hpp"
#include "render/geometry.hpp"
#include "render/hud_theme.hpp"
#include "render/painter.hpp"

namespace bw {

// The dash's line height: the theme font's, 16 without a font. A font whose line height is
// below 1 counts as 1, so rows of text never divide by zero.
float hudLineHeight(const HudTheme& theme);

// x <= mouse.x < x + w and y <= mouse.y < y + h.
inline bool isHovered(const RectF& r, const HudMouse& mouse) { return r.contains(mouse.x, mouse.y); }
inline bool isClicked(const RectF& r, const HudMouse& mouse) { return mouse.pressed && isHovered(r, mouse); }

// value / max in [0, 1]; a max below 2 divides by 1, so a meter of 0 or 1 is full at 1.
float meterFraction(std::int32_t value, std::int32_t max);
// The alarm threshold of hp columns, crew meters and gauges.
inline bool isLowFraction(float f) { return f < 0.3f; }

// A 16-point polygon around (cx, cy), its first point at angle 0.
void fillDisc(Painter& painter, float cx, float cy, float r, std::uint32_t colour);

// A 3x3 rivet head whose top-left pixel is (x - 1, y - 1), finer at a pixel scale of 2.
void drawRivet(Painter& painter, float x, float y);

// A 3-pixel rim around the rectangle in shades of the theme's frame; the caller fills the inside.
void drawBezel(Painter& painter, const HudTheme& theme, const RectF& r);

// The newest lines that fit, word-wrapped, standing on the rectangle's bottom; the newest piece
// bright, each with a faint trail. Nothing without a font or lines.
void drawLogPanel(Painter& painter, const HudTheme& theme, const RectF& r, std::span<const std::string> lines);

// A tab button with a round lamp and its label; a disabled tab neither lights nor clicks.
// Returns whether it was clicked in this frame.
bool drawLampTab(Painter& painter, const HudTheme& theme, const RectF& r, std::string_view label,
                 const HudMouse& mouse, bool enabled, bool active);

// A labelled meter 40 pixels long with three ticks; built once per dash panel with the fill
// colour of its meters, then drawn once per meter.
struct GaugeContext {
    Painter& painter;
    const HudTheme& theme;
    const std::uint32_t& fill;

    // label at (x, y - 2), the trough from x + 34; without show only the label and the trough.
    void drawGauge(float x, float y, const char* label, std::int32_t value, std::int32_t max, bool show) const;
};

}  // namespace bw
