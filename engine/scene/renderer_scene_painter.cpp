// The map scene's painter over the Renderer.
#include "engine/scene/renderer_scene_painter.hpp"

#include "render/colour.hpp"

namespace bw {

// What is held must be laid while the batch is still open. batching_ lets the destructor call this
// again after an explicit finish without ending the batch twice.
void RendererScenePainter::finish() {
    flushHeld();
    if (batching_) r_.endEffectBatch();
    batching_ = false;
}

// A tint and kept polygons are never held together: beginLayer flushes the tint, and tintCanvas
// flushes the polygons.
void RendererScenePainter::flushHeld() {
    if (tint_) {
        r_.tintCanvas(*tint_);
        tint_.reset();
    }
    if (!keeping_) return;
    keeping_ = false;
    r_.beginLayer();
    for (const std::vector<PointF>& polygon : kept_) r_.fillPolygon(polygon, 0xffffffffu);
    kept_.clear();
}

void RendererScenePainter::fillRect(float x, float y, float w, float h, std::uint32_t colour) {
    flushHeld();
    r_.fillRect(x, y, w, h, colour);
}

void RendererScenePainter::fillPolygon(std::span<const PointF> points, std::uint32_t colour) {
    if (keeping_ && colour == 0xffffffffu) {
        // The points are copied because the span only borrows the caller's array, which may be
        // gone by the composite.
        kept_.emplace_back(points.begin(), points.end());
        return;
    }
    flushHeld();
    r_.fillPolygon(points, colour);
}

void RendererScenePainter::outlinePolygon(std::span<const PointF> points, std::uint32_t colour) {
    flushHeld();
    r_.outlinePolygon(points, colour);
}

void RendererScenePainter::tintCanvas(std::uint32_t colour) {
    if (keeping_) flushHeld();  // a tint on the layer needs the real layer under it
    if (!tint_) {
        tint_ = colour;
        return;
    }
    // Channels multiply as fractions of 255, rounded down: 128 followed by 128 is held as 64.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    tint_ = packColour(times(redOf(*tint_), redOf(colour)), times(greenOf(*tint_), greenOf(colour)),
                       times(blueOf(*tint_), blueOf(colour)));
}

void RendererScenePainter::drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) {
    flushHeld();
    r_.drawFadeRect(x, y, w, h, colour);
}

void RendererScenePainter::drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) {
    flushHeld();
    r_.drawGlow(centre, rx, ry, colour, additive);
}

void RendererScenePainter::beginLayer() {
    flushHeld();  // a second begin starts afresh, as the Renderer's does
    keeping_ = true;
    kept_.clear();
}

// Does not go through flushHeld, which would turn the kept polygons into a real layer and lose the
// single union fill. A tint still held came after any real layer was begun, so it must be laid
// before that layer is composited.
void RendererScenePainter::compositeLayer(std::uint32_t colour) {
    if (tint_) {
        r_.tintCanvas(*tint_);
        tint_.reset();
    }
    if (keeping_) {
        // White polygons composited with the colour are the colour laid once over their union.
        keeping_ = false;
        r_.fillPolygonUnion(kept_, colour);
        kept_.clear();
        return;
    }
    r_.compositeLayer(colour);
}

void RendererScenePainter::drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y,
                                      std::uint8_t alpha, std::uint32_t tint) {
    // Also turns a layer that was only being kept into a real one, so the sprite lands on it above
    // the polygons filled earlier.
    flushHeld();
    r_.drawSprite(atlas, sprite, x, y, alpha, tint);
}

}  // namespace bw
