// Saving the frame as a PNG or BMP picture.
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

namespace {

// PNG only for the exact lower-case extension; everything else, ".PNG" included, is a BMP.
bool wantsPng(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

}  // namespace

bool Renderer::saveScreenshot(const std::string& path) {
    flushFrame();
    SDL_Surface* picture = nullptr;
    if (bandZoom_ <= 0) {
        // Called before present, the current target is the canvas at its texture resolution.
        picture = sdl::renderReadPixels(sdl_);
    } else {
        // With a band the window's picture is composed first, as present would show it.
        int ow = 0, oh = 0;
        if (!sdl::getRenderOutputSize(sdl_, &ow, &oh) || ow <= 0 || oh <= 0) return false;
        OwnedTexture whole = makeTargetTexture(ow, oh);
        if (!whole) return false;
        const sdl::ScopedTarget into(sdl_, whole.get());
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        if (band_) {
            const SDL_FRect b{0, 0, static_cast<float>(bandSize_.w * bandZoom_), static_cast<float>(bandSize_.h * bandZoom_)};
            sdl::renderTexture(sdl_, band_.get(), nullptr, &b);
        }
        if (canvasTexture_) {
            sdl::setTexturePremultiplied(canvasTexture_.get());
            const RectF r = canvasRect();
            const SDL_FRect dst{r.x, r.y, r.w, r.h};
            sdl::renderTexture(sdl_, canvasTexture_.get(), nullptr, &dst);
        }
        picture = sdl::renderReadPixels(sdl_);
    }
    if (!picture) return false;

    SDL_Surface* rgb = sdl::convertSurface(picture, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* toSave = rgb ? rgb : picture;  // without a conversion the picture keeps its alpha
    const bool ok = wantsPng(path) ? sdl::savePNG(toSave, path.c_str()) : sdl::saveBMP(toSave, path.c_str());
    if (rgb) sdl::destroySurface(rgb);
    sdl::destroySurface(picture);
    return ok;
}

}  // namespace bw
