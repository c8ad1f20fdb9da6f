// The library screen: badges and facts for every state of a game, and a user's clicks through the
// real loop: LOOK, INSTALL and PLAY against a local site, REMOVE with its confirmation, a running
// game's refusals and a game that doesn't start.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>

#include "app/check.hpp"
#include "app/jobs.hpp"
#include "app/screen_library.hpp"
#include "launcher/manifest.hpp"
#include "tests/app/screen_harness.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

// Where the library screen's buttons are (canvas pixels, inside each button).
constexpr PointF kPrimary{240, 310};
constexpr PointF kSecond{336, 310};  // VERIFY
constexpr PointF kThird{412, 310};   // REMOVE, or PLAY beside an update
constexpr PointF kConfirmRemove{470, 310};
constexpr PointF kKeepIt{552, 310};

Game gameIn(std::int32_t checkState, std::optional<std::string> installed = std::nullopt) {
    Game game;
    game.entry.id = "demo";
    game.entry.title = "BRAMWICK: DEMO";
    game.entry.length = "About an hour";
    game.entry.manifest = "https://site/demo/latest-linux.json";
    game.checkState = checkState;
    game.offered.version = "1.10";
    game.offered.size = 1500000;
    if (installed) {
        Receipt receipt;
        receipt.version = *installed;
        game.receipt = receipt;
    }
    return game;
}

TEST(LibraryBadge, FirstMatchingStateWins) {
    App app;
    const auto dim = colours::dimAmber();
    struct Case {
        const char* name;
        Game game;
        Badge expected;
    };
    Case cases[] = {
        {"not checked", gameIn(Unchecked), {"NOT CHECKED", dim}},
        {"checking", gameIn(Checking), {"CHECKING...", dim}},
        {"offered", gameIn(Offered), {"FREE  1.5 MB", colours::amber}},
        {"refused by the server", gameIn(CheckFailed), {"NOT AVAILABLE YET", dim}},
        {"unreachable", gameIn(CheckFailed), {"OFFLINE", dim}},
        {"installed", gameIn(Unchecked, "1.2"), {"INSTALLED", colours::cyan}},
        {"1.10 is newer than 1.2", gameIn(Offered, "1.2"), {"UPDATE READY", colours::amber}},
        {"older on offer", gameIn(Offered, "2.0"), {"INSTALLED", colours::cyan}},
        {"needs repair", gameIn(Offered, "1.2"), {"NEEDS REPAIR", colours::rust}},
        {"running beats repair", gameIn(Offered, "1.2"), {"RUNNING", colours::cyan}},
        {"no build here", gameIn(Unchecked), {"NOT FOR THIS SYSTEM", dim}},
        {"in development beats all", gameIn(Offered, "1.2"), {"IN DEVELOPMENT", dim}},
    };
    cases[3].game.checkError = "the server said 404";
    cases[4].game.checkError = "can't reach the server";
    cases[8].game.problems = {"missing: Demo"};
    cases[9].game.problems = {"missing: Demo"};
    cases[9].game.running = true;
    cases[10].game.entry.manifest.clear();
    cases[11].game.entry.availability = Availability::InDevelopment;
    cases[11].game.running = true;
    for (const Case& c : cases) EXPECT_EQ(gameBadge(app, c.game), c.expected) << c.name;

    Game free = gameIn(Offered);
    free.offered.size = 0;
    EXPECT_EQ(gameBadge(app, free).text, "FREE");
}

TEST(LibraryBadge, AJobShowsItsPhaseAndTheBarsPercentage) {
    App app;
    app.job = std::make_shared<JobState>();
    app.jobGameId = "demo";
    struct Case {
        int phase;
        std::uint64_t done, total;
        const char* expected;
    } cases[] = {
        {1, 0, 0, "DOWNLOADING"},
        {1, 999, 1000, "DOWNLOADING 99%"},
        {2, 5, 4, "VERIFYING 100%"},  // the bar's figure: cut, and never past 100
        {5, 1, 3, "REMOVING 33%"},
    };
    for (const Case& c : cases) {
        app.job->phase = c.phase;
        app.job->done = c.done;
        app.job->total = c.total;
        EXPECT_EQ(gameBadge(app, gameIn(Offered, "1.0")), (Badge{c.expected, colours::amber})) << c.expected;
    }
    app.jobGameId = "other";
    EXPECT_EQ(gameBadge(app, gameIn(Offered, "1.0")).text, "UPDATE READY");
}

