// What the dash tests draw with: a theme (whose colours the dash picture shows too) over a metrics font (every
// character 6 wide, lines 16 high), a record, a mouse and a painter that records each call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/make_hud_theme.hpp"
#include "render/colour.hpp"
#include "tests/render/recording_painter.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw::test {

inline HudTheme testTheme(const FontFamily* font) {
    HudTheme t;
    t.font = font;
    t.text = 0xFFD8E8F0;
    t.background = 0xFF3A2A1E;
    t.frame = 0xFF5A6A7A;
    t.checkTag = 0xFF60D070;
    t.worldTag = 0xFF3040E0;
    deriveHudShades(t);
    return t;
}

struct HudRun {
    FontFamily font{metricsFont(), {}};
    HudTheme theme = testTheme(&font);
    HudState state;
    HudMouse mouse;
    RecordingPainter painter;

    explicit HudRun(int width = 640, int height = 360) : painter(1, width, height) {}

    void noFont() { theme.font = nullptr; }
    void pointAt(float x, float y, bool pressed = false) { mouse = {x, y, pressed}; }

    // Fills that cover something, in order.
    std::vector<RectF> fillsIn(std::uint32_t colour) const {
        std::vector<RectF> out;
        for (const PaintOp& op : painter.ops) {
            if (op.kind == PaintOp::Fill && op.colour == colour && op.rect.w > 0 && op.rect.h > 0) out.push_back(op.rect);
        }
        return out;
    }
    bool filled(const RectF& r, std::uint32_t colour) const {
        for (const RectF& f : fillsIn(colour)) {
            if (f == r) return true;
        }
        return false;
    }
    // The texts drawn, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const PaintOp& op : painter.texts()) out.push_back(op.text);
        return out;
    }
    // The one text drawn with that content; fails the test when there isn't exactly one.
    PaintOp text(const std::string& content) const {
        std::vector<PaintOp> found;
        for (const PaintOp& op : painter.texts()) {
            if (op.text == content) found.push_back(op);
        }
        EXPECT_EQ(found.size(), 1u) << "text \"" << content << "\"";
        return found.empty() ? PaintOp{PaintOp::Text, {}, 0, {}} : found.front();
    }
    std::vector<PaintOp> of(PaintOp::Kind kind) const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : painter.ops) {
            if (op.kind == kind) out.push_back(op);
        }
        return out;
    }
    // Centres of the discs of radius r in a colour, in order (a disc's first point lies at angle 0,
    // its ninth at pi).
    std::vector<PointF> discs(std::uint32_t colour, float r) const {
        std::vector<PointF> out;
        for (const PaintOp& op : of(PaintOp::Polygon)) {
            if (op.colour != colour || op.points.size() != 16) continue;
            if (std::abs(op.points[0].x - op.points[8].x - 2 * r) > 1e-3f) continue;
            out.push_back({(op.points[0].x + op.points[8].x) / 2, op.points[0].y});
        }
        return out;
    }
};

// An atlas of 16x16 sprites anchored at (3, 5), one per id.
inline SpriteAtlas atlasWith(std::vector<std::string> ids) {
    SpriteAtlas atlas;
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        Sprite s;
        s.id = id;
        s.w = s.h = 16;
        s.anchorX = 3;
        s.anchorY = 5;
        atlas.sprites.push_back(s);
    }
    return atlas;
}

}  // namespace bw::test
