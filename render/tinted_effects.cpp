// The glow and fade textures with a colour baked in, for SDL2's software renderer, which copies a
// texture several times faster than it modulates one: the same pixels as the modulated copy.
#include "render/effect_pixels.hpp"
#include "render/least_recently_used.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

TextureHandle Renderer::tintedEffect(bool glow, std::uint32_t colour) {
    // The software renderer is the one that tints text copies too; a graphics card modulates
    // for free.
    if (!tintText_) return nullptr;
    ++effectClock_;
    for (TintedEffect& e : tintedEffects_) {
        if (e.glow == glow && e.colour == colour) {
            e.lastUse = effectClock_;
            return e.texture.get();
        }
    }
    const EffectPixels pixels = tintedEffectPixels(glow, colour);
    OwnedTexture t(sdl::createTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kEffectSize, kEffectSize));
    if (!t) return nullptr;
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), kEffectSize * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    sdl::setTextureScaleMode(t.get(), sdl::ScaleMode::Linear);
    makeRoomForOneMore(tintedEffects_, kTintedEffects);
    tintedEffects_.push_back({glow, colour, std::move(t), effectClock_});
    return tintedEffects_.back().texture.get();
}

}  // namespace bw
