// A painter that records what it is asked to draw instead of drawing it.
#pragma once

#include <string>
#include <vector>

#include "render/painter.hpp"
#include "render/text_layout.hpp"

namespace bw::test {

struct PaintOp {
    enum Kind { Fill, Outline, Text } kind;
    RectF rect;  // text: x, y of the line box
    std::uint32_t colour;
    std::string text;
};

class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(int scale = 1) : scale_(scale) {}

    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({PaintOp::Fill, {x, y, w, h}, colour, {}});
    }
    void outlineRect(float x, float y, float w, float h, std::uint32_t colour) override {
        ops.push_back({PaintOp::Outline, {x, y, w, h}, colour, {}});
    }
    int drawText(const FontFamily& family, float x, float y, std::string_view text, std::uint32_t colour) override {
        ops.push_back({PaintOp::Text, {x, y, 0, 0}, colour, std::string(text)});
        return textWidth(family.regular, text);
    }
    int pixelScale() const override { return scale_; }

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

    std::vector<PaintOp> ops;

private:
    int scale_;
};

}  // namespace bw::test
