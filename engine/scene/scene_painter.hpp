// What the map scene draws with: filled and outlined shapes, tints, fades and glows, one offscreen
// layer and sprites, on a target of a known size. The Renderer draws them through
// RendererScenePainter; tests put a recording painter in its place.
#pragma once

#include <cstdint>
#include <span>

#include "render/geometry.hpp"
#include "render/sprite_atlas.hpp"

namespace bw {

class ScenePainter {
public:
    virtual ~ScenePainter() = default;

    // The current target's size in pixels (an offscreen layer has the size of the target it covers).
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;

    // Colours are packed 0xAABBGGRR; positions are target pixels and may be fractional.
    virtual void fillRect(float x, float y, float w, float h, std::uint32_t colour) = 0;
    virtual void fillPolygon(std::span<const PointF> points, std::uint32_t colour) = 0;  // a fan from the first point
    virtual void outlinePolygon(std::span<const PointF> points, std::uint32_t colour) = 0;  // closed
    virtual void tintCanvas(std::uint32_t colour) = 0;  // every pixel times the colour; alpha ignored
    virtual void drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) = 0;
    virtual void drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) = 0;
    virtual void beginLayer() = 0;
    virtual void compositeLayer(std::uint32_t colour) = 0;
    // The sprite's anchor lands on (floor(x), floor(y)); tint multiplies its red, green and blue.
    virtual void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                            std::uint32_t tint) = 0;
};

}  // namespace bw