TEST(LibraryFacts, LengthInstalledAndOffer) {
    struct Case {
        const char* name;
        Game game;
        const char* expected;
    } cases[] = {
        {"not checked", gameIn(Unchecked), "About an hour"},
        {"offered", gameIn(Offered), "About an hour   VERSION 1.10 (1.5 MB)"},
        {"installed, same version", gameIn(Offered, "1.10"), "About an hour   INSTALLED: 1.10"},
        {"installed, older on offer", gameIn(Offered, "2.0"), "About an hour   INSTALLED: 2.0   NEW: 1.10 (1.5 MB)"},
        {"installed, not checked", gameIn(Checking, "1.0"), "About an hour   INSTALLED: 1.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(factsLine(c.game), c.expected) << c.name;

    Game bare = gameIn(Offered);
    bare.entry.length.clear();
    bare.offered.size = 0;
    EXPECT_EQ(factsLine(bare), "VERSION 1.10");  // no separator in front
}

// The two badges that wrap to two lines, on a selected card and on a plain one: each is drawn
// against the same card with no badge, and every pixel that differs must lie in the badge's place
// between the title and the card's bottom rim, its second line included.
class LibraryCards : public test::ScreenTest {};

TEST_F(LibraryCards, ABadgeOfTwoLinesStaysInsideItsCard) {
    setLibrary(app, parseLibrary(app.files.read("library.json").value_or(""), "linux").value());
    ASSERT_GE(app.games.size(), 2u);
    app.games[0].entry.manifest.clear();  // NOT FOR THIS SYSTEM
    app.games[1].checkState = CheckFailed;
    app.games[1].checkError = "the server said 404";  // NOT AVAILABLE YET
    ASSERT_EQ(gameBadge(app, app.games[0]).text, "NOT FOR THIS SYSTEM");
    ASSERT_EQ(gameBadge(app, app.games[1]).text, "NOT AVAILABLE YET");

    constexpr int kNoBadge = 99;  // a check state no badge names
    for (std::int32_t selected : {0, 1}) {
        for (std::size_t card : {0u, 1u}) {
            SCOPED_TRACE("card " + std::to_string(card) + ", selected " + std::to_string(selected));
            app.selected = selected;
            frame();
            const test::Picture withBadge = picture();
            Game& game = app.games[card];
            const Game kept = game;
            game.entry.manifest = "https://site/x.json";
            game.checkState = kNoBadge;
            ASSERT_EQ(gameBadge(app, game).text, "");
            frame();
            const test::Picture without = picture();
            game = kept;

            const int scale = withBadge.w / 640;
            const int top = 42 + 74 * static_cast<int>(card);
            // Below a title of two lines, and above the card's two frame rows and the row over them.
            const RectF badgeBox{116, static_cast<float>(top + 39), 98, 28};
            int outside = 0, secondLine = 0;
            for (int y = top * scale; y < (top + 74) * scale; ++y) {
                for (int x = 0; x < 220 * scale; ++x) {
                    if (withBadge.at(x, y) == without.at(x, y)) continue;
                    const float cx = static_cast<float>(x) / scale, cy = static_cast<float>(y) / scale;
                    if (!badgeBox.contains(cx, cy)) ++outside;
                    if (cy >= top + 57) ++secondLine;
                }
            }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(secondLine, 0);
        }
    }
}

class LibraryScreenFlow : public test::ScreenTest {
protected:
    void SetUp() override {
#ifndef BW_TEST_HOOKS
        GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to point the launcher at the test site";
#endif
        ScreenTest::SetUp();
        demo = test::publishGame(site, "demo", "1.0");
        library = test::libraryJson({{"demo", "BRAMWICK: DEMO", demo.manifestUrl}});
        site.put("launcher/library.json", library);
        setLibrary(app, parseLibrary(library, "linux").value());
    }
    void TearDown() override {
        stopCheck(app);
        ScreenTest::TearDown();
    }
    Game& demoGame() { return app.games.at(0); }

    // Installs the demo game straight through the store, as an earlier run would have left it.
    void installDemo() {
        const Result<Manifest> manifest = app.store->fetchManifest(demoGame().entry);
        ASSERT_TRUE(manifest) << manifest.error();
        ASSERT_TRUE(app.store->install(demoGame().entry, *manifest, {}));
        setLibrary(app, parseLibrary(library, "linux").value());
        ASSERT_TRUE(demoGame().installed());
    }

    test::HttpsSite site;
    test::ScopedEnv base{"BW_TEST_SITE_BASE", site.url("")};
    test::PublishedGame demo;
    std::string library;
};

TEST_F(LibraryScreenFlow, LookInstallPlayAndTheEndReported) {
    frame();
    EXPECT_EQ(gameBadge(app, demoGame()).text, "NOT CHECKED");
    click(kPrimary.x, kPrimary.y);  // LOOK
    ASSERT_TRUE(framesUntil([&] { return !app.checking; }));
    ASSERT_EQ(demoGame().checkState, Offered) << demoGame().checkError;

    click(kPrimary.x, kPrimary.y);  // INSTALL
    EXPECT_EQ(app.jobKind, JobKind::Install);
    ASSERT_TRUE(framesUntil([&] { return !app.job; }));
    EXPECT_EQ(app.status, "DEMO is installed and checked. PLAY when you're ready.");
    ASSERT_TRUE(demoGame().installed());

    click(kPrimary.x, kPrimary.y);  // PLAY
    EXPECT_FALSE(app.restoreAfterPlay);  // the setting to step aside is off
    ASSERT_TRUE(framesUntil([&] { return !demoGame().running; }));
    EXPECT_EQ(app.status, "DEMO closed.");
    EXPECT_FALSE(app.statusIsError);
    const std::string log = home.log();
    EXPECT_LT(log.find("DEMO is running."), log.find("DEMO closed."));
}

// The site's library, fetched by the check that LOOK starts, no longer has a build of the game
// for this system: the check never asks for its manifest, and the game must not wait for it.
TEST_F(LibraryScreenFlow, AGameWhoseBuildTheSiteDropsStopsChecking) {
    site.put("launcher/library.json", test::libraryJson({{"demo", "BRAMWICK: DEMO", ""}}));
    frame();
    click(kPrimary.x, kPrimary.y);  // LOOK
    ASSERT_TRUE(framesUntil([&] { return !app.checking; }));
    EXPECT_EQ(demoGame().checkState, Unchecked);
    EXPECT_EQ(gameBadge(app, demoGame()).text, "NOT FOR THIS SYSTEM");
    for (const auto& r : site.requests()) EXPECT_EQ(r.path.find("games/demo/"), std::string::npos) << r.path;

    // The primary button is LOOK again, not a CHECKING that can't be pressed.
    site.clearLog();
    click(kPrimary.x, kPrimary.y);
    ASSERT_TRUE(framesUntil([&] { return !app.checking; }));
    const auto requests = site.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const auto& r) { return r.path.ends_with("launcher/library.json"); }));
}

