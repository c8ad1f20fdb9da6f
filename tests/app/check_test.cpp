// The background check against a local HTTPS site: what each result does to the games, the
// launcher line, the cache and the log; the stop flag; a thread that can't start.
#include <gtest/gtest.h>

#include "app/check.hpp"
#include "app/screen_uninstall.hpp"
#include "app/self_removal.hpp"
#include "app/thread_start.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/support/https_site_fixture.hpp"

namespace bw::launcher {
namespace {

using test::LibraryGame;

// Real checks run on their own thread against a local HTTPS site, and the tests look at what those
// checks leave in the app, the data folder and the log. A test first sets up the site's answers
// and the current library, then starts a check; results reach the app as posts, so they show up
// only once the test's thread drains them. The later tests break into a running check by stopping
// it, sealing the data folder or uninstalling, and slow answers hold the fetch open long enough
// for that.
class Check : public test::SiteAppTest {
protected:
    // Drains posts until the check reports itself finished, so the caller can read the results
    // straight away. A failed ASSERT here leaves only this helper, not the test that called it.
    void runCheck(bool fetchLibrary) {
        checkAll(app, fetchLibrary);
        ASSERT_TRUE(test::drainUntil(app, [&] { return !app.checking; }));
    }
    // Goes through the same parser as a real library; value() throws if the test's own JSON is
    // wrong.
    void useLibrary(const std::vector<LibraryGame>& games) {
        setLibrary(app, parseLibrary(test::libraryJson(games), "linux").value());
    }
    // An unknown id is reported as a failure and gives a blank game, so the test can go on without
    // following a null pointer. Look the game up again after a check, since a new library may
    // replace the list.
    const Game& game(const std::string& id) {
        const Game* g = findGame(app, id);
        EXPECT_NE(g, nullptr) << id;
        static const Game none;
        return g ? *g : none;
    }

};

TEST_F(Check, SiteLibraryManifestsAndLauncherLine) {
    const auto demo = test::publishGame(*site, "demo", "1.0");
    site->answerStatus("/games/gone/latest-linux.json", 404);
    // The four games cover the four outcomes: a manifest that loads, one that is refused, one
    // whose extra flag keeps it from being asked for, and one with no address at all.
    const std::string library = test::libraryJson({{"demo", "BRAMWICK: DEMO", demo.manifestUrl},
                                                   {"gone", "GONE", site->url("games/gone/latest-linux.json")},
                                                   {"later", "LATER", site->url("games/later/latest-linux.json"), true},
                                                   {"nowhere", "NOWHERE", ""}});
    site->put("launcher/library.json", library);
    std::filesystem::create_directories(home.dataFolder());
    useLibrary({{"old", "OLD", site->url("games/old/latest-linux.json")}});

    runCheck(true);

    EXPECT_EQ(test::readFile(home.dataFolder() / "library.json"), library);  // cached byte for byte
    ASSERT_EQ(app.games.size(), 4u);  // "old" was not installed, so the site's list replaced it
    EXPECT_EQ(game("demo").checkState, Offered);
    EXPECT_EQ(game("demo").offered.version, "1.0");
    EXPECT_EQ(game("gone").checkState, CheckFailed);
    EXPECT_EQ(game("gone").checkError, "the server said 404");
    EXPECT_EQ(game("later").checkState, Unchecked);
    EXPECT_EQ(game("nowhere").checkState, Unchecked);
    // No launcher manifest was put on the site, and it answers 404 for what it doesn't have.
    EXPECT_EQ(app.launcherLine, "The site doesn't offer launcher updates yet.");
    // The result alone could hide a request whose answer was thrown away, so the site's own record
    // is searched as well.
    for (const auto& r : site->requests()) EXPECT_EQ(r.path.find("later"), std::string::npos) << r.path;

    const std::string log = home.log();
    for (const char* line : {"library: the site's (4 games)", "demo: version 1.0 on offer", "gone: the server said 404"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(app.status, "Welcome.");  // results show in badges and the log, not the status line
}

// The launcher under test is 1.1.0. An equal or older version on the site makes no offer, and
// neither does a failure, whatever its kind.
TEST_F(Check, LauncherManifestDecidesTheLine) {
    struct Case {
        const char* name;
        int status;  // 0: serve the manifest
        const char* version;
        const char* line;
        bool offered;
    } cases[] = {
        {"same version", 0, "1.1.0", "The launcher is up to date.", false},
        {"older", 0, "1.0.9", "The launcher is up to date.", false},
        {"newer", 0, "1.10.0", "Launcher 1.10.0 is out.", true},
        {"refused", 403, "", "The site doesn't offer launcher updates yet.", false},
        {"gone for good", 410, "", "The site doesn't offer launcher updates yet.", false},
        {"server trouble", 500, "", "Couldn't look for a newer launcher (the server said 500).", false},
    };
    for (const Case& c : cases) {
        // The cases share one app and one site, so the last case's forced status and offer have to
        // go first; otherwise the 403 would still answer for the 410 case, or an old offer would
        // pass for a new one.
        site->clearFaults();
        app.launcherOffer.reset();
        // The checksum is 64 hex digits, the length of a SHA-256, so the manifest is well formed.
        // For the refused cases the forced status answers in its place.
        site->put("launcher/latest-linux.json", std::string(R"({"version": ")") + c.version +
                                                    R"(", "zip": "l.zip", "sha256": ")" + std::string(64, 'a') + "\"}");
        if (c.status) site->answerStatus("/launcher/latest-linux.json", c.status);
        runCheck(false);
        EXPECT_EQ(app.launcherLine, c.line) << c.name;
        EXPECT_EQ(app.launcherOffer.has_value(), c.offered) << c.name;
    }
}

// The number has to match as a whole: 4040 begins with 404 but is reported as trouble, with the
// reason in brackets.
TEST(LauncherFailureLine, OnlyARefusalMeansNoOffer) {
    EXPECT_EQ(launcherFailureLine("the server said 404"), "The site doesn't offer launcher updates yet.");
    EXPECT_EQ(launcherFailureLine("the server said 4040"), "Couldn't look for a newer launcher (the server said 4040).");
    EXPECT_EQ(launcherFailureLine("can't reach the server"), "Couldn't look for a newer launcher (can't reach the server).");
    EXPECT_EQ(launcherFailureLine("the manifest isn't JSON"), "Couldn't look for a newer launcher (the manifest isn't JSON).");
}

TEST_F(Check, NoNetworkFailsEveryCheckableGame) {
    ::setenv("BW_TEST_SITE_BASE", "https://127.0.0.1:1/", 1);
    // Nothing is expected to listen on port 1, so connections fail at once, for the library and
    // the launcher manifest as well as for both games.
    useLibrary({{"a", "A", "https://127.0.0.1:1/a.json"}, {"b", "B", "https://127.0.0.1:1/b.json"}});
    runCheck(true);
    for (const char* id : {"a", "b"}) {
        EXPECT_EQ(game(id).checkState, CheckFailed) << id;
        EXPECT_EQ(game(id).checkError, "can't reach the server") << id;
    }
    // A library that can't be fetched leaves the current list in place, and its games are still
    // checked.
    EXPECT_EQ(app.games.size(), 2u);
    EXPECT_EQ(app.launcherLine, "Couldn't look for a newer launcher (can't reach the server).");
}

TEST_F(Check, UnreadableSiteLibraryKeepsOursAndTheCache) {
    // This is valid JSON but not a library the launcher can read, so the download succeeds and the
    // parsing fails.
    site->put("launcher/library.json", "{\"schema\": 7}");
    std::filesystem::create_directories(home.dataFolder());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check starts.
    std::ofstream(home.dataFolder() / "library.json") << "cached";
    useLibrary({{"a", "A", ""}});
    runCheck(true);
    EXPECT_EQ(app.games.size(), 1u);
    EXPECT_EQ(test::readFile(home.dataFolder() / "library.json"), "cached");
    // The log line is matched in two halves because the parser's own reason stands between them.
    EXPECT_NE(home.log().find("library: the site's doesn't read ("), std::string::npos);
    EXPECT_NE(home.log().find("); keeping this one"), std::string::npos);
}

TEST_F(Check, SecondRequestWhileCheckingIsDropped) {
    // One byte every 50 ms keeps the first check busy while the second call arrives.
    site->drip("/launcher/latest-linux.json", 1, 50);
    site->put("launcher/latest-linux.json", "{}");
    checkAll(app, false);
    checkAll(app, false);
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.checking; }));
    int launcherFetches = 0;
    // The comparison adds 1 for each matching request, so a second check would bring the count to
    // 2.
    for (const auto& r : site->requests()) launcherFetches += r.path == "/launcher/latest-linux.json";
    EXPECT_EQ(launcherFetches, 1);
}

TEST_F(Check, StopEndsASlowFetchAndNothingMoreIsPosted) {
    const auto demo = test::publishGame(*site, "demo", "1.0");
    // About 200000 bytes in pieces of 100 make 2000 pieces, and 20 ms for each gives the 40
    // seconds.
    site->put("launcher/library.json", std::string(200000, ' ') + "{}");
    site->drip("/launcher/library.json", 100, 20);  // would take 40 s
    useLibrary({{"demo", "DEMO", demo.manifestUrl}});
    checkAll(app, true);
    // Stopping before any request had gone out would not show that a transfer under way can be
    // broken off.
    ASSERT_TRUE(test::waitUntil([&] { return !site->requests().empty(); }));  // the library is on its way
    // The stop has to cut the transfer short, because the thread is joined before this returns.
    stopCheck(app);
    EXPECT_FALSE(app.checkThread.joinable());
    EXPECT_FALSE(app.checking);
    launcher::drainPosts(app);  // all the thread ever posted: it has been joined
    // The game was marked when the check began and keeps that mark, because the library is fetched
    // before the manifests and the thread never got that far.
    EXPECT_EQ(game("demo").checkState, Checking);  // no manifest result came
    EXPECT_TRUE(app.launcherLine.empty());
    for (const auto& r : site->requests()) EXPECT_NE(r.path, "/games/demo/latest-linux.json");
}

TEST_F(Check, SealedDataFolderGetsNoCacheAndNoLog) {
    site->put("launcher/library.json", test::libraryJson({{"a", "A", ""}}));
    site->drip("/launcher/library.json", 50, 20);
    // The folder exists beforehand, so the missing files at the end come from the seal and not
    // from a missing folder.
    std::filesystem::create_directories(home.dataFolder());
    checkAll(app, true);
    // The slow library is still on its way at this point, so the check tries to save and log after
    // the seal.
    sealDataFolder();  // an uninstall finished while the check fetched
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.checking; }));
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder() / "library.json"));
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder() / "launcher.log"));
}

