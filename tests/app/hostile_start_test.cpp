// The real launcher program started over a data folder where a named pipe that no one reads or
// writes stands in place of settings.json or the log: it opens its window and runs as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>

#include "tests/app/screen_harness.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's exit code, or none when it hasn't ended within the limit (it is then killed).
std::optional<int> waitWithin(pid_t pid, std::chrono::seconds limit) {
    std::optional<int> code;
    const bool ended = test::waitUntil([&] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code.has_value();
    }, limit);
    if (!ended) {
        ::kill(pid, SIGKILL);
        test::waitProgram(pid);
    }
    return code;
}

// Starts the launcher with a named pipe at `name` in its data folder and waits for it to draw its
// tenth frame and end; the log, unless it is the pipe.
void startWithANamedPipeAt(const char* name) {
    SCOPED_TRACE(name);
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "BRAMWICK Launcher";
    if (!fs::exists(program)) GTEST_SKIP() << "the launcher program isn't built: " << program;
    test::TempHome home;
    fs::create_directories(home.dataFolder());
    ASSERT_EQ(::mkfifo((home.dataFolder() / name).c_str(), 0600), 0);
    const fs::path screenshot = home.root() / "started.png";
    const fs::path boxes = home.root() / "boxes.txt";
    test::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    test::ScopedEnv site{"BW_TEST_SITE_BASE", "https://127.0.0.1:9/"};  // nothing there: fails at once
    test::ScopedEnv shot{"BW_TEST_SCREENSHOT", screenshot.string()};     // the tenth frame, then the end
    test::ScopedEnv box{"BW_TEST_BOX_FILE", boxes.string()};
    test::ScopedEnv asan{"ASAN_OPTIONS", "detect_leaks=0"};

    const pid_t pid = test::startProgram({program.string(), "--portable"});
    ASSERT_GT(pid, 0);
    const bool logIsThePipe = std::string_view(name) == "launcher.log";
    const auto log = [&] { return logIsThePipe ? std::string("(the log is the pipe)") : home.log(); };
    // Generous: the start of a sanitised build on a loaded machine. A launcher that waits for a
    // reader or a writer never ends by itself.
    const std::optional<int> code = waitWithin(pid, 90s);
    ASSERT_TRUE(code.has_value()) << "the launcher didn't get past its start\n" << log();
    EXPECT_EQ(*code, 0) << log();
    EXPECT_TRUE(fs::exists(screenshot));
    EXPECT_FALSE(fs::exists(boxes)) << test::readFile(boxes);
    if (logIsThePipe) return;
    EXPECT_NE(log().find("  Pick a game, then INSTALL. They're free.\n"), std::string::npos) << log();
    EXPECT_NE(log().find("  closed\n"), std::string::npos) << log();
}

TEST(HostileStart, TheLauncherStartsWithANamedPipeAsItsSettingsOrItsLog) {
#ifndef BW_TEST_HOOKS
    GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to end the running launcher";
#endif
    startWithANamedPipeAt("settings.json");
    startWithANamedPipeAt("launcher.log");
}

}  // namespace
}  // namespace bw::launcher
