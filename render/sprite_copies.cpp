// Sprites on SDL2's software renderer from copies of their pixels. At twice their size (a canvas
// at 2x) they are drawn from a copy made at that size: SDL stretches a sprite copied larger
// through a generic per-pixel blitter, several times slower than its plain blend of a copy already
// that size, and a copy crossing the target's edge it stretches whole first, pixel for pixel what
// the doubled copy holds. The plain blend rounds partly transparent pixels differently from the
// stretching one unless the copy is colour- or alpha-modulated, so a sprite with such pixels is
// drawn from its doubled copy only then. In an effect batch an unmodulated sprite is blended on
// the CPU into held pixels with the plain blend's arithmetic.
#include <algorithm>
#include <cmath>
#include <functional>

#include "render/cpu_blend.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

std::size_t Renderer::SpriteRectHash::operator()(const SpriteRect& r) const {
    std::size_t h = std::hash<const void*>{}(r.page);
    for (const std::int32_t v : {r.x, r.y, r.w, r.h}) h = h * 1000003u ^ static_cast<std::uint32_t>(v);
    return h;
}

namespace {

// The rectangle of the page's pixels, read through a target of its size; empty when that fails.
std::vector<std::uint32_t> readSprite(SDL_Renderer* sdl, TextureHandle page, const SDL_Rect& rect) {
    OwnedTexture copy(sdl::createTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h));
    if (!copy) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    const sdl::ScopedTarget into(sdl, copy.get());
    // Copied without blending or modulation, the pixels land as they are.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(page, &blend);
    SDL_GetTextureColorMod(page, &r, &g, &b);
    SDL_GetTextureAlphaMod(page, &a);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(page, 255, 255, 255);
    SDL_SetTextureAlphaMod(page, 255);
    const bool copied = SDL_RenderCopy(sdl, page, &rect, nullptr) == 0 &&
                        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), rect.w * 4) == 0;
    SDL_SetTextureBlendMode(page, blend);
    SDL_SetTextureColorMod(page, r, g, b);
    SDL_SetTextureAlphaMod(page, a);
    if (!copied) pixels.clear();
    return pixels;
}

// The render scale, when both ways are the same whole number 1 or 2; 0 otherwise.
int renderScale(SDL_Renderer* sdl) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl, &sx, &sy);
    return sx == sy && (sx == 1 || sx == 2) ? static_cast<int>(sx) : 0;
}

}  // namespace

