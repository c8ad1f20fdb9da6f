// What the panel painter, the launcher's widgets and the HUD draw on: the primitives (fills,
// one-pixel outlines, filled polygons, text, sprites, the target's size and pixel scale) and the
// panel painter built from them. The Renderer is the real painter; tests put a recording painter
// in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "render/font.hpp"
#include "render/geometry.hpp"
#include "render/hud_theme.hpp"
#include "render/panel_patterns.hpp"
#include "render/sprite_atlas.hpp"

namespace bw {

class Painter {
public:
    virtual ~Painter() = default;

    // Alpha-blended fill; a rectangle without area draws nothing.
    virtual void fillRect(float x, float y, float w, float h, std::uint32_t colour) = 0;
    // A one-pixel frame inside the rectangle.
    virtual void outlineRect(float x, float y, float w, float h, std::uint32_t colour) = 0;
    // One line of text with its box's top-left at (x, y); returns the pen's advance in pixels.
    virtual int drawText(const FontFamily& family, float x, float y, std::string_view text, std::uint32_t colour) = 0;
    // Texture pixels per logical pixel of the current target: 2 when half pixels show.
    virtual int pixelScale() const = 0;
    // The current target's size in logical pixels.
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;
    // A triangle fan from the first point in one colour; fewer than 3 points draw nothing.
    virtual void fillPolygon(std::span<const PointF> points, std::uint32_t colour) = 0;
    // The sprite's anchor lands on (floor(x), floor(y)); tint multiplies its red, green and blue.
    virtual void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                            std::uint32_t tint) = 0;

    // The panel painter. Rectangles are in canvas pixels; colours packed 0xAABBGGRR.

    // A bevelled, speckled metal panel; rivets from 120x60 up, half-pixel detail at 2x.
    void drawPanel(const HudTheme& theme, const RectF& r, std::uint32_t colour);
    // A panel button with a centred label; true when clicked in this frame.
    bool drawButton(const HudTheme& theme, const RectF& r, std::string_view label, const PointerState& pointer);
    // A list panel that scrolls to keep the selection in view; returns the row clicked in this
    // frame or -1. scroll (read and written) and hovered (written) may be null.
    int drawScrollList(const HudTheme& theme, const RectF& r, std::span<const ListRow> rows,
                       const PointerState& pointer, int selected, int* scroll = nullptr, int* hovered = nullptr);
    // Wrapped text revealed up to budget bytes (kNoBudgetLimit shows all that fits); returns the
    // height of the lines drawn.
    float drawTypewriterText(const HudTheme& theme, const RectF& r, std::string_view text, std::uint32_t colour,
                             std::size_t budget);
    void drawSpeckle(const RectF& r, std::uint32_t colour);
    void drawStripedRect(const RectF& r, std::uint32_t colour);
    void drawFramedBox(const HudTheme& theme, const RectF& r, std::uint32_t colour);
    // A 6x6 indicator with cut corners, with a halo when lit.
    void drawPip(float x, float y, bool lit, std::uint32_t litColour, std::uint32_t unlitColour);

protected:
    void fill(const RectF& r, std::uint32_t colour) { fillRect(r.x, r.y, r.w, r.h, colour); }

private:
    void drawRivet(float x, float y);
};

}  // namespace bw
