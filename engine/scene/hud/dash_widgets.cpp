// The dash widgets, drawn with fills, polygons and text of the painter.
#include "engine/scene/hud/dash_widgets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/colour.hpp"
#include "render/text_layout.hpp"

namespace bw {

// Draws the small instrument parts that the dashes share, and reads the mouse for the lamp tab.
// Shapes go straight to the painter and later ones cover earlier ones, so the order of calls
// inside a widget builds the picture: dark base, then face, then highlights. Nothing is remembered
// between frames; hover and click come from the rectangle and mouse passed in. The log panel and
// the lamp tab place their text by hudLineHeight, and its floor of 1 matters because the log panel
// divides by it.
float hudLineHeight(const HudTheme& theme) {
    if (!theme.font) return 16;
    return static_cast<float>(std::max(theme.font->regular.lineHeight, 1));
}

float meterFraction(std::int32_t value, std::int32_t max) {
    const float d = max < 2 ? 1.0f : static_cast<float>(max);
    // The clamp turns a negative value into 0 and a reading of 130 out of 100 into 1, so callers
    // can scale widths and angles by the result unchecked.
    return std::clamp(static_cast<float>(value) / d, 0.0f, 1.0f);
}

void fillDisc(Painter& painter, float cx, float cy, float r, std::uint32_t colour) {
    std::array<PointF, 16> points;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double a = static_cast<double>(k) * 2 * std::numbers::pi / 16;
        points[k] = {cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))};
    }
    painter.fillPolygon(points, colour);
}

void drawRivet(Painter& painter, float x, float y) {
    painter.fillRect(x - 1, y - 1, 3, 3, 0xFF1E2C3A);
    // The 2x2 face leaves the last row and column of the 3x3 base showing as a shadow.
    painter.fillRect(x - 1, y - 1, 2, 2, 0xFF578DB0);
    if (painter.pixelScale() < 2) {
        painter.fillRect(x - 1, y - 1, 1, 1, 0xFFA0D6EE);
        return;
    }
    // Half-unit squares cover a whole device pixel only from a pixel scale of 2, hence the early
    // return above.
    painter.fillRect(x - 1, y - 1, 0.5f, 0.5f, 0xFF1E2C3A);
    painter.fillRect(x - 0.5f, y - 0.5f, 0.5f, 0.5f, 0xFFBEE8FA);
    painter.fillRect(x + 0.5f, y + 0.5f, 0.5f, 0.5f, 0xFF3A5E78);
}

void drawBezel(Painter& painter, const HudTheme& theme, const RectF& r) {
    const std::uint32_t frame = theme.frame;
    // This covers the inside too, so the contents of the rectangle must be drawn after the bezel.
    painter.fillRect(r.x - 3, r.y - 3, r.w + 6, r.h + 6, scaleColour(frame, 82));
    painter.fillRect(r.x - 3, r.y - 3, r.w + 6, 1, scaleColour(frame, 150));
    painter.fillRect(r.x - 3, r.y - 3, 1, r.h + 6, scaleColour(frame, 130));
    painter.fillRect(r.x - 3, r.y + r.h + 2, r.w + 6, 1, scaleColour(frame, 50));
    painter.fillRect(r.x + r.w + 2, r.y - 3, 1, r.h + 6, scaleColour(frame, 55));
}

