// Runs helper programs for tests and benchmarks through posix_spawn, without a shell.
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Starts child processes and collects their status. startProgram answers a pid that the caller
// must later pass to waitProgram, as runProgram does at once; until then an ended child stays a
// zombie, and hasEnded can look at it without taking its status.
extern char** environ;

namespace bw::test {

pid_t startProgram(const std::vector<std::string>& argv, int stdinFd, int stdoutFd, bool keepStderr) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    auto attach = [&](int fd, int target) {
        if (fd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, fd, target);
        } else {
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    };
    attach(stdinFd, 0);
    attach(stdoutFd, 1);
    if (!keepStderr) attach(-1, 2);
    // File actions run in the order they were added, so this must come after the attach calls:
    // closing from 3 first would close the caller's descriptors before they were copied onto 0 and
    // 1.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t pid = -1;
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int waitProgram(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runProgram(const std::vector<std::string>& argv) {
    pid_t pid = startProgram(argv);
    return pid < 0 ? -1 : waitProgram(pid);
}

bool hasEnded(pid_t pid) {
    siginfo_t info{};
    // With WNOHANG a child that still runs also gives success, but si_pid stays 0, so the
    // comparison below answers false.
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno != EINTR) return false;
    }
    return info.si_pid == pid;
}

}  // namespace bw::test
