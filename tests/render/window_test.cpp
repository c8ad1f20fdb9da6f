// Opening the window and its renderer under SDL's dummy video driver, and a canvas on it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"
#include "render/window.hpp"

namespace bw {
namespace {

// Video under a named driver for one test; SDL is shut down again afterwards.
class VideoDriver {
public:
    explicit VideoDriver(const char* driver, bool init = true) {
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        if (init) ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~VideoDriver() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ::unsetenv("SDL_VIDEODRIVER");
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

TEST(CreateWindow, OpensAWindowWithARendererThatDrawsTheCanvas) {
    VideoDriver video("dummy");
    ASSERT_TRUE(video.ok()) << SDL_GetError();
    WindowOpening opened = createWindow("BRAMWICK Launcher 1.1.0", 1280, 720, "software", true);
    ASSERT_TRUE(opened.window) << opened.error;
    EXPECT_TRUE(opened.error.empty());
    EXPECT_STREQ(SDL_GetWindowTitle(opened.window->sdlWindow()), "BRAMWICK Launcher 1.1.0");
    EXPECT_TRUE(SDL_GetWindowFlags(opened.window->sdlWindow()) & SDL_WINDOW_RESIZABLE);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(opened.window->sdlRenderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    {
        Renderer renderer(opened.window->sdlRenderer(), 640, 360);
        renderer.allow2x = true;
        renderer.beginFrame(0xff0d1114);
        // The output is the window's pixel size even while the canvas texture is the target.
        EXPECT_EQ(renderer.canvasRect(), (RectF{0, 0, 1280, 720}));
        EXPECT_EQ(renderer.canvasScale(), 2);
        renderer.present();
        EXPECT_EQ(renderer.windowToCanvas(640, 360), (PointF{320, 180}));
        SDL_SetWindowSize(opened.window->sdlWindow(), 1000, 700);
        EXPECT_EQ(renderer.canvasRect(), (RectF{0, 69, 1000, 562})) << "the letterbox follows a resize at once";
        renderer.beginFrame(0xff0d1114);
        EXPECT_EQ(renderer.canvasScale(), 1);
        renderer.present();
    }
}

TEST(CreateWindow, ReportsWhichStepFailed) {
    {
        VideoDriver video("dummy");
        ASSERT_TRUE(video.ok()) << SDL_GetError();
        const WindowOpening opened = createWindow("x", 320, 200, "no-such-driver", false);
        EXPECT_FALSE(opened.window);
        EXPECT_EQ(opened.error, "SDL_CreateRenderer: Couldn't find matching render driver");
    }
    {
        VideoDriver video("no-such-video", false);  // SDL2 starts video on demand, and fails here
        const WindowOpening opened = createWindow("x", 320, 200, "", false);
        EXPECT_FALSE(opened.window);
        EXPECT_EQ(opened.error.rfind("SDL_CreateWindow: ", 0), 0u) << opened.error;
    }
}

}  // namespace
}  // namespace bw
