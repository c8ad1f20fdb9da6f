// The Renderer as the map scene's painter, and the scene's drawing operations on a Renderer.
#pragma once

#include "engine/scene/map_scene.hpp"
#include "engine/scene/scene_painter.hpp"
#include "render/renderer.hpp"

namespace bw {

class RendererScenePainter final : public ScenePainter {
public:
    explicit RendererScenePainter(Renderer& renderer) : r_(renderer) {}

    int targetWidth() const override { return r_.targetSize().w; }
    int targetHeight() const override { return r_.targetSize().h; }
    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override { r_.fillRect(x, y, w, h, colour); }
    void fillPolygon(std::span<const PointF> points, std::uint32_t colour) override { r_.fillPolygon(points, colour); }
    void outlinePolygon(std::span<const PointF> points, std::uint32_t colour) override {
        r_.outlinePolygon(points, colour);
    }
    void tintCanvas(std::uint32_t colour) override { r_.tintCanvas(colour); }
    void drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) override {
        r_.drawFadeRect(x, y, w, h, colour);
    }
    void drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) override {
        r_.drawGlow(centre, rx, ry, colour, additive);
    }
    void beginLayer() override { r_.beginLayer(); }
    void compositeLayer(std::uint32_t colour) override { r_.compositeLayer(colour); }
    void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                    std::uint32_t tint) override {
        r_.drawSprite(atlas, sprite, x, y, alpha, tint);
    }

private:
    Renderer& r_;
};

inline void drawMapScene(Renderer& renderer, const ContentDB& db, const MapDoc& map, PointF camera,
                         const SceneView& view) {
    RendererScenePainter painter(renderer);
    drawMapScene(painter, db, map, camera, view);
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
