// The App's small shared operations and start-up's pure steps: titles, the game list, the log,
// the command line, the first screen and the library at start.
#include <gtest/gtest.h>

#include <regex>

#include "app/startup.hpp"
#include "tests/app/app_fixture.hpp"
#include "launcher/document_file.hpp"
#include "tests/support/hostile_files.hpp"

namespace bw::launcher {
namespace {

using test::LibraryGame;
using test::TempHome;

TEST(DisplayTitle, StripsOnlyTheExactLeadingProductWord) {
    struct Case {
        const char* title;
        const char* expected;
    } cases[] = {
        {"BRAMWICK: THE SALT ROAD", "THE SALT ROAD"}, {"Bramwick: Salt", "Bramwick: Salt"},
        {"BRAMWICK SALT", "BRAMWICK SALT"},           {"THE BRAMWICK: X", "THE BRAMWICK: X"},
        {"BRAMWICK: ", ""},                           {"BRAMWICK:", "BRAMWICK:"},
    };
    for (const Case& c : cases) EXPECT_EQ(displayTitle(c.title), c.expected) << c.title;
}

Library libraryOf(const std::vector<LibraryGame>& games) {
    auto parsed = parseLibrary(test::libraryJson(games), "linux");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : Library{};
}

TEST(SetLibrary, KeepsStateInstalledAndRunningGamesAndTheSelection) {
    TempHome home;
    App app;
    test::prepareApp(app, home.dataFolder());
    test::writeInstalledReceipt(home.dataFolder(), "kept");
    setLibrary(app,
               libraryOf({{"kept", "K", ""}, {"gone", "G", ""}, {"running", "R", ""}, {"b", "B", "https://s/b.json"}}));
    ASSERT_EQ(app.games.size(), 4u);
    app.games[3].checkState = Offered;
    app.games[3].offered.version = "2.0";
    app.games[2].running = true;  // started, and its receipt is gone meanwhile
    app.games[2].process = 0;
    app.selected = 3;

    setLibrary(app, libraryOf({{"new", "N", ""}, {"b", "B", "https://s/b.json"}}));
    std::vector<std::string> ids;
    for (const Game& g : app.games) ids.push_back(g.entry.id);
    // The uninstalled game the site dropped goes; the installed one and the running one stay, after
    // the listed games, so the running one is still watched until it ends.
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "b", "kept", "running"}));
    EXPECT_EQ(app.selected, 1);
    EXPECT_EQ(app.games[1].checkState, Offered);
    EXPECT_EQ(app.games[1].offered.version, "2.0");
    EXPECT_TRUE(app.games[2].installed());
    EXPECT_TRUE(app.games[3].running);
}

// A library that no longer lets a game be checked here (its build for this system gone, or the
// game back in development) leaves it as one that was never checkable: a check under way never
// fetches its manifest, so a "checking" carried over would never end.
TEST(SetLibrary, AGameNoLongerCheckableForgetsItsCheck) {
    TempHome home;
    App app;
    test::prepareApp(app, home.dataFolder());
    struct Case {
        const char* name;
        LibraryGame now;
        std::int32_t before;
    } cases[] = {
        {"build gone while checking", {"g", "G", ""}, Checking},
        {"build gone after an offer", {"g", "G", ""}, Offered},
        {"build gone after a failure", {"g", "G", ""}, CheckFailed},
        {"back in development while checking", {"g", "G", "https://s/g.json", true}, Checking},
    };
    for (const Case& c : cases) {
        setLibrary(app, libraryOf({{"g", "G", "https://s/g.json"}}));
        app.games[0].checkState = c.before;
        app.games[0].offered.version = "2.0";
        app.games[0].checkError = "the server said 404";
        setLibrary(app, libraryOf({c.now}));
        ASSERT_EQ(app.games.size(), 1u) << c.name;
        EXPECT_EQ(app.games[0].checkState, Unchecked) << c.name;
        EXPECT_EQ(app.games[0].offered, Manifest{}) << c.name;
        EXPECT_EQ(app.games[0].checkError, "") << c.name;
    }
}

