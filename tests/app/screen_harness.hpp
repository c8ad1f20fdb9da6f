// The launcher's screens as a user meets them, without a display: an App as start-up leaves it
// (built-in fonts, art and theme, data folder in a temporary home) on SDL's software renderer at
// 1280x720, driven frame by frame through the real loop with SDL events.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <variant>

#include "app/app.hpp"
#include "app/frame_loop.hpp"
#include "app/frame_test_hooks.hpp"
#include "app/widgets.hpp"
#include "tests/app/app_fixture.hpp"
#include "render/colour.hpp"
#include "render/content_source_loaders.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::test {

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A shell script, runnable.
inline void writeScript(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::permissions(file, std::filesystem::perms(0755));
}

// Fills the theme as start-up does: the screens' palette.
inline void fillLauncherTheme(launcher::App& app) {
    namespace c = launcher::colours;
    HudTheme& t = app.theme;
    t.font = &app.font;
    t.text = c::amber;
    t.textDim = c::dimAmber();
    t.background = c::panelBlack;
    t.frame = c::teal;
    t.frameDim = scaleColour(c::teal, 45);
    t.checkTag = c::cyan;
    t.worldTag = c::rust;
    t.textBright = c::cream;
}

// Loads the built-in fonts and atlas for the App's canvas and fills its theme.
inline void dressApp(launcher::App& app) {
    auto font = loadFontFamily(*app.canvas, app.files, "fonts", "vt323_16");
    ASSERT_TRUE(std::holds_alternative<FontFamily>(font));
    app.font = std::move(std::get<FontFamily>(font));
    auto atlas = loadSpriteAtlas(*app.canvas, app.files, "atlas", "launcher");
    ASSERT_TRUE(std::holds_alternative<SpriteAtlas>(atlas));
    app.atlas = std::move(std::get<SpriteAtlas>(atlas));
    app.hasAtlas = true;
    fillLauncherTheme(app);
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_TRUE(screen.ok());
        app.canvas = std::move(screen.renderer);
        app.canvas->allow2x = true;
        dressApp(app);
        prepareApp(app, home.dataFolder());
    }
    void TearDown() override {
        launcher::stopJob(app);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // One turn of the real loop (events, posts, games, drawing), without its sleep.
    void frame() { launcher::runFrame(app); }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }

    // The pointer moves to a canvas point and the left button goes down; the next frame handles it.
    void click(float x, float y) {
        const PointF w = launcher::canvasToWindow(*app.canvas, {x, y});
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Sint32>(w.x);
        motion.motion.y = static_cast<Sint32>(w.y);
        push(motion);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = motion.motion.x;
        press.button.y = motion.motion.y;
        push(press);
        frame();
        frame();  // the click's effect drawn, and the pointer no longer pressed
    }

    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
        frame();
    }

    // Runs frames until `done` holds; false when it never did.
    bool framesUntil(const std::function<bool()>& done) {
        return test::waitUntil([&] {
            frame();
            return done();
        });
    }

    // The last frame's canvas, read back at its texture size.
    Picture picture() {
        app.canvas->setTarget(app.canvas->canvasTexture());
        return screen.readTarget();
    }

    TempHome home;
    // The user's own folders never reach a test: the desktop and the applications menu are looked
    // up in the temporary home too.
    ScopedEnv config{"XDG_CONFIG_HOME", (home.root() / ".config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (home.root() / ".local" / "share").string()};
    SoftwareCanvas screen{1280, 720};  // outlives the App, which holds its Renderer
    launcher::App app;
};

}  // namespace bw::test
