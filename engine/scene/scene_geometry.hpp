// The scene's isometric projection and the shapes its passes share: a cell's screen position and
// diamond, the cull test, ellipses, one-pixel lines as quadrilaterals, and the float-to-integer
// steps that must not overflow.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "render/geometry.hpp"
#include "schema/tile_pos.hpp"

namespace bw::scene {

// Top corner of the cell's diamond, in target pixels. Sums are taken in 64 bits, so no cell
// coordinate overflows on its way to a float.
inline PointF cellScreen(std::int64_t x, std::int64_t y, PointF camera) {
    return {static_cast<float>((x - y) * 32) - camera.x, static_cast<float>((x + y) * 16) - camera.y};
}
inline PointF cellScreen(TilePos cell, PointF camera) { return cellScreen(cell.x, cell.y, camera); }

// A tile-space point (u, v) on screen.
inline PointF tileScreen(float u, float v, PointF camera) {
    return {(u - v) * 32 - camera.x, (u + v) * 16 - camera.y};
}

// Whether a thing anchored at a cell's top corner may show on a w x h target: a cell's width to
// either side, a cell's height above and room for tall things below.
inline bool onScreen(PointF s, float w, float h) { return s.x > -64 && s.x < w + 64 && s.y > -32 && s.y < h + 96; }

using Diamond = std::array<PointF, 4>;

inline Diamond cellDiamond(PointF s) {
    return {PointF{s.x, s.y}, PointF{s.x + 32, s.y + 16}, PointF{s.x, s.y + 32}, PointF{s.x - 32, s.y + 16}};
}

// Up to 16 points round an ellipse, the first at angle 0.
struct Ellipse {
    std::array<PointF, 16> points{};
    std::size_t count = 0;
    std::span<const PointF> span() const { return {points.data(), count}; }
};

inline Ellipse ellipse(std::size_t n, float rx, float ry, float cx, float cy) {
    Ellipse e;
    e.count = n < e.points.size() ? n : e.points.size();
    for (std::size_t k = 0; k < e.count; ++k) {
        const float theta = static_cast<float>(k) * 6.2831855f / static_cast<float>(n);
        e.points[k] = {cx + std::cos(theta) * rx, cy + std::sin(theta) * ry};
    }
    return e;
}

// A line one pixel wide from a to b, as the quadrilateral of its two ends moved half a pixel to
// either side.
inline std::array<PointF, 4> lineQuad(PointF a, PointF b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length < 0.001f) length = 0.001f;
    const float nx = -dy / length * 0.5f, ny = dx / length * 0.5f;
    return {PointF{a.x + nx, a.y + ny}, PointF{b.x + nx, b.y + ny}, PointF{b.x - nx, b.y - ny},
            PointF{a.x - nx, a.y - ny}};
}

// Float to integer without undefined behaviour: out-of-range values saturate, NaN reads as 0.
inline std::int64_t saturatingInt64(double v) {
    if (!(v == v)) return 0;
    constexpr double kLimit = 9.2e18;
    if (v >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (v <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(v);
}
inline std::int32_t saturatingInt32(double v) {
    const std::int64_t i = saturatingInt64(v);
    if (i > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (i < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(i);
}
// Halves away from zero.
inline std::int32_t roundToInt32(float v) { return saturatingInt32(std::round(static_cast<double>(v))); }

// The remainder in 0..m-1 whatever the sign of v; m must be above 0.
inline std::int64_t euclidMod(std::int64_t v, std::int64_t m) {
    const std::int64_t r = v % m;
    return r < 0 ? r + m : r;
}

}  // namespace bw::scene
