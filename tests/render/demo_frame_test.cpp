// The demo frame drawn offscreen matches the reference screenshot taken in a real window under
// Xvfb (its renderer differs from the software one, hence the small tolerance).
//
// To take the reference again, from the repository root:
//   BW_CAPTURE_DEMO_FRAME=tests/data/render/demo_frame.png
//   xvfb-run -s "-screen 0 1280x720x24" build/tests/bw_render_tests --gtest_filter='DemoFrame.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/render/demo_frame.hpp"
#include "tests/render/reference_picture.hpp"
#include "render/window.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/render/synthetic_font.hpp"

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
    test::SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    const FontFamily font = test::pixelFontFamily(sc.r());
    test::drawDemoFrame(sc.r(), font);
    const int worst = test::expectMatchesReference(sc.readTarget(), std::string(BW_TEST_DATA_DIR) + "/render/demo_frame.png");
    RecordProperty("worstDifference", worst);
}

}  // namespace
}  // namespace bw
