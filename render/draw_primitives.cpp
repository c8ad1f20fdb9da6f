// Flat shapes on the current target: rectangles, fades, glows, polygons and the offscreen layer.
#include <numeric>
#include <vector>

#include "render/colour.hpp"
#include "render/effect_pixels.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

void Renderer::fillRect(float x, float y, float w, float h, std::uint32_t colour) {
    // SDL2's software renderer widens anything thinner than a pixel to a whole one; a rectangle
    // without area (an empty progress bar, say) must stay invisible.
    if (!(w > 0 && h > 0)) return;
    emit(DrawCommand::shape(DrawCommand::Kind::Fill, {x, y, w, h}, colour));
}

void Renderer::outlineRect(float x, float y, float w, float h, std::uint32_t colour) {
    emit(DrawCommand::shape(DrawCommand::Kind::Outline, {x, y, w, h}, colour));
}

void Renderer::paint(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Sprite && blitSpriteOnCpu(c)) return;
    writeBackPixels();
    const SDL_FRect rect{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    switch (c.kind) {
        case DrawCommand::Kind::Clear:
            setTarget(canvasTexture_.get());
            sdl::setDrawColour(sdl_, c.colour);
            SDL_RenderClear(sdl_);
            break;
        case DrawCommand::Kind::Fill: {
            // An opaque colour blends to itself, so it is filled without blending: the same
            // pixels, but SDL2's software renderer fills plainly many times faster than it blends
            // into ABGR8888.
            const bool opaque = alphaOf(c.colour) == 255;
            SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            sdl::setDrawColour(sdl_, c.colour);
            sdl::renderFillRect(sdl_, &rect);
            if (opaque) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            break;
        }
        case DrawCommand::Kind::Outline:
            sdl::setDrawColour(sdl_, c.colour);
            sdl::renderRect(sdl_, &rect);
            break;
        case DrawCommand::Kind::Glyph:
        case DrawCommand::Kind::Sprite:
            paintCopy(c);
            break;
    }
}

void Renderer::additiveFill(std::uint32_t colour) {
    flushFrame();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_ADD);
    sdl::setDrawColour(sdl_, colour);
    const SDL_FRect all{0, 0, static_cast<float>(targetSize_.w), static_cast<float>(targetSize_.h)};
    sdl::renderFillRect(sdl_, &all);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

TextureHandle Renderer::effectTexture(bool glow) {
    TextureHandle& cached = glow ? glowTexture_ : fadeTexture_;
    if (cached) return cached;
    OwnedTexture t(sdl::createTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kEffectSize, kEffectSize));
    if (!t) return nullptr;  // tried again on the next call
    const EffectPixels& pixels = effectPixels(glow);
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), kEffectSize * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    // Linear filtering lets one small ramp stretch smoothly over any size.
    sdl::setTextureScaleMode(t.get(), sdl::ScaleMode::Linear);
    cached = t.get();
    textures_.push_back(std::move(t));
    return cached;
}

void Renderer::drawFadeRect(float x, float y, float w, float h, std::uint32_t colour) {
    if (drawEffectOnCpu(false, colour, {x, y, w, h}, false)) return;
    flushFrame();
    TextureHandle t = effectTexture(false);
    if (!t) return;
    if (TextureHandle tinted = tintedEffect(false, colour)) t = tinted;
    else sdl::modulateTexture(t, colour);
    const SDL_FRect dst{x, y, w, h};
    sdl::renderTexture(sdl_, t, nullptr, &dst);
}

void Renderer::drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive) {
    const RectF area{centre.x - rx, centre.y - ry, 2 * rx, 2 * ry};
    if (drawEffectOnCpu(true, colour, area, additive)) return;
    flushFrame();
    TextureHandle t = effectTexture(true);
    if (!t) return;
    if (TextureHandle tinted = tintedEffect(true, colour)) t = tinted;
    else sdl::modulateTexture(t, colour);
    const SDL_FRect dst{area.x, area.y, area.w, area.h};
    if (additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    sdl::renderTexture(sdl_, t, nullptr, &dst);
    if (additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void Renderer::beginLayer() {
    flushFrame();
    const int w = targetSize_.w * drawScale_, h = targetSize_.h * drawScale_;
    float lw = 0, lh = 0;
    // A failed size query keeps the layer: better a stale size than a layer made every call.
    if (layer_ && sdl::getTextureSize(layer_.get(), &lw, &lh) && (static_cast<int>(lw) != w || static_cast<int>(lh) != h)) {
        layer_.reset();
    }
    if (!layer_) {
        layer_ = makeTargetTexture(w, h);
        if (!layer_) return;  // drawing goes on into the current target
        SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_BLEND);
    }
    setTarget(layer_.get());
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::compositeLayer(std::uint32_t colour) {
    flushFrame();
    setTarget(target_ ? target_ : canvasTexture_.get());
    if (!layer_) return;
    sdl::modulateTexture(layer_.get(), colour);
    const SDL_FRect dst{0, 0, static_cast<float>(targetSize_.w), static_cast<float>(targetSize_.h)};
    sdl::renderTexture(sdl_, layer_.get(), nullptr, &dst);
}

void Renderer::fillPolygon(std::span<const PointF> points, std::uint32_t colour) {
    flushFrame();
    if (points.size() < 3) return;
    // SDL2's vertices carry byte colours where SDL3's carry floats; the values are the same.
    const SDL_Color c{redOf(colour), greenOf(colour), blueOf(colour), alphaOf(colour)};
    // Every triangle of the fan gets corners of its own. SDL2's software renderer fills two
    // triangles in a row that share two corners as one rectangle when it takes them for the
    // halves of one, and its test passes wrongly for some pairs (one with a corner repeated, or
    // one an upright right-angled triangle): it then fills a rectangle that isn't there and drops
    // the triangle before.
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(3 * (points.size() - 2));
    for (std::size_t j = 2; j < points.size(); ++j) {
        for (const PointF& p : {points[0], points[j - 1], points[j]}) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    }
    std::vector<int> indices(vertices.size());
    std::iota(indices.begin(), indices.end(), 0);
    // As with rectangles: an opaque colour replaces the pixels, which SDL2's software renderer
    // does several times faster than blending them. Any other colour blends, set here because a
    // new SDL renderer starts out not blending at all.
    SDL_SetRenderDrawBlendMode(sdl_, alphaOf(colour) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::outlinePolygon(std::span<const PointF> points, std::uint32_t colour) {
    flushFrame();
    if (points.size() < 2) return;
    static_assert(sizeof(PointF) == sizeof(SDL_FPoint));
    std::vector<SDL_FPoint> closed;
    closed.reserve(points.size() + 1);
    for (const PointF& p : points) closed.push_back({p.x, p.y});
    closed.push_back(closed.front());
    sdl::setDrawColour(sdl_, colour);
    sdl::renderLines(sdl_, closed.data(), static_cast<int>(closed.size()));
}

}  // namespace bw
