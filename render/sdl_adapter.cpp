// SDL3-shaped calls over SDL2 2.26.
#include "render/sdl_adapter.hpp"

#include <stb_image_write.h>

#include <cmath>
#include <cstring>

#include "render/texture.hpp"

namespace bw {

void TextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

namespace sdl {

#ifdef BW_TEST_HOOKS
namespace {
int texturesToFail = 0;
}

void failNextTextureCreations(int count) { texturesToFail = count; }
#endif

SDL_Window* createWindow(const char* title, int w, int h, bool highDensity) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
}

SDL_Renderer* createRenderer(SDL_Window* window, const char* driver) {
    int index = -1;
    if (driver && *driver) {
        const int count = SDL_GetNumRenderDrivers();
        for (int i = 0; i < count && index < 0; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0) index = i;
        }
        if (index < 0) {
            SDL_SetError("Couldn't find matching render driver");
            return nullptr;
        }
    }
    // SDL2 queues draw calls and sends them to the driver together, but only when it picked the
    // driver itself: one named here or in SDL_RENDER_DRIVER would get a driver call per rectangle
    // and glyph, which costs a GL driver without a GPU most of a core. Nothing here talks to the
    // driver behind SDL's back, so the queue is always safe. (Normal priority: the environment's
    // SDL_RENDER_BATCHING still wins.)
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer draws into the window's surface, which SDL2 on X11 would show through
    // an OpenGL texture: on a machine without a GPU (where the software renderer is the one that
    // runs) that copy costs more than the drawing. Plain X11 shared memory is the cheaper way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Every frame is drawn into a texture first, so only a driver with render targets will do.
    return SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE);
}

bool setRenderVSync(SDL_Renderer* r, int interval) { return SDL_RenderSetVSync(r, interval) == 0; }

bool setRenderScale(SDL_Renderer* r, float sx, float sy) { return SDL_RenderSetScale(r, sx, sy) == 0; }

bool getRenderOutputSize(SDL_Renderer* r, int* w, int* h) {
    if (SDL_Window* window = SDL_RenderGetWindow(r)) {
        SDL_GetWindowSizeInPixels(window, w, h);
        return true;
    }
    // A renderer over a surface: its output is the surface, which SDL2 only reports while the
    // surface itself is the target.
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (!target) return SDL_GetRendererOutputSize(r, w, h) == 0;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_SetRenderTarget(r, nullptr);
    const bool ok = SDL_GetRendererOutputSize(r, w, h) == 0;
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetScale(r, sx, sy);
    return ok;
}

bool renderCoordinatesFromWindow(SDL_Renderer* r, float wx, float wy, float* x, float* y) {
    float fx = 1, fy = 1;
    if (SDL_Window* window = SDL_RenderGetWindow(r)) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        if (ww > 0 && wh > 0) {
            fx = static_cast<float>(pw) / static_cast<float>(ww);
            fy = static_cast<float>(ph) / static_cast<float>(wh);
        }
    }
    *x = wx * fx;
    *y = wy * fy;
    return true;
}

SDL_Texture* createTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
#ifdef BW_TEST_HOOKS
    if (texturesToFail > 0) {
        --texturesToFail;
        SDL_SetError("texture creation refused for a test");
        return nullptr;
    }
#endif
    return SDL_CreateTexture(r, format, access, w, h);
}

bool setTextureScaleMode(SDL_Texture* t, ScaleMode mode) {
    return SDL_SetTextureScaleMode(t, mode == ScaleMode::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear) == 0;
}

bool getTextureSize(SDL_Texture* t, float* w, float* h) {
    int iw = 0, ih = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &iw, &ih) != 0) return false;
    *w = static_cast<float>(iw);
    *h = static_cast<float>(ih);
    return true;
}

SDL_BlendMode premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool setTexturePremultiplied(SDL_Texture* t) {
    if (SDL_SetTextureBlendMode(t, premultipliedBlendMode()) == 0) return true;
    // The canvas under a band holds colours already multiplied by their alpha; plain blending
    // darkens its soft edges a little but still shows the band.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return false;
}

SDL_Texture* textureFromPixels(SDL_Renderer* r, const void* rgba, int w, int h) {
    // The surface only borrows the pixels; SDL copies them into the texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgba), w, h, 32, 4 * w, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

bool renderTexture(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect* src, const SDL_FRect* dst) {
    // SDL2 takes the source in whole pixels; every source here comes from integer fields.
    SDL_Rect s;
    if (src) {
        s = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w), static_cast<int>(src->h)};
    }
    return SDL_RenderCopyF(r, t, src ? &s : nullptr, dst) == 0;
}

bool renderFillRect(SDL_Renderer* r, const SDL_FRect* rect) { return SDL_RenderFillRectF(r, rect) == 0; }
bool renderFillRects(SDL_Renderer* r, const SDL_FRect* rects, int count) {
    return SDL_RenderFillRectsF(r, rects, count) == 0;
}
bool renderRect(SDL_Renderer* r, const SDL_FRect* rect) { return SDL_RenderDrawRectF(r, rect) == 0; }
bool renderLines(SDL_Renderer* r, const SDL_FPoint* points, int count) {
    return SDL_RenderDrawLinesF(r, points, count) == 0;
}

SDL_Surface* renderReadPixels(SDL_Renderer* r) {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(r)) {
        if (SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) return nullptr;
    } else if (SDL_GetRendererOutputSize(r, &w, &h) != 0) {
        return nullptr;
    }
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

SDL_Surface* convertSurface(SDL_Surface* s, Uint32 format) { return SDL_ConvertSurfaceFormat(s, format, 0); }

bool stretchLinear(const std::uint32_t* src, int srcW, int srcH, std::uint32_t* dst, int dstW, int dstH) {
    // The surfaces only borrow the pixels.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(src), srcW, srcH, 32, 4 * srcW,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(dst, dstW, dstH, 32, 4 * dstW, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok;
}

void destroySurface(SDL_Surface* s) { SDL_FreeSurface(s); }

bool savePNG(SDL_Surface* s, const char* path) {
    int comps = 0;
    if (s->format->format == SDL_PIXELFORMAT_RGB24) comps = 3;
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888) comps = 4;  // memory order R, G, B, A
    if (comps == 0) {
        SDL_SetError("no PNG form for this pixel format");
        return false;
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const int ok = stbi_write_png(path, s->w, s->h, comps, s->pixels, s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return ok != 0;
}

bool saveBMP(SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path) == 0; }

void setDrawColour(SDL_Renderer* r, std::uint32_t c) {
    SDL_SetRenderDrawColor(r, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, c >> 24);
}

void modulateTexture(SDL_Texture* t, std::uint32_t c) {
    SDL_SetTextureColorMod(t, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    SDL_SetTextureAlphaMod(t, c >> 24);
}

}  // namespace sdl
}  // namespace bw
