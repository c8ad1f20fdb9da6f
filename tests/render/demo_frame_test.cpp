// The demo frame drawn offscreen matches the reference screenshot taken in a real window under
// Xvfb (its renderer differs from the software one, hence the small tolerance).
//
// To take the reference again, from the repository root:
//   BW_CAPTURE_DEMO_FRAME=tests/data/render/demo_frame.png
//   xvfb-run -s "-screen 0 1280x720x24" build/tests/bw_render_tests --gtest_filter='DemoFrame.*'
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "demo_frame.hpp"
#include "render/window.hpp"
#include "software_canvas.hpp"
#include "synthetic_font.hpp"

namespace bw {
namespace {

TEST(DemoFrame, CaptureUnderX) {
    const char* out = std::getenv("BW_CAPTURE_DEMO_FRAME");
    if (!out) {
        GTEST_SKIP() << "set BW_CAPTURE_DEMO_FRAME to a PNG path to take the reference under X";
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        WindowOpening opened = createWindow("BRAMWICK demo frame", 1280, 720, "", true);
        ASSERT_TRUE(opened.window) << opened.error;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(opened.window->sdlRenderer(), &info);
        std::printf("renderer: %s, video: %s\n", info.name, SDL_GetCurrentVideoDriver());
        Renderer renderer(opened.window->sdlRenderer(), 640, 360);
        renderer.allow2x = true;
        const FontFamily font = test::pixelFontFamily(renderer);
        for (int frame = 0; frame < 3; ++frame) {  // let the window map and settle at its size
            SDL_PumpEvents();
            test::drawDemoFrame(renderer, font);
            if (frame == 2) {
                ASSERT_TRUE(renderer.saveScreenshot(out));
            }
            renderer.present();
        }
        EXPECT_EQ(renderer.canvasScale(), 2);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DemoFrame, MatchesTheXvfbReference) {
    const std::string path = std::string(BW_TEST_DATA_DIR) + "/render/demo_frame.png";
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> ref(stbi_load(path.c_str(), &w, &h, &n, 3), stbi_image_free);
    ASSERT_TRUE(ref) << path;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    test::SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    const FontFamily font = test::pixelFontFamily(sc.r());
    test::drawDemoFrame(sc.r(), font);
    const test::Picture p = sc.readTarget();
    ASSERT_EQ(p.w, 1280);

    // Renderers may round a blend differently by a step or two; anything more is a real change.
    int off = 0, worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* want = ref.get() + 3 * (y * w + x);
            const std::uint32_t got = p.at(x, y);
            const int diff = std::max({std::abs(redOf(got) - want[0]), std::abs(greenOf(got) - want[1]),
                                       std::abs(blueOf(got) - want[2])});
            worst = std::max(worst, diff);
            if (diff > 3 && ++off <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " differs by " << diff;
        }
    }
    EXPECT_EQ(off, 0) << "worst difference " << worst;
    RecordProperty("worstDifference", worst);
}

}  // namespace
}  // namespace bw