TEST_F(LibraryScreenFlow, AnInstalledGameTheSiteNoLongerListsIsNotLeftChecking) {
    // Kept because it is installed, it is not among the games the check fetches a manifest for;
    // once removed, its card must not wait as CHECKING.
    installDemo();
    site.put("launcher/library.json", test::libraryJson({}));
    site.clearLog();
    checkAll(app, true);
    ASSERT_TRUE(framesUntil([&] { return !app.checking; }));
    EXPECT_NE(demoGame().checkState, Checking);
    for (const auto& r : site.requests()) EXPECT_EQ(r.path.find("games/demo/"), std::string::npos) << r.path;

    click(kThird.x, kThird.y);  // REMOVE
    click(kConfirmRemove.x, kConfirmRemove.y);
    ASSERT_TRUE(framesUntil([&] { return !app.job; }));
    if (const Game* demo = findGame(app, "demo")) {
        EXPECT_FALSE(demo->installed());
        EXPECT_NE(demo->checkState, Checking);
    }
}

TEST_F(LibraryScreenFlow, RemoveAsksFirstAndKeepItEscapeOrAnotherCardCancel) {
    installDemo();
    frame();
    const auto pendingAfter = [&](const std::function<void()>& cancel) {
        click(kThird.x, kThird.y);  // REMOVE
        EXPECT_EQ(app.confirm, 0);
        cancel();
        return app.confirm;
    };
    EXPECT_EQ(pendingAfter([&] { click(kKeepIt.x, kKeepIt.y); }), -1);
    EXPECT_EQ(pendingAfter([&] { key(SDLK_ESCAPE); }), -1);
    EXPECT_EQ(pendingAfter([&] { click(60, 60); }), -1);  // the (same) card
    EXPECT_TRUE(demoGame().installed());
    EXPECT_FALSE(app.job);

    click(kThird.x, kThird.y);
    click(kConfirmRemove.x, kConfirmRemove.y);
    EXPECT_EQ(app.confirm, -1);
    EXPECT_EQ(app.jobKind, JobKind::Uninstall);
    ASSERT_TRUE(framesUntil([&] { return !app.job; }));
    EXPECT_EQ(app.status, "DEMO is removed. Its saves and settings are still there if it's installed again.");
    EXPECT_FALSE(demoGame().installed());
    EXPECT_FALSE(fs::exists(app.store->gamesRoot() / "demo"));
}

