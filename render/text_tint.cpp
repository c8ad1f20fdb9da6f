// Font images tinted to the colours text is drawn in, for SDL's software renderer: there a glyph
// copied with colour modulation goes through a generic per-pixel blitter, while a plain
// alpha-blended copy takes a fast path several times quicker. The tinted copy holds the pixels
// modulation would make (each channel times the colour's, over 255), so the picture is the same
// but for the fast path's rounding: a channel a step or two apart where a glyph's edge blends.
#include <algorithm>

#include "render/least_recently_used.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

namespace {

// Enough for every colour a screen writes in, few enough that the copies stay a few megabytes.
constexpr std::size_t kMaxTints = 24;

}  // namespace

TextureHandle Renderer::tintedPage(TextureHandle page, std::uint32_t colour) {
    if (!tintText_ || !page || colour == 0xffffffff) return nullptr;
    ++tintClock_;
    for (TintedPage& t : tints_) {
        if (t.page == page && t.colour == colour) {
            t.lastUse = tintClock_;
            return t.copy.get();
        }
    }
    // Only images the Renderer owns: their lifetime is known, so a copy never outlives its page.
    const bool owned = std::any_of(textures_.begin(), textures_.end(), [page](const OwnedTexture& t) { return t.get() == page; });
    if (!owned) return nullptr;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(page, &format, nullptr, &w, &h) != 0) return nullptr;
    OwnedTexture copy(sdl::createTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) return nullptr;

    SDL_BlendMode pageBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(page, &pageBlend);
    {
        const sdl::ScopedTarget into(sdl_, copy.get());
        // Copied without blending, the modulated colour and alpha land in the copy as they are.
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        sdl::modulateTexture(page, colour);
        sdl::renderTexture(sdl_, page, nullptr, nullptr);
        SDL_SetTextureBlendMode(page, pageBlend);
        sdl::modulateTexture(page, 0xffffffff);
    }
    SDL_SetTextureBlendMode(copy.get(), pageBlend);
    sdl::setTextureScaleMode(copy.get(), sdl::ScaleMode::Nearest);

    makeRoomForOneMore(tints_, kMaxTints);
    TextureHandle made = copy.get();
    tints_.push_back({page, colour, std::move(copy), tintClock_});
    return made;
}

void Renderer::forgetTints(TextureHandle page) {
    std::erase_if(tints_, [page](const TintedPage& t) { return t.page == page; });
}

}  // namespace bw
