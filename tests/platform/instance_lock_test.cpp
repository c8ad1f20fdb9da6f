// The single-instance lock between separate processes. Each try runs in a forked child, since a
// won lock stays with its process until it ends.
#include "platform/instance_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/folders.hpp"
#include "platform/process.hpp"
#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_home.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;

namespace {

// Runs `body` in a forked child and answers its exit status.
int inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int tryLock() { return acquireSingleInstance() ? 1 : 0; }

TEST(InstanceLock, SecondLauncherWaitsUntilTheFirstEnds) {
    bw::test::ScratchHome home;
    ASSERT_FALSE(fs::exists(dataDir()));

    // The holder reports its answer through one pipe and ends when the other one closes.
    int answer[2], release[2];
    ASSERT_EQ(::pipe(answer), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(answer[0]);
        ::close(release[1]);
        const char won = acquireSingleInstance() ? '1' : '0';
        (void)!::write(answer[1], &won, 1);
        char ignored;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    ::close(release[0]);
    char won = 0;
    ASSERT_EQ(::read(answer[0], &won, 1), 1);
    EXPECT_EQ(won, '1');
    EXPECT_TRUE(fs::exists(dataDir() / "launcher.lock"));

    EXPECT_EQ(inChild(tryLock), 0);
    EXPECT_EQ(inChild(tryLock), 0) << "a failed try must not change the answer of the next";

    ::close(release[1]);
    ::waitpid(holder, nullptr, 0);
    ::close(answer[0]);
    EXPECT_EQ(inChild(tryLock), 1);
}

TEST(InstanceLock, ProgramsTheHolderStartedDoNotKeepIt) {
    bw::test::ScratchHome home;
    const fs::path sleeper = home.scratch() / "sleeper";
    const fs::path successorPid = home.scratch() / "successor.pid";
    // Run with an argument (the successor), it tells its process id.
    bw::test::writeScript(sleeper, "[ -n \"$1\" ] && echo $$ > '" + successorPid.string() + ".tmp' && mv '" +
                                       successorPid.string() + ".tmp' '" + successorPid.string() + "'\nexec sleep 30");

    // The holder starts a game and a copy of itself, both outliving it, then ends.
    int pids[2];
    ASSERT_EQ(::pipe(pids), 0);
    const int holderStatus = inChild([&] {
        if (!acquireSingleInstance()) return 2;
        auto game = startGame(sleeper, home.scratch().path());
        if (!game) return 3;
        if (::write(pids[1], &*game, sizeof(pid_t)) != sizeof(pid_t)) return 4;
        if (!startProcess(sleeper, {"--installed"})) return 5;
        return 0;
    });
    ::close(pids[1]);
    ASSERT_EQ(holderStatus, 0);
    pid_t game = 0;
    ASSERT_EQ(::read(pids[0], &game, sizeof game), static_cast<ssize_t>(sizeof game));
    ::close(pids[0]);
    ASSERT_TRUE(bw::test::waitForFile(successorPid));
    const pid_t successor = std::stoi(bw::test::readFile(successorPid));
    ASSERT_EQ(::kill(game, 0), 0) << "the game should still run";
    ASSERT_EQ(::kill(successor, 0), 0) << "the successor should still run";

    EXPECT_EQ(inChild(tryLock), 1);
    ::kill(game, SIGKILL);
    ::kill(successor, SIGKILL);
}

}  // namespace
