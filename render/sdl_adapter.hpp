// The SDL calls the renderer is written against, in the shape SDL3 gives them (float rectangles,
// bool results, texture scale modes, render output size, read-back into a surface, PNG saving),
// implemented over the distribution's SDL2. Only render/ sources include this header; it is the
// one place that knows where the two versions differ. Calls that SDL2 has under the same name and
// meaning (render targets, draw colour, clears, colour and alpha modulation, blend modes NONE,
// BLEND, ADD and MOD, SDL_RenderGeometry with byte colours) are used directly.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace bw::sdl {

enum class ScaleMode { Nearest, Linear };

// A resizable window; highDensity asks for the full pixel resolution on high-density screens.
SDL_Window* createWindow(const char* title, int w, int h, bool highDensity);
// A renderer that can draw into textures; driver names one of SDL's drivers ("software",
// "opengl", ...), or is empty for SDL's choice. An unknown name fails.
SDL_Renderer* createRenderer(SDL_Window* window, const char* driver);
bool setRenderVSync(SDL_Renderer* r, int interval);

// SDL2 resets the scale whenever the target changes: set the target first, then the scale.
bool setRenderScale(SDL_Renderer* r, float sx, float sy);
// The window's size in pixels whatever the current target is (SDL2's own output size would give
// the target texture's size); for a renderer over a surface, the surface's size.
bool getRenderOutputSize(SDL_Renderer* r, int* w, int* h);
// A window position (points) in pixels of the window, for the window target at scale 1.
bool renderCoordinatesFromWindow(SDL_Renderer* r, float wx, float wy, float* x, float* y);

SDL_Texture* createTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h);
bool setTextureScaleMode(SDL_Texture* t, ScaleMode mode);
bool getTextureSize(SDL_Texture* t, float* w, float* h);
// Colour times one plus destination times one minus source alpha. SDL2 has it only as a composed
// mode, which its OpenGL renderers accept and its software renderer refuses.
SDL_BlendMode premultipliedBlendMode();
// Gives the texture the premultiplied mode, or plain blending where the renderer refuses it;
// false in that case.
bool setTexturePremultiplied(SDL_Texture* t);
// Texture from 32-bit pixels in memory order red, green, blue, alpha, rows packed (4 x w bytes).
SDL_Texture* textureFromPixels(SDL_Renderer* r, const void* rgba, int w, int h);

// src may be null (the whole texture); dst may be null (the whole target).
bool renderTexture(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect* src, const SDL_FRect* dst);
bool renderFillRect(SDL_Renderer* r, const SDL_FRect* rect);
bool renderFillRects(SDL_Renderer* r, const SDL_FRect* rects, int count);
bool renderRect(SDL_Renderer* r, const SDL_FRect* rect);
bool renderLines(SDL_Renderer* r, const SDL_FPoint* points, int count);

// The whole current render target as a new ABGR8888 surface, or null.
SDL_Surface* renderReadPixels(SDL_Renderer* r);
SDL_Surface* convertSurface(SDL_Surface* s, Uint32 format);
// Packed ARGB8888 pixels (rows of w, no padding) stretched to another size with linear
// filtering, by the routine SDL's software renderer stretches a linearly scaled texture with.
bool stretchLinear(const std::uint32_t* src, int srcW, int srcH, std::uint32_t* dst, int dstW, int dstH);
void destroySurface(SDL_Surface* s);
// PNG through stb_image_write (SDL2 has no PNG writer) from RGB24 or RGBA32 surfaces.
bool savePNG(SDL_Surface* s, const char* path);
bool saveBMP(SDL_Surface* s, const char* path);

// Packed 0xAABBGGRR colours as draw colour, and as a texture's colour and alpha modulation.
void setDrawColour(SDL_Renderer* r, std::uint32_t colour);
void modulateTexture(SDL_Texture* t, std::uint32_t colour);

// Makes a texture the render target at scale 1 for its lifetime, then puts the previous target
// and its scale back.
class ScopedTarget {
public:
    ScopedTarget(SDL_Renderer* r, SDL_Texture* target) : r_(r), previous_(SDL_GetRenderTarget(r)) {
        SDL_RenderGetScale(r_, &sx_, &sy_);
        SDL_SetRenderTarget(r_, target);
        setRenderScale(r_, 1, 1);
    }
    ~ScopedTarget() {
        SDL_SetRenderTarget(r_, previous_);
        setRenderScale(r_, sx_, sy_);
    }
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;

private:
    SDL_Renderer* r_;
    SDL_Texture* previous_;
    float sx_ = 1, sy_ = 1;
};

#ifdef BW_TEST_HOOKS
// Fault injection for tests: the next count texture creations fail as if SDL had refused them.
// Only test builds have it; the libraries game programs link carry no such door.
void failNextTextureCreations(int count);
#endif

}  // namespace bw::sdl
