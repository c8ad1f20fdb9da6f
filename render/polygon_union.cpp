// Filling the union of polygons with one colour laid once (shadows that overlap are no darker):
// the polygons are rasterised into a picture of the covered pixels, which one unmodulated copy
// blends onto the target.
#include <algorithm>
#include <cmath>

#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

namespace {

// Marks the pixels of a w x h picture whose centres lie inside the triangle (points in the
// picture's pixels) with the colour.
void rasterTriangle(PointF a, PointF b, PointF c, int w, int h, std::uint32_t colour, std::vector<std::uint32_t>& px) {
    const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(bottom - 0.5f)));
    const PointF edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (const auto& e : edges) {
            const PointF p = e[0], q = e[1];
            if ((cy < p.y) == (cy < q.y)) continue;  // the row's centre line misses this edge
            const float x = p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (!(left <= right)) continue;
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(w, static_cast<int>(std::ceil(right - 0.5f)));
        std::fill(px.begin() + static_cast<std::ptrdiff_t>(y) * w + x0, px.begin() + static_cast<std::ptrdiff_t>(y) * w + std::max(x0, x1), colour);
    }
}

}  // namespace

void Renderer::fillPolygonUnion(std::span<const std::vector<PointF>> polygons, std::uint32_t colour) {
    flushFrame();
    // The covered box in the target's texture pixels.
    const float scale = static_cast<float>(drawScale_);
    const int tw = targetSize_.w * drawScale_, th = targetSize_.h * drawScale_;
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const std::vector<PointF>& polygon : polygons) {
        if (polygon.size() < 3) continue;
        for (const PointF& p : polygon) {
            left = std::min(left, p.x * scale);
            right = std::max(right, p.x * scale);
            top = std::min(top, p.y * scale);
            bottom = std::max(bottom, p.y * scale);
        }
    }
    if (!(left < right && top < bottom)) return;
    const int x0 = std::clamp(static_cast<int>(std::floor(std::max(left, -1.0f))), 0, tw);
    const int y0 = std::clamp(static_cast<int>(std::floor(std::max(top, -1.0f))), 0, th);
    const int x1 = std::clamp(static_cast<int>(std::ceil(std::min(right, static_cast<float>(tw) + 1))), 0, tw);
    const int y1 = std::clamp(static_cast<int>(std::ceil(std::min(bottom, static_cast<float>(th) + 1))), 0, th);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;

    scratchPixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const auto at = [&](PointF p) { return PointF{p.x * scale - static_cast<float>(x0), p.y * scale - static_cast<float>(y0)}; };
    for (const std::vector<PointF>& polygon : polygons) {
        for (std::size_t j = 2; j < polygon.size(); ++j)
            rasterTriangle(at(polygon[0]), at(polygon[j - 1]), at(polygon[j]), w, h, colour, scratchPixels_);
    }

    const TextureHandle texture = scratchTexture({tw, th});
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect area{0, 0, w, h};
    SDL_UpdateTexture(texture, &area, scratchPixels_.data(), w * 4);
    const SDL_FRect src{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const SDL_FRect dst{static_cast<float>(x0) / scale, static_cast<float>(y0) / scale, static_cast<float>(w) / scale,
                        static_cast<float>(h) / scale};
    sdl::renderTexture(sdl_, texture, &src, &dst);
}

}  // namespace bw
