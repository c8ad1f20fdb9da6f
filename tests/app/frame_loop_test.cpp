// The frame loop's own work: keys and mouse, the post queue's order, games that end, and how long
// it may wait for events between frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <thread>

#include "tests/app/app_fixture.hpp"
#include "platform/process.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::launcher {
namespace {

// Feeds hand-built SDL events, posted closures and real child processes to the frame loop's
// functions and checks what they leave in App. Most tests set only the fields a case needs, call
// handleEvent, drainPosts, pollGames or nextFrameWait directly and read the fields back. The
// RunLoop test goes through runLoop and SDL's own event queue instead, so it starts the events
// subsystem and flushes the queue around its checks.
SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event press(Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

Game gameNamed(const std::string& id, const std::string& title = "") {
    Game game;
    game.entry.id = id;
    game.entry.title = title;
    return game;
}

// The ids run from g0 to g(n-1). With n = 0 the list stays empty, which the "no games" case needs.
App appWithGames(int n) {
    App app;
    for (int i = 0; i < n; ++i) app.games.push_back(gameNamed("g" + std::to_string(i)));
    return app;
}

// The selection wraps at both ends: with 3 games, up from 0 gives 2 and down from 2 gives 0. An
// empty list must be left alone, as wrapping by a remainder would divide by zero.
TEST(HandleEvent, KeysMoveTheSelectionOnTheLibraryOnly) {
    struct Case {
        const char* name;
        int games, screen, selected;
        SDL_Keycode sym;
        int expected;
    } cases[] = {
        {"up from the first wraps", 3, LibraryScreen, 0, SDLK_UP, 2},
        {"down from the last wraps", 3, LibraryScreen, 2, SDLK_DOWN, 0},
        {"down moves on", 3, LibraryScreen, 0, SDLK_DOWN, 1},
        {"not on settings", 3, SettingsScreen, 0, SDLK_UP, 0},
        {"not on the uninstall screen", 3, UninstallScreen, 1, SDLK_DOWN, 1},
        {"no games", 0, LibraryScreen, 0, SDLK_UP, 0},
    };
    for (const Case& c : cases) {
        App app = appWithGames(c.games);
        app.screen = c.screen;
        app.selected = c.selected;
        handleEvent(app, key(c.sym));
        EXPECT_EQ(app.selected, c.expected) << c.name;
    }
}

// -1 stands for no confirmation pending. The test sits on the settings screen, where the arrow
// keys do nothing, to show that Escape isn't tied to the library.
TEST(HandleEvent, EscapeClearsAConfirmationOnAnyScreen) {
    App app = appWithGames(2);
    app.screen = SettingsScreen;
    app.confirm = 1;
    handleEvent(app, key(SDLK_ESCAPE));
    EXPECT_EQ(app.confirm, -1);
}

TEST(HandleEvent, OnlyTheLeftButtonClicks) {
    App app;
    // The right button goes first, while clicked and mouse still have their starting values; after
    // the left click an ignored press could no longer be told from an accepted one.
    handleEvent(app, press(SDL_BUTTON_RIGHT, 10, 20));
    EXPECT_FALSE(app.clicked);
    EXPECT_EQ(app.mouse, (PointF{-1, -1}));
    handleEvent(app, press(SDL_BUTTON_LEFT, 10, 20));
    EXPECT_TRUE(app.clicked);
    EXPECT_EQ(app.mouse, (PointF{10, 20}));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    handleEvent(app, wheel);
    EXPECT_EQ(app.selected, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    handleEvent(app, quit);
    EXPECT_TRUE(app.quit);
}

TEST(DrainPosts, RunsInOrderAndLeavesLatePostsForTheNextFrame) {
    App app;
    std::vector<int> order;
    app.posts->post([&](App&) { order.push_back(1); });
    app.posts->post([&](App& a) {
        order.push_back(2);
        // This post is made from inside a running closure, so drainPosts must not hold a lock that
        // post needs. It also has to wait for the second drain: if a drain ran whatever arrived
        // meanwhile, a closure that posts itself again would keep the frame from ending.
        a.posts->post([&](App&) { order.push_back(3); });
    });
    drainPosts(app);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    drainPosts(app);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The expected texts drop the "BRAMWICK: " part of the title and give the code in hex. The last
// script dies of signal 11, which is reported as 128 + 11 = 139, hence 8B. Code 127 is the shell's
// own answer for a command it can't find, so it gets the text about not starting.
TEST(PollGames, ReportsHowEachGameEnded) {
    test::TempHome home;
    struct Case {
        const char* script;
        const char* status;
        bool isError;
    } cases[] = {
        {"exit 0", "SALT closed.", false},
        {"exit 127", "SALT couldn't start. VERIFY FILES may find why.", true},
        {"exit 2", "SALT closed unexpectedly (code 2). If it keeps happening, try VERIFY.", true},
        {"kill -SEGV $$", "SALT closed unexpectedly (code 8B). If it keeps happening, try VERIFY.", true},
    };
    for (const Case& c : cases) {
        const auto program = home.root() / "game.sh";
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before it is started.
        std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        App app;
        Game game = gameNamed("salt", "BRAMWICK: SALT");
        auto started = platform::startGame(program, home.root());
        ASSERT_TRUE(started.ok()) << started.error();
        game.process = *started;
        game.running = true;
        app.games.push_back(game);
        // The child ends in its own time, so pollGames is called again and again until it has seen
        // the end and cleared running.
        ASSERT_TRUE(test::drainUntil(app, [&] {
            pollGames(app);
            return !app.games[0].running;
        }));
        EXPECT_EQ(app.status, c.status);
        EXPECT_EQ(app.statusIsError, c.isError);
    }
}

// One pollGames call meets both ends and handles them in list order, so B's status replaces A's.
// The log must still tell of A.
TEST(PollGames, TwoGamesEndingTogetherLeaveTheLaterStatus) {
    test::TempHome home;
    const auto program = home.root() / "game.sh";
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    App app;
    for (const char* title : {"A", "B"}) {
        Game game = gameNamed(title, title);
        game.process = platform::startGame(program, home.root()).value();
        game.running = true;
        app.games.push_back(game);
    }
    // Both have ended before the frame looks.
    ASSERT_TRUE(test::waitUntil([&] { return test::hasEnded(app.games[0].process) && test::hasEnded(app.games[1].process); }));
    pollGames(app);
    EXPECT_EQ(app.status, "B closed.");
    EXPECT_EQ(home.log().find("A closed.") != std::string::npos, true);
}

// Input and posts wake the loop by themselves, so an idle wait may be long. Nothing announces a
// child's end, a job's moving byte count or a deadline, so those need a look at set intervals. The
// lower bound of 1 matters too: a wait of 0 would keep the loop spinning.
TEST(NextFrameWait, OnlyWhatNoEventAnnouncesShortensTheWait) {
    struct Case {
        const char* what;
        std::function<void(App&)> set;
        int atLeast, atMost;
    };
    const Case cases[] = {
        {"idle: long waits, woken by events and posts", [](App&) {}, 250, 5000},
        {"a check runs: its results come as posts", [](App& a) { a.checking = true; }, 250, 5000},
        {"a job's progress moves the bar", [](App& a) { a.job = std::make_shared<JobState>(); }, 1, 250},
        {"an animation on screen",
         [](App& a) {
             // Both are set at once to show that the shorter limit wins: a job alone allows 250
             // ms, an animation 16 ms, about 60 frames a second.
             a.job = std::make_shared<JobState>();
             a.animating = true;
         },
         1, 16},
        {"a game may end", [](App& a) { a.games[0].running = true; }, 1, 100},
        {"the quit deadline", [](App& a) { a.quitAt = SDL_GetTicks64() + 40; }, 1, 41},
    };
    for (const Case& c : cases) {
        // One game is needed because the "a game may end" case writes to games[0].
        App app = appWithGames(1);
        c.set(app);
        const int wait = nextFrameWait(app);
        EXPECT_GE(wait, c.atLeast) << c.what;
        EXPECT_LE(wait, c.atMost) << c.what;
    }
}

TEST(RunLoop, APostWakesTheWaitingLoopUntilShutDown) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // An event left by an earlier test would end the wait below without any post.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    test::TempHome home;
    App app;
    // Set beforehand, so that runLoop returns after a single frame instead of waiting for input.
    app.quit = true;
    runLoop(app);  // one frame, which leaves the loop's wake-up on the queue
    // The thread holds its own share of the queue and never touches app.
    std::thread poster([posts = app.posts] { posts->post([](App&) {}); });
    // Without the wake-up nothing would come for the whole minute; a post that lands before the
    // wait begins leaves the same event for it.
    EXPECT_EQ(SDL_WaitEventTimeout(nullptr, 60000), 1);
    // Joined before the flush, so that this post's event can't land after it and be taken for the
    // late one below.
    poster.join();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // From here on a post must no longer push an SDL event, because a slow thread may answer after
    // SDL has been closed. The queue itself still accepts the post.
    shutDown(app);
    app.posts->post([](App&) {});  // a check thread's late answer
    EXPECT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace bw::launcher
