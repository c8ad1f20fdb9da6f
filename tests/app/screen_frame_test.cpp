// The frame around every screen: the tabs switch between the library and the settings, and only
// there; the status line shows except on the install offer and after the uninstall.
#include <gtest/gtest.h>

#include "screen_harness.hpp"

namespace bw::launcher {
namespace {

constexpr PointF kLibraryTab{505, 15};
constexpr PointF kSettingsTab{570, 15};

class FrameTabs : public test::ScreenTest {};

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
