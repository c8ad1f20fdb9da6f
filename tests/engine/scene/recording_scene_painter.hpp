// A scene painter that records each drawing call instead of drawing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/scene_painter.hpp"

namespace bw::test {

// Stands in for a real painter and writes each drawing call down as one SceneOp, in call order, so
// that tests can compare calls, colours and places without any pixels. The painter methods append
// to a single list, and the query methods read it without changing it. Which fields carry meaning
// depends on the kind; the others keep their defaults, so two records of the same call compare
// equal. The methods fill SceneOp by position, so reordering its fields would break them.
struct SceneOp {
    enum Kind { FillRect, FillPolygon, OutlinePolygon, Tint, Fade, Glow, BeginLayer, CompositeLayer, DrawSprite };
    Kind kind = FillRect;
    std::vector<PointF> points{};  // polygons
    RectF rect{};  // fillRect and fades; a glow's centre and radii as x, y, w, h
    std::uint32_t colour = 0;  // a sprite's tint
    bool additive = false;
    std::string sprite{};  // the sprite's id
    std::uint8_t alpha = 0;  // a sprite's alpha

    // Compares every field, floats exactly, so an expected op must leave unused fields at their
    // defaults.
    bool operator==(const SceneOp&) const = default;
};

class RecordingScenePainter : public ScenePainter {
public:
    explicit RecordingScenePainter(int w = 640, int h = 360) : w_(w), h_(h) {}

    int targetWidth() const override { return w_; }
    int targetHeight() const override { return h_; }
    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({SceneOp::FillRect, {}, {x, y, w, h}, colour});
    }
    // The points are copied, because a span doesn't own them and the caller's array may be gone
    // when the test looks.
    void fillPolygon(std::span<const PointF> points, std::uint32_t colour) override {
        ops.push_back({SceneOp::FillPolygon, {points.begin(), points.end()}, {}, colour});
    }
    void outlinePolygon(std::span<const PointF> points, std::uint32_t colour) override {
        ops.push_back({SceneOp::OutlinePolygon, {points.begin(), points.end()}, {}, colour});
    }
    void tintCanvas(std::uint32_t colour) override { ops.push_back({SceneOp::Tint, {}, {}, colour}); }
    void drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({SceneOp::Fade, {}, {x, y, w, h}, colour});
    }
    void drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) override {
        ops.push_back({SceneOp::Glow, {}, {centre.x, centre.y, rx, ry}, colour, additive});
    }
    void beginLayer() override { ops.push_back({SceneOp::BeginLayer}); }
    void compositeLayer(std::uint32_t colour) override { ops.push_back({SceneOp::CompositeLayer, {}, {}, colour}); }
    // The atlas is not recorded. The id is enough to tell sprites apart, and the size stays 0
    // because the call gives none.
    void drawSprite(const SpriteAtlas&, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                    std::uint32_t tint) override {
        ops.push_back({SceneOp::DrawSprite, {}, {x, y, 0, 0}, tint, false, sprite.id, alpha});
    }

    // Returns copies in drawing order, so the result stays valid when more is drawn.
    std::vector<SceneOp> of(SceneOp::Kind kind) const {
        std::vector<SceneOp> out;
        for (const SceneOp& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // The ids of the sprites drawn, in order.
    std::vector<std::string> sprites() const {
        std::vector<std::string> out;
        for (const SceneOp& op : ops)
            if (op.kind == SceneOp::DrawSprite) out.push_back(op.sprite);
        return out;
    }
    // Index of the first op of the kind, or -1.
    long firstOf(SceneOp::Kind kind) const {
        // The index counts all ops, not just those of this kind, so comparing two results tells
        // which kind was drawn first. Check for -1 before that, since it would sort ahead of
        // everything.
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].kind == kind) return static_cast<long>(i);
        return -1;
    }

    // Grows with each call and isn't emptied by any method here, so draws into one painter add up.
    std::vector<SceneOp> ops;

private:
    int w_, h_;
};

}  // namespace bw::test
