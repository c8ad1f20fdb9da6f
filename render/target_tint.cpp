// Multiplying the current target by a colour. SDL2's software renderer fills with its multiplying
// blend through a generic per-pixel path on the canvas's pixel format, several times slower than
// reading the target back, multiplying here and copying the result in unblended; so it is done that
// way there, with SDL's arithmetic: each channel times the colour's over 255, truncated, alpha kept.
#include <array>

#include "render/colour.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

void Renderer::tintCanvas(std::uint32_t colour) {
    flushFrame();
    if ((colour & 0x00ffffffu) == 0x00ffffffu) return;  // times one
    if (tintText_ && tintTargetCopy(colour)) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_MOD);
    sdl::setDrawColour(sdl_, withAlpha(colour, 255));
    const SDL_FRect all{0, 0, static_cast<float>(targetSize_.w), static_cast<float>(targetSize_.h)};
    sdl::renderFillRect(sdl_, &all);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

TextureHandle Renderer::scratchTexture(IntSize size) {
    if (!scratchTexture_ || scratchTextureSize_ != size) {
        scratchTexture_.reset(sdl::createTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, size.w, size.h));
        scratchTextureSize_ = scratchTexture_ ? size : IntSize{};
    }
    return scratchTexture_.get();
}

bool Renderer::tintTargetCopy(std::uint32_t colour) {
    // Only the Renderer's own targets, whose pixels are all its own: never the window.
    if (!SDL_GetRenderTarget(sdl_)) return false;
    IntSize size;
    if (!sdl::getRenderOutputSize(sdl_, &size.w, &size.h) || size.w <= 0 || size.h <= 0) return false;
    const TextureHandle texture = scratchTexture(size);
    if (!texture) return false;
    scratchPixels_.resize(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h));
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, scratchPixels_.data(), size.w * 4) != 0) return false;

    const auto table = [](std::uint32_t factor) {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t v = 0; v < 256; ++v) t[v] = v * factor / 255;
        return t;
    };
    const auto r = table(redOf(colour)), g = table(greenOf(colour)), b = table(blueOf(colour));
    for (std::uint32_t& p : scratchPixels_) {
        p = (p & 0xff000000u) | b[(p >> 16) & 0xff] << 16 | g[(p >> 8) & 0xff] << 8 | r[p & 0xff];
    }

    SDL_UpdateTexture(texture, nullptr, scratchPixels_.data(), size.w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_FRect all{0, 0, static_cast<float>(targetSize_.w), static_cast<float>(targetSize_.h)};
    sdl::renderTexture(sdl_, texture, nullptr, &all);
    return true;
}

}  // namespace bw