TEST(SetLibrary, SelectionFallsBackToTheFirstGame) {
    TempHome home;
    App app;
    test::prepareApp(app, home.dataFolder());
    setLibrary(app, libraryOf({{"a", "A", ""}, {"b", "B", ""}}));
    app.selected = 1;
    setLibrary(app, libraryOf({{"c", "C", ""}}));
    EXPECT_EQ(app.selected, 0);
}

// A pending REMOVE names its game, not a place in the list: when the site's library reorders the
// games, the question must not move onto another game.
TEST(SetLibrary, PendingRemovalFollowsItsGame) {
    TempHome home;
    App app;
    test::prepareApp(app, home.dataFolder());
    test::writeInstalledReceipt(home.dataFolder(), "a");
    test::writeInstalledReceipt(home.dataFolder(), "b");
    setLibrary(app, libraryOf({{"a", "A", ""}, {"b", "B", ""}}));
    app.selected = 1;
    app.confirm = 1;  // REMOVE on b, waiting for its answer
    setLibrary(app, libraryOf({{"b", "B", ""}, {"a", "A", ""}}));
    EXPECT_EQ(app.confirm, 0);
    EXPECT_EQ(app.games[0].entry.id, "b");
    app.confirm = 1;  // now on a, which is no longer installed and which the site drops
    app.games[1].receipt.reset();
    setLibrary(app, libraryOf({{"c", "C", ""}, {"b", "B", ""}}));
    EXPECT_EQ(app.confirm, -1);
}

TEST(Log, LinesCarryTheLocalTimeAndErrorsAMark) {
    TempHome home;
    App app;
    setStatus(app, "Pick a game.", false);
    setStatus(app, "It broke.", true);
    logLine("closed");
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  (.*))");
    std::vector<std::string> texts;
    std::istringstream log(home.log());
    for (std::string l; std::getline(log, l);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        texts.push_back(m[1]);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Pick a game.", "[!] It broke.", "closed"}));
    EXPECT_EQ(app.status, "It broke.");
    EXPECT_TRUE(app.statusIsError);
}