TEST_F(Check, ThreadThatCannotStartLeavesNothingChecking) {
    // Throws what std::thread itself throws when the system has no room for another thread.
    setThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    useLibrary({{"a", "A", site->url("a.json")}});
    // A result from an earlier check must survive a failed start instead of being left as Checking
    // with nothing to finish it.
    app.games[0].checkState = CheckFailed;
    checkAll(app, true);
    EXPECT_FALSE(app.checking);
    EXPECT_EQ(app.games[0].checkState, CheckFailed);
    EXPECT_TRUE(app.statusIsError);
    EXPECT_TRUE(app.status.starts_with("Couldn't look at the site: ")) << app.status;
    // The starter is shared by the whole program, so an empty function puts the normal one back
    // before the next check.
    setThreadStarter({});
    runCheck(false);  // and the next check runs
    EXPECT_EQ(app.games[0].checkState, CheckFailed);
    // The state was CheckFailed already, so the error text is what shows that this check really
    // ran.
    EXPECT_EQ(app.games[0].checkError, "the server said 404");
}

}  // namespace
}  // namespace bw::launcher

namespace bw::launcher {
namespace {

TEST_F(Check, UninstallStopsTheCheckAndLeavesTheDataFolderClean) {
    site->put("launcher/library.json", test::libraryJson({{"a", "A", ""}}));
    site->drip("/launcher/library.json", 50, 20);
    std::filesystem::create_directories(home.dataFolder());
    // Writes a log first, so the uninstall has a file of the launcher's own to remove.
    logLine("BRAMWICK Launcher 1.1.0 on linux (not installed)");
    checkAll(app, true);
    finishSelfUninstall(app, false);
    EXPECT_TRUE(app.uninstalled);
    EXPECT_GT(app.quitAt, 0u);
    // The uninstall raises the stop flag; the thread is joined later, by stopCheck.
    EXPECT_TRUE(app.checkStop && *app.checkStop);
    stopCheck(app);
    launcher::drainPosts(app);  // all the joined thread posted
    // The join, the drained posts and this last log line are the three late chances to write, and
    // none of them may bring the folder back.
    logLine("closed");
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder()));  // nothing came back into it
}

// The UNINSTALL button itself, with a game that stays (so the data folder stays, with its
// receipts): the check is asked to stop before the launcher's files go.
TEST_F(Check, UninstallButtonStopsTheCheck) {
    site->put("launcher/library.json", test::libraryJson({{"a", "A", ""}}));
    site->drip("/launcher/library.json", 50, 20);
    // The receipt is written before the library is set, and the assertion below confirms that the
    // game counts as installed, which is what makes the data folder stay.
    test::writeInstalledReceipt(home.dataFolder(), "kept");
    setLibrary(app, parseLibrary(test::libraryJson({{"kept", "KEPT", ""}}), "linux").value());
    ASSERT_TRUE(app.games[0].installed());
    checkAll(app, true);
    uninstallLauncher(app);
    EXPECT_TRUE(app.uninstalled);
    EXPECT_TRUE(app.checkStop && *app.checkStop);
    stopCheck(app);
    EXPECT_TRUE(std::filesystem::exists(home.dataFolder() / "receipts" / "kept.json"));
    // The folder is still there, so a cache written by the stopped check would show up here.
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder() / "library.json"));
}

}  // namespace
}  // namespace bw::launcher
