// The local demo site that run.sh starts, end to end: started as run.sh starts it, read by the
// launcher's check, one game installed through a job and played, and its next version taken as an
// UPDATE.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/app/app_fixture.hpp"
#include "app/check.hpp"
#include "app/frame_loop.hpp"
#include "app/jobs.hpp"
#include "app/screen_library.hpp"
#include "app/startup.hpp"
#include "platform/https_client.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

// demo_site.py as run.sh runs it: its stdin a pipe that ends it when closed, its two lines read.
class DemoSiteProcess {
public:
    explicit DemoSiteProcess(const fs::path& folder) {
        int toSite[2];
        int fromSite[2];
        if (pipe2(toSite, O_CLOEXEC) != 0 || pipe2(fromSite, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        pid_ = test::startProgram({"python3", std::string(BW_SOURCE_DIR) + "/tools/demo_site/demo_site.py", "--folder",
                                   folder.string(), "--game", BW_DEMO_GAME},
                                  toSite[0], fromSite[1], true);
        ::close(toSite[0]);
        ::close(fromSite[1]);
        stdin_ = toSite[1];
        const std::string said = readLines(fromSite[0], 2);
        ::close(fromSite[0]);
        char base[256] = "";
        char ca[4096] = "";
        if (std::sscanf(said.c_str(), "base %255s\nca %4095s", base, ca) != 2)
            throw std::runtime_error("the demo site said: " + said);
        base_ = base;
        ca_ = ca;
    }
    ~DemoSiteProcess() {
        ::close(stdin_);
        if (pid_ > 0) test::waitProgram(pid_);
    }
    const std::string& base() const { return base_; }
    const fs::path& ca() const { return ca_; }

private:
    static std::string readLines(int fd, int count) {
        std::string text;
        while (std::count(text.begin(), text.end(), '\n') < count) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, test::kPatienceMs) <= 0) throw std::runtime_error("the demo site didn't start: " + text);
            char buffer[256];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) throw std::runtime_error("the demo site ended at start: " + text);
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    pid_t pid_ = -1;
    int stdin_ = -1;
    std::string base_;
    fs::path ca_;
};

TEST(DemoSite, TheLauncherReadsItInstallsPlaysAndUpdatesAGame) {
#ifndef BW_TEST_HOOKS
    GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to point the launcher at the demo site";
#endif
    test::TempHome home;
    DemoSiteProcess demo(home.root() / "demo");
    ::setenv("BW_TEST_SITE_BASE", demo.base().c_str(), 1);
    platform::setExtraCaFile(demo.ca());
    App app;
    test::prepareApp(app, home.dataFolder());
    loadLibraryAtStart(app);  // the built-in library, as at start
    std::vector<std::string> builtIn;
    for (const Game& game : app.games) builtIn.push_back(game.entry.id);
    ASSERT_EQ(builtIn.size(), 4u);

    // The check reads the site's library: the same four games, each on offer for free.
    checkAll(app, true);
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.checking; }));
    std::vector<std::string> onSite;
    for (const Game& game : app.games) {
        onSite.push_back(game.entry.id);
        EXPECT_EQ(game.checkState, Offered) << game.entry.id << ": " << game.checkError;
        EXPECT_EQ(game.offered.version, "1.0.0") << game.entry.id;
        EXPECT_TRUE(gameBadge(app, game).text.starts_with("FREE  ")) << gameBadge(app, game).text;
        EXPECT_TRUE(game.entry.manifest.starts_with(demo.base())) << game.entry.manifest;
    }
    EXPECT_EQ(onSite, builtIn);
    EXPECT_EQ(app.launcherLine, "The site doesn't offer launcher updates yet.");

    // INSTALL.
    const std::string id = builtIn.front();
    const std::string title = displayTitle(findGame(app, id)->entry.title);
    startJob(app, JobKind::Install, id);
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.job; }));
    EXPECT_EQ(app.status, title + " is installed and checked. PLAY when you're ready.");
    ASSERT_TRUE(findGame(app, id)->installed());

    // PLAY: the game's program opens its window and closes by itself.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // SDL keeps some allocations to the end
    playGame(app, *findGame(app, id), " is running.", ". VERIFY FILES may find why.", false);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(app.status, title + " is running.");
    test::waitUntil([&] {
        pollGames(app);
        return !findGame(app, id)->running;
    });
    EXPECT_EQ(app.status, title + " closed.");

    // The site released the next version once the zip was fetched: a check offers it as an UPDATE.
    checkAll(app, false);
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.checking; }));
    EXPECT_EQ(findGame(app, id)->offered.version, "1.0.1");
    EXPECT_EQ(gameBadge(app, *findGame(app, id)).text, "UPDATE READY");
    startJob(app, JobKind::Update, id);
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.job; }));
    EXPECT_EQ(app.status, title + " is updated to 1.0.1. Saves and settings are where they were.");
    EXPECT_EQ(test::readFile(findGame(app, id)->receipt->dir / "data" / "title.txt"),
              findGame(app, id)->entry.title + "\n1.0.1\n");

    stopJob(app);
    stopCheck(app);
    ::unsetenv("BW_TEST_SITE_BASE");
    platform::setExtraCaFile({});
}

}  // namespace
}  // namespace bw::launcher
