// A Renderer on SDL's software renderer over a memory surface: real drawing, exact pixels, no
// display. The surface plays the window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw::test {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // packed 0xAABBGGRR
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

class SoftwareCanvas {
public:
    SoftwareCanvas(int outputW, int outputH, int canvasW = 640, int canvasH = 360) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, outputW, outputH, 32, SDL_PIXELFORMAT_ABGR8888);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (sdl_) renderer = std::make_unique<Renderer>(sdl_, canvasW, canvasH);
    }
    ~SoftwareCanvas() {
        renderer.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer != nullptr; }
    Renderer& r() { return *renderer; }

    // What the window shows (after present).
    std::uint32_t windowPixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    // The current render target read back (the canvas, between beginFrame and present).
    Picture readTarget() {
        Picture p;
        SDL_Surface* s = sdl::renderReadPixels(sdl_);
        if (!s) return p;
        p.w = s->w;
        p.h = s->h;
        p.pixels.resize(static_cast<std::size_t>(p.w * p.h));
        for (int y = 0; y < p.h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            std::copy_n(reinterpret_cast<const std::uint32_t*>(row), p.w, p.pixels.begin() + y * p.w);
        }
        SDL_FreeSurface(s);
        return p;
    }

    std::unique_ptr<Renderer> renderer;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

}  // namespace bw::test
