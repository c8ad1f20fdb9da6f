// A painter that records what it is asked to draw instead of drawing it.
#pragma once

#include <string>
#include <vector>

#include "render/painter.hpp"
#include "render/text_layout.hpp"

namespace bw::test {

// Stands in for a real Painter by turning every overridden drawing call into a PaintOp at the end
// of ops, so index order is drawing order. Shapes such as drawPanel are inherited from Painter and
// reach the list through these overrides. fillsIn and texts filter the list in that order and
// return copies, which stay valid when more is drawn. The overrides fill PaintOp by position, so
// its fields can't be reordered alone.
struct PaintOp {
    enum Kind { Fill, Outline, Text, Polygon, Sprite } kind;
    RectF rect;  // text: x, y of the line box; sprite: x, y
    std::uint32_t colour;  // a sprite's tint
    std::string text;  // a sprite's id
    std::vector<PointF> points{};  // polygons
    std::uint8_t alpha = 255;  // sprites
};

class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(int scale = 1, int width = 640, int height = 360)
        : scale_(scale), width_(width), height_(height) {}

    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({PaintOp::Fill, {x, y, w, h}, colour, {}});
    }
    void outlineRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({PaintOp::Outline, {x, y, w, h}, colour, {}});
    }
    int drawText(const FontFamily& family, float x, float y, std::string_view text, std::uint32_t colour) override {
        ops.push_back({PaintOp::Text, {x, y, 0, 0}, colour, std::string(text)});
        // Returns a real measured width, so code that places something after the text still gets a
        // usable position.
        return textWidth(family.regular, text);
    }
    // Only reported to the drawing code; recorded coordinates are never multiplied by it.
    int pixelScale() const override { return scale_; }
    int targetWidth() const override { return width_; }
    int targetHeight() const override { return height_; }
    void fillPolygon(std::span<const PointF> points, std::uint32_t colour) override {
        ops.push_back({PaintOp::Polygon, {}, colour, {}, {points.begin(), points.end()}});
    }
    void drawSprite(const SpriteAtlas&, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                    std::uint32_t tint) override {
        ops.push_back({PaintOp::Sprite, {x, y, 0, 0}, tint, sprite.id, {}, alpha});
    }

    std::vector<PaintOp> fillsIn(std::uint32_t colour) const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : ops) {
            if (op.kind == PaintOp::Fill && op.colour == colour) out.push_back(op);
        }
        return out;
    }
    std::vector<PaintOp> texts() const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : ops) {
            if (op.kind == PaintOp::Text) out.push_back(op);
        }
        return out;
    }

    // Nothing clears this list, so counting one drawing takes a fresh painter.
    std::vector<PaintOp> ops;

private:
    int scale_, width_, height_;
};

}  // namespace bw::test
