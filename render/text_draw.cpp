// Drawing text and sprites: one textured quad per glyph or sprite, colour-modulated (text on the
// software renderer from a tinted copy of its font image instead, and sprites at twice their size
// there from a copy made at that size).
#include <algorithm>
#include <climits>
#include <cmath>

#include "render/colour.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"
#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace bw {

// A glyph whose rectangle and offsets are divisor times the canvas size (2 for the twin).
void Renderer::emitGlyph(TextureHandle texture, const Glyph& g, float penX, float baseline, float divisor,
                         std::uint32_t colour) {
    if (g.w <= 0 || g.h <= 0) return;
    // Float division: an odd twin offset lands on a half canvas pixel, a whole texture pixel at 2x.
    const RectF dst{penX + static_cast<float>(g.xoff) / divisor, baseline + static_cast<float>(g.yoff) / divisor,
                    static_cast<float>(g.w) / divisor, static_cast<float>(g.h) / divisor};
    emit(DrawCommand::copy(DrawCommand::Kind::Glyph, texture, g.x, g.y, g.w, g.h, dst, colour));
}

int Renderer::drawText(const FontFamily& family, float x, float y, std::string_view text, std::uint32_t colour) {
    const Font& font = family.regular;
    if (!font.texture) return 0;
    const bool useTwin = family.twin.texture && pixelScale() == 2;
    const float x0 = std::floor(x);
    const float baseline = std::floor(y) + static_cast<float>(font.ascent);
    const Glyph* question = findGlyph(font, '?');
    // The pen is counted in 64-bit whole pixels: glyph advances from a font file cannot overflow it.
    long long advance = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph* g = findGlyph(font, decodeUtf8(text, pos));
        if (!g) g = question;
        if (!g) continue;
        const float penX = x0 + static_cast<float>(advance);
        // A character the twin lacks comes from the regular font, in the same colour.
        const Glyph* g2 = useTwin ? findGlyph(family.twin, g->codepoint) : nullptr;
        if (g2) {
            emitGlyph(family.twin.texture, *g2, penX, baseline, 2, colour);
        } else {
            emitGlyph(font.texture, *g, penX, baseline, 1, colour);
        }
        advance = std::clamp<long long>(advance + g->advance, INT_MIN, INT_MAX);
    }
    return static_cast<int>(advance);
}

void Renderer::paintCopy(const DrawCommand& c) {
    const SDL_FRect src{static_cast<float>(c.sx), static_cast<float>(c.sy), static_cast<float>(c.sw),
                        static_cast<float>(c.sh)};
    const SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    if (c.kind == DrawCommand::Kind::Glyph) {
        if (TextureHandle tinted = tintedPage(c.texture, c.colour)) {
            sdl::renderTexture(sdl_, tinted, &src, &dst);
        } else {
            sdl::modulateTexture(c.texture, c.colour);
            sdl::renderTexture(sdl_, c.texture, &src, &dst);
        }
        return;
    }
    TextureHandle texture = c.texture;
    SDL_FRect from = src;
    if (TextureHandle doubled = doubledSprite(c)) {
        texture = doubled;
        from = {0, 0, 2 * src.w, 2 * src.h};
    }
    SDL_SetTextureAlphaMod(texture, alphaOf(c.colour));
    SDL_SetTextureColorMod(texture, redOf(c.colour), greenOf(c.colour), blueOf(c.colour));
    sdl::renderTexture(sdl_, texture, &from, &dst);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

TextureHandle Renderer::spriteTexture(const SpriteAtlas& atlas, const Sprite& sprite) const {
    if (sprite.page > 0 && static_cast<std::size_t>(sprite.page) < atlas.pageTextures.size()) {
        return atlas.pageTextures[static_cast<std::size_t>(sprite.page)];
    }
    return atlas.texture;
}

void Renderer::drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                          std::uint32_t colour) {
    TextureHandle t = spriteTexture(atlas, sprite);
    if (!t) return;
    // A sprite of detail d is stored at d times the canvas resolution and drawn at 1/d of its size.
    const float d = sprite.detail < 2 ? 1.0f : static_cast<float>(sprite.detail);
    const RectF dst{std::floor(x) - static_cast<float>(sprite.anchorX) / d,
                    std::floor(y) - static_cast<float>(sprite.anchorY) / d, static_cast<float>(sprite.w) / d,
                    static_cast<float>(sprite.h) / d};
    // The colour's own alpha is not used: the alpha argument takes its place.
    emit(DrawCommand::copy(DrawCommand::Kind::Sprite, t, sprite.x, sprite.y, sprite.w, sprite.h, dst,
                           withAlpha(colour, alpha)));
}

void Renderer::drawSpriteScaled(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, int scale,
                                std::uint32_t colour) {
    flushFrame();
    TextureHandle t = spriteTexture(atlas, sprite);
    if (!t) return;
    const float k = static_cast<float>(std::max(scale, 1)) / static_cast<float>(std::max(sprite.detail, 1));
    const SDL_FRect src{static_cast<float>(sprite.x), static_cast<float>(sprite.y), static_cast<float>(sprite.w),
                        static_cast<float>(sprite.h)};
    const SDL_FRect dst{std::floor(x) - static_cast<float>(sprite.anchorX) * k,
                        std::floor(y) - static_cast<float>(sprite.anchorY) * k, static_cast<float>(sprite.w) * k,
                        static_cast<float>(sprite.h) * k};
    SDL_SetTextureColorMod(t, redOf(colour), greenOf(colour), blueOf(colour));
    sdl::renderTexture(sdl_, t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
}

}  // namespace bw
