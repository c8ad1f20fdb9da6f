// The frame around every screen: the tabs switch between the library and the settings, and only
// there; the status line shows except on the install offer and after the uninstall; an unchanged
// frame is not drawn again.
#include <gtest/gtest.h>

#include <functional>

#include "tests/app/screen_harness.hpp"

namespace bw::launcher {
namespace {

constexpr PointF kLibraryTab{505, 15};
constexpr PointF kSettingsTab{570, 15};

class FrameTabs : public test::ScreenTest {};

// With frames held back, as the launcher runs: each change of the picture draws once more, and
// frames in which nothing changed draw nothing.
TEST_F(FrameTabs, OnlyAChangedPictureIsDrawnAgain) {
    app.canvas->skipUnchangedFrames = true;
    const auto pointerAt = [&](PointF at) {
        const PointF w = canvasToWindow(*app.canvas, at);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(w.x);
        e.motion.y = static_cast<Sint32>(w.y);
        push(e);
    };
    const auto postStatus = [&] { app.posts->post([](App& a) { setStatus(a, "Done.", false); }); };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool draws;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"nothing happened", [] {}, false},
        {"a posted status", postStatus, true},
        {"the same status again", postStatus, false},
        {"the window was exposed",
         [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             push(e);
         },
         true},
        {"the pointer onto a tab", [&] { pointerAt(kSettingsTab); }, true},
        {"the pointer further along the same tab", [&] { pointerAt({kSettingsTab.x + 4, kSettingsTab.y}); }, false},
    };
    for (const Step& step : steps) {
        const auto before = app.canvas->presentedFrames();
        step.act();
        frame();
        EXPECT_EQ(app.canvas->presentedFrames() - before, step.draws ? 1u : 0u) << step.what;
    }
}

// A click acts while the frame is drawn, after the parts above it: the tab clicked is underlined
// only in the next frame, which must follow at once rather than after an idle wait.
TEST_F(FrameTabs, TheFrameAfterAClickComesWithoutWaiting) {
    app.canvas->skipUnchangedFrames = true;
    frame();
    const PointF w = canvasToWindow(*app.canvas, kSettingsTab);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<Sint32>(w.x);
    press.button.y = static_cast<Sint32>(w.y);
    push(press);
    const int wait = runFrame(app);
    ASSERT_EQ(app.screen, SettingsScreen);
    EXPECT_LE(wait, 16);
    const auto before = app.canvas->presentedFrames();
    frame();
    EXPECT_EQ(app.canvas->presentedFrames() - before, 1u) << "the click's frame already showed all of it";
}

TEST_F(FrameTabs, SwitchOnlyBetweenLibraryAndSettings) {
    struct Case {
        std::int32_t from;
        PointF at;
        std::int32_t expected;
    } cases[] = {
        {LibraryScreen, kSettingsTab, SettingsScreen},
        {SettingsScreen, kLibraryTab, LibraryScreen},
        {SettingsScreen, kSettingsTab, SettingsScreen},
        {InstallOfferScreen, kLibraryTab, InstallOfferScreen},
        {UninstallScreen, kSettingsTab, UninstallScreen},
    };
    for (const Case& c : cases) {
        app.screen = c.from;
        click(c.at.x, c.at.y);
        EXPECT_EQ(app.screen, c.expected) << c.from;
    }
}

TEST_F(FrameTabs, TheStatusLineHidesOnTheOfferAndAfterTheUninstall) {
    setStatus(app, "Something went wrong", true);
    // The rust of an error status, at 2x: anywhere in the status text's first letters.
    const auto statusShown = [&] {
        frame();
        const test::Picture p = picture();
        for (int y = 2 * 343; y < 2 * 359; ++y)
            for (int x = 16; x < 2 * 60; ++x)
                if (p.at(x, y) == colours::rust) return true;
        return false;
    };
    struct Case {
        std::int32_t screen;
        bool uninstalled, shown;
    } cases[] = {
        {LibraryScreen, false, true},
        {SettingsScreen, false, true},
        {UninstallScreen, false, true},
        {InstallOfferScreen, false, false},
        {UninstallScreen, true, false},
    };
    for (const Case& c : cases) {
        app.screen = c.screen;
        app.uninstalled = c.uninstalled;
        EXPECT_EQ(statusShown(), c.shown) << c.screen << " " << c.uninstalled;
    }
}

}  // namespace
}  // namespace bw::launcher
