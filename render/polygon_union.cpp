// Filling the union of polygons with one colour laid once (shadows that overlap are no darker):
// the polygons are rasterised into a picture of the covered pixels, which one unmodulated copy
// blends onto the target; in an effect batch on the software renderer the covered spans of each
// row are merged and the colour blended into the target's pixels on the CPU instead.
#include <algorithm>
#include <cmath>

#include "render/cpu_blend.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

namespace {

// Calls span(y, x0, x1) for every row of a w x h picture that the triangle (points in the
// picture's pixels) crosses, with the columns [x0, x1) whose pixel centres lie inside it.
template <class Span>
void triangleSpans(PointF a, PointF b, PointF c, int w, int h, Span&& span) {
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
        if (x0 < x1) span(y, x0, x1);
    }
}

struct Span {
    int y, x0, x1;
};

}  // namespace

void Renderer::fillPolygonUnion(std::span<const std::vector<PointF>> polygons, std::uint32_t colour) {
    if (holding_ || effectBatches_ == 0 || !tintText_) flushFrame();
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

    const auto at = [&](PointF p) { return PointF{p.x * scale - static_cast<float>(x0), p.y * scale - static_cast<float>(y0)}; };
    const auto eachSpan = [&](auto&& span) {
        for (const std::vector<PointF>& polygon : polygons) {
            for (std::size_t j = 2; j < polygon.size(); ++j) triangleSpans(at(polygon[0]), at(polygon[j - 1]), at(polygon[j]), w, h, span);
        }
    };

    if (effectBatches_ > 0 && tintText_) {
        // In an effect batch on the software renderer the colour is laid into the target's pixels
        // here, once over the spans' union, with the arithmetic of the plain blend SDL would copy
        // the picture with.
        if (holdTargetPixels() && held_.size == IntSize{tw, th}) {
            // The spans put in row order by counting, then each row's in column order.
            std::vector<Span> spans;
            std::vector<std::size_t> rowStart(static_cast<std::size_t>(h) + 1, 0);
            eachSpan([&](int y, int from, int to) {
                spans.push_back({y, from, to});
                ++rowStart[static_cast<std::size_t>(y) + 1];
            });
            for (std::size_t y = 1; y < rowStart.size(); ++y) rowStart[y] += rowStart[y - 1];
            std::vector<Span> rows(spans.size());
            std::vector<std::size_t> next(rowStart.begin(), rowStart.end() - 1);
            for (const Span& span : spans) rows[next[static_cast<std::size_t>(span.y)]++] = span;
            for (int y = 0; y < h; ++y) {
                const auto first = rows.begin() + static_cast<std::ptrdiff_t>(rowStart[static_cast<std::size_t>(y)]);
                const auto last = rows.begin() + static_cast<std::ptrdiff_t>(rowStart[static_cast<std::size_t>(y) + 1]);
                std::sort(first, last, [](const Span& a, const Span& b) { return a.x0 < b.x0; });
                std::uint32_t* line = held_.pixels.data() + static_cast<std::ptrdiff_t>(y0 + y) * tw + x0;
                for (auto it = first; it != last;) {
                    const int from = it->x0;
                    int to = it->x1;
                    for (++it; it != last && it->x0 <= to; ++it) to = std::max(to, it->x1);
                    cpu_blend::blendColourRow(line + from, static_cast<std::size_t>(to - from), colour);
                }
            }
            held_.changed = true;
            return;
        }
        writeBackPixels();
    }
    scratchPixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    eachSpan([&](int y, int from, int to) {
        std::fill_n(scratchPixels_.begin() + static_cast<std::ptrdiff_t>(y) * w + from, to - from, colour);
    });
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