TEST_F(LibraryScreenFlow, ARunningGameRefusesVerifyAndRemoveAndItsCrashIsReported) {
    installDemo();
    test::writeScript(demoGame().receipt->dir / "Demo", "#!/bin/sh\nexec sleep 30\n");
    frame();
    click(kPrimary.x, kPrimary.y);  // PLAY
    ASSERT_TRUE(demoGame().running);
    EXPECT_EQ(gameBadge(app, demoGame()).text, "RUNNING");
    click(kPrimary.x, kPrimary.y);  // the RUNNING panel: nothing
    click(kSecond.x, kSecond.y);    // VERIFY, disabled
    click(kThird.x, kThird.y);      // REMOVE, disabled
    EXPECT_FALSE(app.job);
    EXPECT_EQ(app.confirm, -1);
    EXPECT_EQ(app.status, "DEMO is running.");

    ASSERT_EQ(::kill(demoGame().process, SIGTERM), 0);
    ASSERT_TRUE(framesUntil([&] { return !demoGame().running; }));
    EXPECT_EQ(app.status, "DEMO closed unexpectedly (code 8F). If it keeps happening, try VERIFY.");
    EXPECT_TRUE(app.statusIsError);
}

TEST_F(LibraryScreenFlow, AGameWhoseProgramIsMissingReportsWhy) {
    test::writeInstalledReceipt(app.dataFolder, "demo");
    setLibrary(app, parseLibrary(library, "linux").value());
    frame();
    click(kPrimary.x, kPrimary.y);  // PLAY
    EXPECT_FALSE(demoGame().running);
    EXPECT_EQ(app.status, "DEMO didn't start: the program isn't there: Demo. VERIFY FILES may find why.");
    EXPECT_TRUE(app.statusIsError);
}

TEST_F(LibraryScreenFlow, StepsAsideWhilePlayingWhenAsked) {
    installDemo();
    test::writeScript(demoGame().receipt->dir / "Demo", "#!/bin/sh\nexec sleep 30\n");
    app.settings.minimizeWhilePlaying = true;
    frame();
    click(kPrimary.x, kPrimary.y);  // PLAY
    EXPECT_TRUE(app.restoreAfterPlay);
    ASSERT_EQ(::kill(demoGame().process, SIGTERM), 0);
    // The frame that notices the end puts the window back.
    ASSERT_TRUE(framesUntil([&] { return !demoGame().running; }));
    EXPECT_FALSE(app.restoreAfterPlay);
}

}  // namespace
}  // namespace bw::launcher
