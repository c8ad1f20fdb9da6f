// Multiplying the current target by a colour. SDL2's software renderer fills with its multiplying
// blend through a generic per-pixel path on the canvas's pixel format, several times slower than
// reading the target back, multiplying here and writing the result back; so it is done that way
// there (render/cpu_effects.cpp), with SDL's arithmetic. Also the scratch texture pictures made
// here are copied through.
#include "render/colour.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

void Renderer::tintCanvas(std::uint32_t colour) {
    // Pixels are never held while the frame is: what it holds so far is drawn first either way.
    if (holding_) flushFrame();
    if ((colour & 0x00ffffffu) == 0x00ffffffu) return;  // times one
    if (tintText_ && tintTargetCopy(colour)) return;
    flushFrame();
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

}  // namespace bw
