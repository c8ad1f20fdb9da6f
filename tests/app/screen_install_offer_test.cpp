// The install offer: its layout follows the body, the desktop option (only with a desktop folder)
// and the note about an existing install; a failed install stays on the offer. Then the whole
// story with the real program under a temporary home: install from a build, start the installed
// copy from its menu entry, and uninstall it through the entry's action.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "app/screen_install_offer.hpp"
#include "platform/desktop_entry.hpp"
#include "tests/platform/desktop_entry_reader.hpp"
#include "platform/folders.hpp"
#include "render/text_layout.hpp"
#include "tests/app/screen_harness.hpp"
#include "tests/support/run_program.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class InstallOffer : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        app.screen = InstallOfferScreen;
    }
    // The y of the offer's buttons: below the body, the note and the desktop option when shown.
    float buttonsY(bool note, bool desktop) {
        const auto lines = [&](const std::string& text) {
            return static_cast<float>(wrapText(uiFont(app), text, 400, 99).size()) * 16;
        };
        float y = 116 + lines(installOfferBody(platform::installDir().string())) + 8;
        if (note) y += lines("A launcher is already installed there: installing puts this one (version 1.1.0) in its "
                             "place. Installed games stay.") + 8;
        return desktop ? y + 26 : y;
    }
    void clickAt(float x, float y) { click(x, y); }
};

TEST_F(InstallOffer, RunWithoutInstallingSitsWhereTheTextsEnd) {
    struct Case {
        const char* name;
        bool desktop, existing;
    } cases[] = {
        {"bare", false, false},
        {"with a desktop folder", true, false},
        {"over an existing install", true, true},
    };
    for (const Case& c : cases) {
        if (c.desktop) fs::create_directories(home.root() / "Desktop");
        if (c.existing) test::writeScript(platform::installedExePath(), "#!/bin/sh\n");
        EXPECT_EQ(offersDesktopShortcut(), c.desktop) << c.name;
        app.screen = InstallOfferScreen;
        const float y = buttonsY(c.existing, c.desktop);
        clickAt(260, y - 2);  // just above RUN WITHOUT INSTALLING: nothing
        EXPECT_EQ(app.screen, InstallOfferScreen) << c.name;
        clickAt(260, y + 4);
        EXPECT_EQ(app.screen, LibraryScreen) << c.name;
    }
}

TEST_F(InstallOffer, TheDesktopOptionFlips) {
    fs::create_directories(home.root() / "Desktop");
    const float y = buttonsY(false, true) - 26;
    EXPECT_TRUE(app.desktopShortcut);
    clickAt(123, y + 4);
    EXPECT_FALSE(app.desktopShortcut);
    clickAt(123, y + 4);
    EXPECT_TRUE(app.desktopShortcut);
}

TEST_F(InstallOffer, AFailedInstallStaysOnTheOffer) {
    // The install folder can't be made: a file stands where its parent goes.
    fs::create_directories(home.root() / ".local");
    std::ofstream(home.root() / ".local" / "lib") << "in the way";
    clickAt(130, buttonsY(false, false) + 4);
    EXPECT_EQ(app.status, "The launcher couldn't install: can't make " + platform::installDir().string() + ".");
    EXPECT_TRUE(app.statusIsError);
    EXPECT_EQ(app.screen, InstallOfferScreen);
    EXPECT_FALSE(app.quit);
}

// The real program, started by this test, as a user would meet it.
class SelfInstall : public InstallOffer {
protected:
    void SetUp() override {
#ifndef BW_TEST_HOOKS
        GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to click in the running launcher";
#endif
        InstallOffer::SetUp();
        program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "BRAMWICK Launcher";
        if (!fs::exists(program)) GTEST_SKIP() << "the launcher program isn't built: " << program;
    }
    // Runs argv with the scripted clicks and screenshot (empty: none); answers the exit code.
    int run(const std::vector<std::string>& argv, const std::string& clicks, const fs::path& screenshot) {
        test::ScopedEnv c("BW_TEST_CLICKS", clicks);
        test::ScopedEnv s("BW_TEST_SCREENSHOT", screenshot.string());
        return test::runProgram(argv);
    }
    int closedCount() {
        const std::string log = home.log();
        int n = 0;
        for (std::size_t at = log.find("  closed\n"); at != std::string::npos; at = log.find("  closed\n", at + 1)) ++n;
        return n;
    }

    fs::path program;
    test::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    test::ScopedEnv boxes{"BW_TEST_BOX_FILE", (home.root() / "boxes.txt").string()};
    test::ScopedEnv site{"BW_TEST_SITE_BASE", "https://127.0.0.1:9/"};  // nothing there: fails at once
    test::ScopedEnv asan{"ASAN_OPTIONS", "detect_leaks=0"};
};

TEST_F(SelfInstall, InstallFromABuildStartFromTheMenuUninstallFromTheEntry) {
    fs::create_directories(home.root() / "Desktop");
    const float y = buttonsY(false, true);

    // From the build: INSTALL. The installed copy takes over, draws its library and (as scripted) ends.
    EXPECT_EQ(run({program.string()}, "2:130," + std::to_string(y + 4), home.root() / "installed.png"), 0);
    ASSERT_TRUE(framesUntil([&] { return closedCount() == 2; })) << home.log();
    const fs::path installed = platform::installedExePath();
    struct stat info{};
    ASSERT_EQ(::stat(installed.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    EXPECT_EQ(fs::file_size(installed), fs::file_size(program));
    EXPECT_TRUE(fs::exists(home.root() / "installed.png"));
    const std::string log = home.log();
    EXPECT_NE(log.find("installed the launcher in " + platform::installDir().string() + "\n"), std::string::npos);
    EXPECT_NE(log.find("BRAMWICK Launcher 1.1.0 on linux (installed)\n"), std::string::npos);
    const fs::path menu = platform::startMenuProgramsDir() / platform::launcherEntryName();
    const fs::path desktop = home.root() / "Desktop" / platform::launcherEntryName();
    ASSERT_TRUE(fs::exists(menu));
    EXPECT_EQ(test::readFile(desktop), test::readFile(menu));

    // From the menu: the entry's command starts the installed copy.
    const test::DesktopGroups entry = test::readDesktopEntry(test::readFile(menu));
    const std::vector<std::string> start = test::execWords(entry.at("Desktop Entry").at("Exec"));
    ASSERT_EQ(start, std::vector<std::string>{installed.string()});
    EXPECT_EQ(run(start, "", home.root() / "from-menu.png"), 0);
    EXPECT_TRUE(fs::exists(home.root() / "from-menu.png"));
    EXPECT_EQ(closedCount(), 3);

    // The entry's uninstall action: UNINSTALL, the farewell, the end.
    const std::vector<std::string> uninstall = test::execWords(entry.at("Desktop Action uninstall").at("Exec"));
    ASSERT_EQ(uninstall, (std::vector<std::string>{installed.string(), "--uninstall"}));
    EXPECT_EQ(run(uninstall, "3:130,162", ""), 0);
    EXPECT_FALSE(fs::exists(platform::installDir()));
    EXPECT_FALSE(fs::exists(menu));
    EXPECT_FALSE(fs::exists(desktop));
    EXPECT_FALSE(fs::exists(app.dataFolder));
    EXPECT_FALSE(fs::exists(home.root() / "boxes.txt"));  // no message box all along
}

}  // namespace
}  // namespace bw::launcher
