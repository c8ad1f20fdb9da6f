// The uninstall screen through the real loop: which games go and which stay (a running one always
// stays, with its record), what of the launcher is removed, the farewell that takes no clicks and
// the end 1.5 s later; KEEP IT, and UNINSTALL held back while a job runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include "app/jobs.hpp"
#include "app/screen_library.hpp"
#include "platform/desktop_entry.hpp"
#include "platform/folders.hpp"
#include "tests/app/screen_harness.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

// The body is two lines; the games option and its list follow it.
constexpr PointF kGamesOption{123, 160};
constexpr PointF kUninstallAlone{130, 162};      // without installed games: 8 below the body
constexpr PointF kKeepItAlone{260, 162};
constexpr PointF kUninstallWithGames{130, 204};  // below the option and one line of titles

class UninstallScreen : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // What an installed launcher leaves besides its games.
        ASSERT_TRUE(saveSettings(app.dataFolder / "settings.json", app.settings));
        test::writeScript(platform::installedExePath(), "#!/bin/sh\n");
        menuEntry = platform::startMenuProgramsDir() / platform::launcherEntryName();
        test::writeScript(menuEntry, "[Desktop Entry]\n");
        app.screen = launcher::UninstallScreen;
    }
    void TearDown() override {
        for (Game& game : app.games)
            if (game.running && game.process > 0) {
                ::kill(game.process, SIGKILL);
                ::waitpid(game.process, nullptr, 0);
            }
        ScreenTest::TearDown();
    }
    void clickAt(PointF p) { click(p.x, p.y); }

    // A game installed the way the store leaves it: its folder with the marker, and its receipt.
    void installGame(const std::string& id, const std::string& title) {
        const fs::path folder = app.dataFolder / "games" / id;
        test::writeScript(folder / "Demo", "#!/bin/sh\nexec sleep 30\n");
        std::ofstream(folder / ".bramwick-launcher") << id << "\n";
        test::writeInstalledReceipt(app.dataFolder, id);
        Game game;
        game.entry.id = id;
        game.entry.title = title;
        game.receipt = app.store->installedReceipt(id);
        ASSERT_TRUE(game.receipt);
        app.games.push_back(game);
    }
    void expectLauncherGone() {
        EXPECT_FALSE(fs::exists(app.dataFolder / "settings.json"));
        EXPECT_FALSE(fs::exists(platform::installDir()));
        EXPECT_FALSE(fs::exists(menuEntry));
    }

    fs::path menuEntry;
};

TEST_F(UninstallScreen, GamesGoUnlessRunningAndTheLauncherEndsAfterItsFarewell) {
    installGame("gone", "BRAMWICK: GONE");
    installGame("stays", "BRAMWICK: STAYS");
    playGame(app, app.games[1], " is running.", ".", false);
    ASSERT_TRUE(app.games[1].running);
    frame();

    clickAt(kGamesOption);
    EXPECT_TRUE(app.removeGames);
    const std::uint64_t clicked = SDL_GetTicks64();
    clickAt(kUninstallWithGames);
    const std::uint64_t uninstalled = SDL_GetTicks64();
    ASSERT_TRUE(app.uninstalled);

    EXPECT_FALSE(fs::exists(app.dataFolder / "games" / "gone"));
    EXPECT_FALSE(fs::exists(app.dataFolder / "receipts" / "gone.json"));
    EXPECT_TRUE(fs::exists(app.dataFolder / "games" / "stays" / "Demo"));
    EXPECT_TRUE(fs::exists(app.dataFolder / "receipts" / "stays.json"));  // its record stays with it
    expectLauncherGone();

    // The farewell has no buttons: KEEP IT's old place does nothing, and the end comes 1.5 s after
    // the uninstall, on the frame loop's clock, and not before.
    EXPECT_GE(app.quitAt, clicked + 1500);
    EXPECT_LE(app.quitAt, uninstalled + 1500);
    clickAt({260, 206});
    EXPECT_EQ(app.screen, launcher::UninstallScreen);
    ASSERT_TRUE(framesUntil([&] { return app.quit; }));
    EXPECT_GT(SDL_GetTicks64(), app.quitAt);
    EXPECT_FALSE(fs::exists(app.dataFolder / "launcher.log"));  // nothing writes into it again
}

TEST_F(UninstallScreen, WithoutTheOptionEveryGameStaysWithItsRecord) {
    installGame("kept", "BRAMWICK: KEPT");
    frame();
    clickAt(kUninstallWithGames);
    ASSERT_TRUE(app.uninstalled);
    EXPECT_TRUE(fs::exists(app.dataFolder / "games" / "kept" / "Demo"));
    EXPECT_TRUE(fs::exists(app.dataFolder / "receipts" / "kept.json"));
    expectLauncherGone();
}

TEST_F(UninstallScreen, WithoutGamesTheButtonsFollowTheBodyAndWaitForAJob) {
    fs::create_directories(app.dataFolder / "receipts");
    clickAt(kKeepItAlone);
    EXPECT_EQ(app.screen, LibraryScreen);

    app.screen = launcher::UninstallScreen;
    app.job = std::make_shared<JobState>();  // a job runs: UNINSTALL waits
    clickAt(kUninstallAlone);
    EXPECT_FALSE(app.uninstalled);
    app.job.reset();

    clickAt(kUninstallAlone);
    ASSERT_TRUE(app.uninstalled);
    EXPECT_FALSE(fs::exists(app.dataFolder / "receipts"));
    expectLauncherGone();
}

}  // namespace
}  // namespace bw::launcher
