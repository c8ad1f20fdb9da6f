// Cost of a heavy launcher-like frame on SDL2's software renderer at 1280x720 (canvas at 2x):
// 20 speckled panels, 600 glyphs of VT323 size and the canvas copy into the window, against the
// same frame without text; target under 5 ms. And the same frame once more, unchanged, with the
// renderer holding frames back: the cost of a frame the launcher draws while nothing moves.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "render/colour.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace {

// A font with VT323's cell sizes (8x16, twin 16x32): glyph boxes with a checker of ink, so the
// blits cost what real letters cost.
bw::Font benchFont(bw::Renderer& r, int scale) {
    const int cw = 8 * scale, ch = 16 * scale, columns = 16;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(columns * cw * 6 * ch), 0);
    const int width = columns * cw;
    bw::Font font;
    font.size = 16 * scale;
    font.lineHeight = 16 * scale;
    font.ascent = 13 * scale;
    for (std::uint32_t cp = 32; cp < 127; ++cp) {
        const int i = static_cast<int>(cp - 32), gx = (i % columns) * cw, gy = (i / columns) * ch;
        for (int y = 2 * scale; y < 14 * scale; ++y) {
            for (int x = 1 * scale; x < 7 * scale; ++x) {
                if ((x + y + i) % 3 != 0) px[static_cast<std::size_t>((gy + y) * width + gx + x)] = 0xffffffff;
            }
        }
        font.glyphs.push_back({cp, gx, gy, cw, ch, 0, -13 * scale, 8 * scale});
    }
    SDL_Texture* t = bw::sdl::textureFromPixels(r.sdlRenderer(), px.data(), width, 6 * ch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    r.adoptTexture(t);
    font.texture = t;
    return font;
}

struct Scene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<bw::Renderer> renderer = std::make_unique<bw::Renderer>(sdl, 640, 360);
    bw::FontFamily font;
    bw::HudTheme theme;

    Scene() {
        renderer->allow2x = true;
        font.regular = benchFont(*renderer, 1);
        font.twin = benchFont(*renderer, 2);
        theme.font = &font;
        theme.text = 0xff5ab4f2;
        theme.textDim = bw::scaleColour(theme.text, 55);
        theme.background = 0xff0d1114;
        theme.frame = 0xff7a7f2f;
        theme.frameDim = bw::scaleColour(theme.frame, 45);
        theme.textBright = 0xff96dcff;
    }
    ~Scene() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    void frame(bool withText) {
        bw::Renderer& r = *renderer;
        r.beginFrame(0xff0d1114);
        for (int i = 0; i < 20; ++i) {  // a 5x4 grid of 120x80 panels
            const bw::RectF p{4 + static_cast<float>(i % 5) * 126, 4 + static_cast<float>(i / 5) * 86, 120, 80};
            r.drawPanel(theme, p, 0xff141a1e);
            r.drawSpeckle(p, 0xff141a1e);
        }
        if (withText) {
            const std::string line = "THE QUICK BROWN FOX JUMPS OVER";  // 30 glyphs
            for (int i = 0; i < 20; ++i) r.drawText(font, 8, 6 + static_cast<float>(i) * 17, line, theme.text);
        }
        r.present();
    }
};

void launcherFrame(benchmark::State& state, bool withText, bool held) {
    Scene scene;
    if (!scene.sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    scene.renderer->skipUnchangedFrames = held;
    scene.frame(withText);
    const auto shownBefore = scene.renderer->presentedFrames();
    for (auto _ : state) scene.frame(withText);
    state.counters["canvasScale"] = scene.renderer->canvasScale();
    state.counters["shown"] = static_cast<double>(scene.renderer->presentedFrames() - shownBefore);
}

void BM_LauncherFrame(benchmark::State& state) { launcherFrame(state, true, false); }
void BM_LauncherFrameWithoutText(benchmark::State& state) { launcherFrame(state, false, false); }
void BM_UnchangedLauncherFrame(benchmark::State& state) { launcherFrame(state, true, true); }

BENCHMARK(BM_LauncherFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherFrameWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedLauncherFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