TEST(Log, RotatesOnlyPastHalfAMebibyte) {
    TempHome home;
    const auto log = home.dataFolder() / "launcher.log";
    const auto old = home.dataFolder() / "launcher.old.log";
    for (std::uintmax_t size : {524288u, 524289u}) {
        std::filesystem::remove(old);
        std::ofstream(log, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        openLog(log);
        logLine("BRAMWICK Launcher 1.1.0 on linux (not installed)");
        const bool rotated = std::filesystem::exists(old);
        EXPECT_EQ(rotated, size > 524288) << size;
        if (rotated) {
            EXPECT_EQ(home.log().substr(21), "BRAMWICK Launcher 1.1.0 on linux (not installed)\n");
        }
    }
}

TEST(Log, SealedDataFolderTakesNoMoreWrites) {
    TempHome home;
    logLine("before");
    sealDataFolder();
    logLine("after");
    EXPECT_FALSE(writeDataFile(home.dataFolder() / "library.json", "{}"));
    EXPECT_EQ(home.log().find("after"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder() / "library.json"));
    openLog(home.dataFolder() / "launcher.log");  // a new run opens it again
    EXPECT_TRUE(writeDataFile(home.dataFolder() / "library.json", "{}"));
}

// A named pipe at the log or at the cached library has no reader: writing there must not wait for
// one, or the first log line holds up the start and every later line waits behind the lock.
TEST(Log, ANamedPipeInPlaceOfAFileTakesNothingAndHoldsNothingUp) {
    TempHome home;
    const auto log = home.dataFolder() / "launcher.log";
    const auto cache = home.dataFolder() / "library.json";
    test::plantHostile(log, test::Hostile::NamedPipe, "", 0);
    test::plantHostile(cache, test::Hostile::NamedPipe, "", 0);
    openLog(log);
    EXPECT_TRUE(test::waitPromptly([] { logLine("BRAMWICK Launcher 1.1.0 on linux (not installed)"); }, log))
        << "the log waited for a reader";
    bool written = true;
    EXPECT_TRUE(test::waitPromptly([&] { written = writeDataFile(cache, "{}"); }, cache))
        << "the cached library waited for a reader";
    EXPECT_FALSE(written);
}

TEST(CommandLine, FlagsAndFirstScreen) {
    struct Case {
        std::vector<const char*> args;
        bool installedCopy;
        int screen;
    } cases[] = {
        {{}, false, InstallOfferScreen},
        {{}, true, LibraryScreen},
        {{"--portable"}, false, LibraryScreen},
        {{"--uninstall", "--portable"}, false, UninstallScreen},
        {{"--installed"}, false, LibraryScreen},
        {{"--after-update"}, false, LibraryScreen},
        {{"--Portable", "portable", "--portable=1"}, false, InstallOfferScreen},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"BRAMWICK Launcher"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine flags = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(firstScreen(flags, c.installedCopy), c.screen) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(LibraryAtStart, CachedThenBuiltInThenNothing) {
    TempHome home;
    const auto cache = home.dataFolder() / "library.json";
    std::filesystem::create_directories(home.dataFolder());
    {
        App app;
        test::prepareApp(app, home.dataFolder());
        std::ofstream(cache) << test::libraryJson({{"one", "O", ""}, {"two", "T", ""}, {"three", "H", ""}});
        test::writeInstalledReceipt(home.dataFolder(), "one");
        test::writeInstalledReceipt(home.dataFolder(), "three");
        loadLibraryAtStart(app);
        EXPECT_EQ(app.games.size(), 3u);
        EXPECT_EQ(app.status, "2 installed. Pick a game.");
    }
    {
        App app;  // a broken cache: the built-in library, no message
        test::prepareApp(app, home.dataFolder());
        std::ofstream(cache) << "{broken";
        loadLibraryAtStart(app);
        EXPECT_EQ(app.games.size(), 4u);
        EXPECT_EQ(app.status, "Pick a game, then INSTALL. They're free.");
        EXPECT_FALSE(app.statusIsError);
    }
    {
        static const unsigned char bad[] = {'[', ']'};
        static const EmbeddedFile table[] = {{"library.json", bad, sizeof bad}};
        App app;
        test::prepareApp(app, home.dataFolder());
        app.files = EmbeddedSource(table);
        loadLibraryAtStart(app);
        EXPECT_TRUE(app.games.empty());
        EXPECT_TRUE(app.statusIsError);
        EXPECT_TRUE(app.status.starts_with("The library didn't load: ")) << app.status;
    }
}

// Whatever lies at the cached library's path, start-up goes on at once with the built-in copy.
TEST(LibraryAtStart, AHostileCacheGivesTheBuiltInLibrary) {
    TempHome home;
    const auto cache = home.dataFolder() / "library.json";
    const std::string cached = test::libraryJson({{"one", "O", ""}});
    for (const test::Hostile kind : test::kHostileKinds) {
        SCOPED_TRACE(test::hostileName(kind));
        test::plantHostile(cache, kind, cached, kDocumentBytes);
        App app;
        test::prepareApp(app, home.dataFolder());
        ASSERT_TRUE(test::waitPromptly([&] { loadLibraryAtStart(app); }, cache)) << "start-up waited";
        EXPECT_EQ(app.games.size(), 4u);
        EXPECT_EQ(app.status, "Pick a game, then INSTALL. They're free.");
        EXPECT_FALSE(app.statusIsError);
    }
}

}  // namespace
}  // namespace bw::launcher