Renderer::SpriteCopy* Renderer::spriteCopy(const DrawCommand& c) {
    if (c.sw <= 0 || c.sh <= 0) return nullptr;
    const SpriteRect key{c.texture, c.sx, c.sy, c.sw, c.sh};
    auto it = spriteCopies_.find(key);
    if (it == spriteCopies_.end()) {
        const std::size_t count = static_cast<std::size_t>(c.sw) * static_cast<std::size_t>(c.sh);
        // Only images the Renderer owns: their lifetime is known, so a copy never outlives its page.
        const bool owned = std::any_of(textures_.begin(), textures_.end(), [&](const OwnedTexture& t) { return t.get() == c.texture; });
        Uint32 format = 0;
        int pw = 0, ph = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        const bool plain = owned && SDL_QueryTexture(c.texture, &format, nullptr, &pw, &ph) == 0 &&
                           format == SDL_PIXELFORMAT_ABGR8888 && SDL_GetTextureBlendMode(c.texture, &blend) == 0 &&
                           blend == SDL_BLENDMODE_BLEND && c.sx >= 0 && c.sy >= 0 && c.sw <= pw - c.sx &&
                           c.sh <= ph - c.sy && 9 * count <= kSpriteCopyPixels;
        SpriteCopy made;
        if (plain) made.pixels = readSprite(sdl_, c.texture, {c.sx, c.sy, c.sw, c.sh});
        made.partialAlpha = std::any_of(made.pixels.begin(), made.pixels.end(),
                                        [](std::uint32_t p) { return (p >> 24) != 0 && (p >> 24) != 255; });
        // Room for it at its largest, with both doubled copies.
        while (!spriteCopies_.empty() &&
               (spriteCopyPixelCount_ + 9 * made.pixels.size() > kSpriteCopyPixels || spriteCopies_.size() >= kSpriteCopies)) {
            forgetSpriteCopy(std::min_element(spriteCopies_.begin(), spriteCopies_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
        }
        // Counted at that size from the start, so the doubled copies made later stay within the budget.
        spriteCopyPixelCount_ += 9 * made.pixels.size();
        it = spriteCopies_.emplace(key, std::move(made)).first;
    }
    SpriteCopy& copy = it->second;
    copy.lastUse = ++spriteClock_;
    return copy.pixels.empty() ? nullptr : &copy;
}

const std::vector<std::uint32_t>& Renderer::doubledPixels(SpriteCopy& copy, int w) {
    if (copy.doubledPixels.empty()) {
        copy.doubledPixels.resize(4 * copy.pixels.size());
        const auto width = static_cast<std::size_t>(w);
        for (std::size_t i = 0; i < copy.pixels.size(); ++i) {
            const std::size_t at = (i / width) * 4 * width + 2 * (i % width);
            copy.doubledPixels[at] = copy.doubledPixels[at + 1] = copy.doubledPixels[at + 2 * width] =
                copy.doubledPixels[at + 2 * width + 1] = copy.pixels[i];
        }
    }
    return copy.doubledPixels;
}

TextureHandle Renderer::doubledSprite(const DrawCommand& c) {
    // Only a copy SDL stretches to exactly twice the sprite each way.
    if (!tintText_ || renderScale(sdl_) != 2 || c.rect.w != static_cast<float>(c.sw) || c.rect.h != static_cast<float>(c.sh))
        return nullptr;
    SpriteCopy* copy = spriteCopy(c);
    if (!copy || (copy->partialAlpha && c.colour == 0xffffffffu)) return nullptr;
    if (!copy->doubled) {
        const std::vector<std::uint32_t>& pixels = doubledPixels(*copy, c.sw);
        copy->doubled.reset(sdl::createTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 2 * c.sw, 2 * c.sh));
        if (!copy->doubled) return nullptr;  // tried again on the next draw
        SDL_UpdateTexture(copy->doubled.get(), nullptr, pixels.data(), 8 * c.sw);
        SDL_SetTextureBlendMode(copy->doubled.get(), SDL_BLENDMODE_BLEND);
    }
    return copy->doubled.get();
}

bool Renderer::blitSpriteOnCpu(const DrawCommand& c) {
    if (effectBatches_ == 0 || !tintText_ || holding_ || c.colour != 0xffffffffu) return false;
    if (!held_.target && !spritesMayHold_) return false;
    const int scale = held_.target ? static_cast<int>(held_.scale) : renderScale(sdl_);
    if (scale != 1 && scale != 2) return false;
    // A plain copy at the sprite's size, or (unless partly transparent) one at twice it.
    const auto s = static_cast<float>(scale);
    const float rw = c.rect.w * s, rh = c.rect.h * s;
    const int k = rw == static_cast<float>(c.sw) && rh == static_cast<float>(c.sh)           ? 1
                  : rw == static_cast<float>(2 * c.sw) && rh == static_cast<float>(2 * c.sh) ? 2
                                                                                           : 0;
    if (k == 0) return false;
    SpriteCopy* copy = spriteCopy(c);
    if (!copy || (k == 2 && copy->partialAlpha)) return false;
    if (!holdTargetPixels() || held_.scale != s) return false;
    const float fx = c.rect.x * s, fy = c.rect.y * s;
    if (!(std::fabs(fx) < 1e9f && std::fabs(fy) < 1e9f)) return false;
    const std::vector<std::uint32_t>& source = k == 2 ? doubledPixels(*copy, c.sw) : copy->pixels;
    // SDL truncates the position toward zero and clips the copy to the target.
    const std::int64_t x = static_cast<int>(fx), y = static_cast<int>(fy), w = c.sw * k, h = c.sh * k;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), x1 = std::min<std::int64_t>(x + w, held_.size.w);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0), y1 = std::min<std::int64_t>(y + h, held_.size.h);
    for (std::int64_t row = y0; row < y1 && x0 < x1; ++row) {
        cpu_blend::blendSameOrderRow(held_.pixels.data() + row * held_.size.w + x0, source.data() + (row - y) * w + (x0 - x),
                                     static_cast<std::size_t>(x1 - x0));
    }
    held_.changed = true;
    return true;
}

Renderer::SpriteCopies::iterator Renderer::forgetSpriteCopy(SpriteCopies::iterator entry) {
    const SpriteCopy& copy = entry->second;
    spriteCopyPixelCount_ -= 9 * copy.pixels.size();
    return spriteCopies_.erase(entry);
}

void Renderer::forgetSpriteCopies(TextureHandle page) {
    for (auto it = spriteCopies_.begin(); it != spriteCopies_.end();) {
        it = it->first.page == page ? forgetSpriteCopy(it) : std::next(it);
    }
}

}  // namespace bw
