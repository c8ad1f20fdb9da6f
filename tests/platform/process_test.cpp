// Starting games and launcher copies: what the child sees, the exit codes that come back, refusals.
#include "platform/process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folders.hpp"
#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_home.hpp"
#include "tests/support/wait_until.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;
using bw::test::readFile;
using bw::test::writeScript;

namespace {

// Polls until the game ends; the code it ended with, none when it never did.
std::optional<std::uint32_t> pollUntilEnd(ProcessHandle& process) {
    std::optional<std::uint32_t> code;
    bw::test::waitUntil([&] { return (code = pollProcess(process)).has_value(); });
    return code;
}

TEST(Process, GameSeesTheMarkItsFolderAndNoDescriptors) {
    bw::test::ScratchHome home;
    home.setEnv("BRAMWICK_LAUNCHER", "0");
    markLaunchedByLauncher();
    const fs::path program = home.scratch() / "game dir" / "game";
    const fs::path work = home.scratch() / "saves 'here'";
    const fs::path report = home.scratch() / "report";
    fs::create_directories(work);
    // A descriptor opened the ordinary way (without close-on-exec) must still not reach the game.
    const fs::path marker = home.scratch() / "leak-marker";
    bw::test::writeFile(marker, "x");
    const int leaky = ::open(marker.c_str(), O_RDONLY);
    ASSERT_GE(leaky, 3);
    writeScript(program, "{ echo \"mark=$BRAMWICK_LAUNCHER\"; echo \"args=$#\"; pwd -P; ls -l /proc/$$/fd/; } > '" +
                             report.string() + "'");

    auto started = startGame(program, work);
    ::close(leaky);
    ASSERT_TRUE(started) << started.error();
    ProcessHandle game = *started;
    EXPECT_EQ(pollUntilEnd(game), 0u);
    const std::string text = readFile(report);
    EXPECT_NE(text.find("mark=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("args=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find(fs::canonical(work).string() + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("leak-marker"), std::string::npos) << text;
}

TEST(Process, ExitCodesComeBackAfterStillRunning) {
    bw::test::ScratchFolder scratch;
    struct Case {
        const char* name;
        const char* ending;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"clean exit", "exit 0", 0},
        {"error exit", "exit 3", 3},
        {"command not found", "exit 127", 127},
        {"crash by SIGSEGV", "kill -SEGV $$", 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path go = scratch / "go";
        fs::remove(go);
        // The game waits for a file, so the first poll surely finds it running.
        writeScript(scratch / "game", "while [ ! -e '" + go.string() + "' ]; do sleep 0.01; done\n" + c.ending);
        auto started = startGame(scratch / "game", scratch.path());
        ASSERT_TRUE(started) << started.error();
        ProcessHandle game = *started;
        EXPECT_EQ(pollProcess(game), std::nullopt);
        EXPECT_EQ(game, *started);
        bw::test::writeFile(go, "");
        EXPECT_EQ(pollUntilEnd(game), c.code);
        EXPECT_EQ(game, 0);
        // A cleared handle reads as a game that ended well.
        EXPECT_EQ(pollProcess(game), 0u);
    }
}

TEST(Process, RefusesWhatCannotStart) {
    bw::test::ScratchFolder scratch;
    fs::create_directories(scratch / "a folder");
    bw::test::writeFile(scratch / "plain.txt", "not a program");
    writeScript(scratch / "game", "exit 0");
    struct Case {
        const char* name;
        fs::path program, work;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", scratch / "nothing-here", scratch.path(), "the program isn't there: nothing-here"},
        {"a folder", scratch / "a folder", scratch.path(), "the program isn't there: a folder"},
        {"no execute bit", scratch / "plain.txt", scratch.path(), "the system wouldn't start it (error 13)"},
        {"working folder missing", scratch / "game", scratch / "gone", "the system wouldn't start it (error 2)"},
    };
    for (const Case& c : cases) {
        auto started = startGame(c.program, c.work);
        ASSERT_FALSE(started) << c.name;
        EXPECT_EQ(started.error(), c.message) << c.name;
    }
    // Nothing was left to reap by a refused start.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Process, StartProcessPassesArgumentsWholeInTheProgramsFolder) {
    bw::test::ScratchFolder scratch;
    const fs::path program = scratch / "install dir" / "BRAMWICK Launcher";
    const fs::path report = scratch / "report";
    writeScript(program, "{ pwd -P; for a in \"$@\"; do echo \"[$a]\"; done; } > '" + report.string() +
                             ".tmp'; mv '" + report.string() + ".tmp' '" + report.string() + "'");

    ASSERT_TRUE(startProcess(program, {"--installed", "two words \"quoted\" $HOME;"}));
    ASSERT_TRUE(bw::test::waitForFile(report));
    EXPECT_EQ(readFile(report),
              fs::canonical(program.parent_path()).string() + "\n[--installed]\n[two words \"quoted\" $HOME;]\n");
    // Not tracked, and not left behind as a zombie either.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    const auto missing = startProcess(scratch / "gone" / "BRAMWICK Launcher", {"--after-update"});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "couldn't start BRAMWICK Launcher");
}

}  // namespace
