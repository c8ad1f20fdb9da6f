// The Renderer as the map scene's painter, and the scene's drawing operations on a Renderer.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/map_scene.hpp"
#include "engine/scene/scene_painter.hpp"
#include "render/renderer.hpp"

namespace bw {

// Passes each call on to the Renderer, in two places in a faster form of the same picture for
// SDL2's software renderer: white polygons filled on a layer are kept and laid at the composite
// in its colour as one union (anything else drawn on the layer makes it a real layer at once);
// tints that follow each other multiply the target once, by their product (within a level of
// rounding of two passes). Its effects are one batch of the Renderer's (drawn on the CPU there,
// the same picture). finish() lays what is held back and ends the batch; the destructor does too.
class RendererScenePainter final : public ScenePainter {
public:
    explicit RendererScenePainter(Renderer& renderer) : r_(renderer) { r_.beginEffectBatch(); }
    ~RendererScenePainter() override { finish(); }
    RendererScenePainter(const RendererScenePainter&) = delete;
    RendererScenePainter& operator=(const RendererScenePainter&) = delete;

    void finish();

    int targetWidth() const override { return r_.targetSize().w; }
    int targetHeight() const override { return r_.targetSize().h; }
    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override;
    void fillPolygon(std::span<const PointF> points, std::uint32_t colour) override;
    void outlinePolygon(std::span<const PointF> points, std::uint32_t colour) override;
    void tintCanvas(std::uint32_t colour) override;
    void drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) override;
    void drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) override;
    void beginLayer() override;
    void compositeLayer(std::uint32_t colour) override;
    void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                    std::uint32_t tint) override;

private:
    // Lays a held tint, and turns kept polygons into a real layer, before anything else is drawn.
    void flushHeld();

    Renderer& r_;
    bool batching_ = true;  // until finish
    std::optional<std::uint32_t> tint_;  // held until something else is drawn
    bool keeping_ = false;  // a layer was begun and holds only the kept white polygons
    std::vector<std::vector<PointF>> kept_;
};

inline void drawMapScene(Renderer& renderer, const ContentDB& db, const MapDoc& map, PointF camera,
                         const SceneView& view) {
    RendererScenePainter painter(renderer);
    drawMapScene(painter, db, map, camera, view);
    painter.finish();
}

inline void drawShadedBlock(Renderer& renderer, PointF pos, float widthFraction, float height, std::uint32_t colour) {
    RendererScenePainter painter(renderer);
    drawShadedBlock(painter, pos, widthFraction, height, colour);
}

inline void drawTileQuad(Renderer& renderer, TilePos cell, PointF camera, std::uint32_t colour) {
    RendererScenePainter painter(renderer);
    drawTileQuad(painter, cell, camera, colour);
}

}  // namespace bw