void drawLogPanel(Painter& painter, const HudTheme& theme, const RectF& r, std::span<const std::string> lines) {
    if (!theme.font || lines.empty()) return;
    const Font& font = theme.font->regular;
    const float lh = hudLineHeight(theme);
    std::vector<std::string> pieces;
    // Text starts 4 pixels in, so 8 pixels less than the width leaves the same margin at the
    // right.
    const int wrapWidth = static_cast<int>(std::floor(r.w)) - 8;
    for (const std::string& line : lines) {
        for (std::string& piece : wrapText(font, line, wrapWidth)) pieces.push_back(std::move(piece));
    }
    const std::size_t n = pieces.size();
    // A float beyond any list length stands for "all of them".
    const float fit = std::trunc(std::max((r.h - 4) / lh, 0.0f));
    // A height of 40 with a line height of 9 gives (40 - 4) / 9 = 4 rows. Comparing as floats
    // first means only a value below n is cast.
    const std::size_t rows = fit >= static_cast<float>(n) ? n : static_cast<std::size_t>(fit);
    const std::size_t first = n - rows;
    const float y0 = r.y + r.h - 2 - static_cast<float>(rows) * lh;
    painter.fillRect(r.x, y0 - 2, r.w, r.y + r.h - (y0 - 2), withAlpha(theme.background, 200));
    float y = y0;
    for (std::size_t i = first; i < n; ++i, y += lh) {
        // Only the last wrapped piece is bright, so a newest line that wraps shows its earlier
        // pieces dim.
        const std::uint32_t colour = i + 1 == n ? theme.text : theme.textDim;
        painter.drawText(*theme.font, r.x + 5, y, pieces[i], withAlpha(colour, 60));
        painter.drawText(*theme.font, r.x + 4, y, pieces[i], colour);
    }
}

bool drawLampTab(Painter& painter, const HudTheme& theme, const RectF& r, std::string_view label,
                 const HudMouse& mouse, bool enabled, bool active) {
    const bool hovered = enabled && isHovered(r, mouse);
    const std::uint32_t body = scaleColour(theme.background, hovered ? 150 : 115);
    painter.drawFramedBox(theme, r, body);

    const float cx = r.x + 9, cy = r.y + r.h / 2;
    fillDisc(painter, cx, cy, 6.5f, 0xFF181E28);
    fillDisc(painter, cx, cy, 5.5f, 0xFF578DB0);
    // Disabled is tested first, so an active but disabled tab keeps a dark lamp.
    const std::uint32_t lamp = !enabled ? 0xFF383C46 : active || hovered ? 0xFF2A42E4 : 0xFF202880;
    fillDisc(painter, cx, cy, 4, lamp);
    painter.fillRect(cx - 2, cy - 2, 2, 1, enabled ? 0xFFC8DCFF : 0xFF686E78);

    if (theme.font) {
        const float width = static_cast<float>(textWidth(theme.font->regular, label));
        // The label starts 19 pixels in, slides left when long, but stops at 15 to clear the lamp.
        // In a 38-wide tab a 21-wide label starts at 16.
        const float x = std::max(std::min(r.x + r.w - 1 - width, r.x + 19), r.x + 15);
        const float y = r.y + (r.h - hudLineHeight(theme)) / 2;
        const std::uint32_t colour = !enabled ? theme.textDim : active || hovered ? theme.textBright : theme.text;
        painter.drawText(*theme.font, x, y, label, colour);
    }
    return hovered && mouse.pressed;
}

void GaugeContext::drawGauge(float x, float y, const char* label, std::int32_t value, std::int32_t max,
                             bool show) const {
    if (theme.font) painter.drawText(*theme.font, x, y - 2, label, theme.textDim);
    painter.fillRect(x + 34, y + 3, 40, 6, scaleColour(theme.background, 60));
    if (!show) return;
    const float f = meterFraction(value, max);
    // Rounding down keeps the bar inside the trough; 1 of 100 gives 0.4 and so no bar yet.
    painter.fillRect(x + 34, y + 3, std::floor(40 * f), 6, isLowFraction(f) ? theme.worldTag : fill);
    const std::uint32_t tick = scaleColour(theme.background, 40);
    // The ticks stand 10, 20 and 30 pixels into the trough, its quarters, and are drawn last to
    // stay visible over the bar.
    for (float t : {44.0f, 54.0f, 64.0f}) painter.fillRect(x + t, y + 3, 1, 6, tick);
}

}  // namespace bw
