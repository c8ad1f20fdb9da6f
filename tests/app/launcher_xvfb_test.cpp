// The real launcher end to end under Xvfb: this test runs itself again inside xvfb-run, where
// the inner test starts the launcher's main function against a local HTTPS site and drives it
// from a second thread with posted closures and SDL events, as a user and the site would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <sstream>

#include "app/check.hpp"
#include "app/message_box.hpp"
#include "app/startup.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

// Two tests share this program: EndToEnd starts the same binary again under a virtual display with
// this variable set, and Inner does its work only when it finds the variable. In Inner, appMain
// runs the launcher on the test's own thread while a second thread drives it. App belongs to the
// launcher's thread, so the second thread reads and changes it only through closures sent with
// Driver, and sends input as SDL events. The hooks must be set before appMain and cleared after
// it, and the results are checked once both threads are done.
constexpr const char* kInnerFlag = "BW_APP_XVFB_INNER";

bool onPath(const std::string& program) {
    // getenv gives null when PATH isn't set; the empty string then yields no folders and the
    // answer is false.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// The link leads to the running binary however it was started, which also makes it a fixed point
// for finding the launcher next to it in the build tree.
fs::path selfPath() { return fs::read_symlink("/proc/self/exe"); }

TEST(LauncherUnderXvfb, EndToEnd) {
    // Keeps the inner run from starting yet another one.
    if (std::getenv(kInnerFlag)) GTEST_SKIP() << "this is the inner run";
#ifndef BW_TEST_HOOKS
    GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON";
#endif
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    // The process id keeps test runs at the same time from writing to one file.
    const fs::path output = fs::temp_directory_path() / ("bw-xvfb-" + std::to_string(::getpid()) + ".txt");
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::setenv(kInnerFlag, "1", 1);
    // X11 and the GL driver keep allocations to the end of the process; leaks of our own code are
    // found by every other test.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // timeout ends an inner run that hangs after 240 seconds, and -a lets xvfb-run pick a free
    // display number. The child inherits both variables, which are removed again right after so
    // that later tests in this process don't see them.
    const pid_t pid = test::startProgram({"timeout", "240", "xvfb-run", "-a", "-s", "-screen 0 1280x720x24",
                                          selfPath().string(), "--gtest_filter=LauncherUnderXvfb.Inner"},
                                         -1, fd, true);
    ::unsetenv(kInnerFlag);
    ::unsetenv("ASAN_OPTIONS");
    ::close(fd);
    ASSERT_GT(pid, 0);
    const int status = test::waitProgram(pid);
    const std::string text = test::readFile(output);
    fs::remove(output);
    EXPECT_EQ(status, 0) << text;
    // The exit code alone isn't enough: a run in which Inner was skipped also ends with 0, but
    // counts no passed test.
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

// Runs closures on the launcher's UI thread and waits for their answers.
class Driver {
public:
    explicit Driver(std::shared_ptr<Posts> posts) : posts_(std::move(posts)) {}

    // Must be called from another thread than the launcher's, which would otherwise wait for
    // itself. The closure has to return a value, since its result goes into set_value; that is why
    // some callers return a plain 0.
    template <class F>
    auto ask(F f) -> decltype(f(std::declval<App&>())) {
        using R = decltype(f(std::declval<App&>()));
        // Shared, because the closure is stored in the queue and may still run after this call has
        // given up waiting.
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        posts_->post([promise, f](App& app) { promise->set_value(f(app)); });
        // Throws instead of waiting forever, for example when the launcher has already ended and
        // nothing drains the queue.
        if (future.wait_for(test::kPatience) != std::future_status::ready)
            throw std::runtime_error("the UI thread didn't answer");
        return future.get();
    }
    bool waitFor(const std::function<bool(App&)>& done) {
        // Each try is a full round trip through the UI thread, so the condition sees App between
        // other work, never in the middle of it.
        return test::waitUntil([&] { return ask(done); });
    }

private:
    std::shared_ptr<Posts> posts_;
};

// SDL copies the event into its queue and allows pushing from any thread, so the local copy may go
// at once.
void pushEvent(SDL_Event event) { SDL_PushEvent(&event); }

TEST(LauncherUnderXvfb, Inner) {
    if (!std::getenv(kInnerFlag)) GTEST_SKIP() << "runs inside xvfb-run, started by EndToEnd";
    test::TempHome home;
    test::HttpsSite site;
    ::setenv("BW_TEST_SITE_BASE", site.url("").c_str(), 1);
    const auto demo = test::publishGame(site, "demo", "1.0", 600000);
    site.answerStatus("/games/gone/latest-linux.json", 404);
    site.put("launcher/library.json",
             test::libraryJson({{"demo", "BRAMWICK: DEMO", demo.manifestUrl},
                                {"gone", "BRAMWICK: GONE", site.url("games/gone/latest-linux.json")}}));
    site.drip(demo.zipPath, 16384, 20);

    std::mutex boxLock;
    std::vector<std::string> boxes;
    // Boxes are collected here, as a real one would stop the launcher until someone clicked it.
    // The lock allows for boxes from different threads.
    setMessageBoxFunction([&](BoxKind, std::string_view text) {
        std::lock_guard guard(boxLock);
        boxes.emplace_back(text);
    });
    std::promise<std::shared_ptr<Posts>> started;
    // Hands the post queue to the driver thread once the launcher is up. Until then there is
    // nothing it could ask.
    setStartedHook([&](App& app) { started.set_value(app.posts); });

    const fs::path boxFile = home.root() / "boxes.txt";
    // Setting BW_APP_SCREENSHOT keeps the picture at a chosen path; otherwise it goes into the
    // test's temporary home.
    const fs::path screenshot = std::getenv("BW_APP_SCREENSHOT") ? fs::path(std::getenv("BW_APP_SCREENSHOT"))
                                                                   : home.root() / "launcher.png";
    int secondInstance = -1;
    // The driver gets the new thread and appMain keeps this one, because SDL expects its window
    // and events on the main thread.
    std::thread driver([&] {
        auto posts = started.get_future();
        if (posts.wait_for(test::kPatience) != std::future_status::ready) {
            ADD_FAILURE() << "the launcher didn't start";
            return;
        }
        Driver d(posts.get());
        // An exception that left the thread's function would end the whole process. Caught here,
        // it becomes a test failure and the quit event below is still sent.
        try {
            // The check at start: the site's library, its manifests and the launcher's line.
            EXPECT_TRUE(d.waitFor([](App& app) { return !app.checking; }));
            EXPECT_EQ(d.ask([](App& app) { return app.games.size(); }), 2u);
            EXPECT_EQ(d.ask([](App& app) { return findGame(app, "demo")->checkState; }), Offered);
            EXPECT_EQ(d.ask([](App& app) { return findGame(app, "gone")->checkError; }), "the server said 404");
            EXPECT_EQ(d.ask([](App& app) { return app.launcherLine; }), "The site doesn't offer launcher updates yet.");

            // Input reaches the loop: Down selects the second game.
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = SDLK_DOWN;
            pushEvent(down);
            EXPECT_TRUE(d.waitFor([](App& app) { return app.selected == 1; }));

            // INSTALL, watched while it downloads, then CANCEL.
            d.ask([](App& app) {
                startJob(app, JobKind::Install, "demo");
                return app.status;
            });
            // Past 100000 bytes of a download that holds over 600000 in padding alone, the job
            // still has plenty left to cancel.
            EXPECT_TRUE(d.waitFor([](App& app) { return app.job && app.job->done > 100000; }));
            // The picture is taken on the UI thread, which owns the renderer.
            EXPECT_TRUE(d.ask([&](App& app) {
                app.canvas->setTarget(app.canvas->canvasTexture());
                return app.canvas->saveScreenshot(screenshot.string());
            }));
            // The job could have ended since the last question, so it is looked at again in the
            // same closure that sets the flag.
            d.ask([](App& app) { return app.job ? (app.job->cancel = true) : false; });
            EXPECT_TRUE(d.waitFor([](App& app) { return !app.job; }));
            EXPECT_EQ(d.ask([](App& app) { return app.status; }),
                      "Stopped. What's downloaded so far is kept: INSTALL carries on from there.");

            // INSTALL again: it carries on and ends installed.
            site.clearFaults();
            d.ask([](App& app) {
                startJob(app, JobKind::Install, "demo");
                return 0;
            });
            EXPECT_TRUE(d.waitFor([](App& app) { return !app.job; }));
            EXPECT_EQ(d.ask([](App& app) { return app.status; }),
                      "DEMO is installed and checked. PLAY when you're ready.");

            // A second launcher, the real program, meets this one's lock.
            const fs::path program = selfPath().parent_path().parent_path() / "app" / "BRAMWICK Launcher";
            ::setenv("BW_TEST_BOX_FILE", boxFile.c_str(), 1);
            // Has to run while the first launcher is still open and holds the lock. It is a
            // separate process that the box function above can't reach, so it writes its message
            // to a file.
            secondInstance = test::runProgram({program.string()});
            ::unsetenv("BW_TEST_BOX_FILE");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // Outside the try block: without this event appMain would never return, whatever went
        // wrong before.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        pushEvent(quit);
    });

    const char* argv[] = {"BRAMWICK Launcher", "--portable", nullptr};
    const int code = appMain(2, const_cast<char**>(argv));
    // Joined before anything is checked, since the driver thread writes secondInstance and the
    // files read below.
    driver.join();
    // Both functions hold references to locals of this test and must be gone before those are.
    setStartedHook({});
    setMessageBoxFunction({});

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(secondInstance, 0);
    EXPECT_EQ(test::readFile(boxFile), "information: The BRAMWICK launcher is already open.\n");
    EXPECT_TRUE(fs::exists(screenshot));

    std::vector<std::string> lines;
    std::istringstream log(home.log());
    // Cuts off the time stamp: 10 characters of date, a space, 8 of time and two spaces make 21.
    // Shorter lines are kept whole.
    for (std::string line; std::getline(log, line);) lines.push_back(line.size() > 21 ? line.substr(21) : line);
    // front and back on an empty list would be undefined, so the test stops here if there is no
    // log.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BRAMWICK Launcher 1.1.0 on linux (not installed)");
    EXPECT_EQ(lines.back(), "closed");
    // These lines may stand anywhere between the first and the last; their order isn't checked.
    for (const char* expected : {"Pick a game, then INSTALL. They're free.", "library: the site's (2 games)",
                                 "demo: version 1.0 on offer", "gone: the server said 404", "start: install demo",
                                 "failed: cancelled", "DEMO is installed and checked. PLAY when you're ready."})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("demo: carrying on from "); }));
    // A failed request is told in full in the log, with its address.
    const std::string goneLine = "couldn't get " + site.url("games/gone/latest-linux.json") + ": the server said 404";
    EXPECT_NE(std::find(lines.begin(), lines.end(), goneLine), lines.end()) << goneLine;
}

}  // namespace
}  // namespace bw::launcher
