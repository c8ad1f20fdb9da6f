// Runs helper programs (openssl, python3, curl, unzip) for tests and benchmarks, without a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bw::test {

// Starts argv[0] (looked up on PATH) with the arguments, its stdin and stdout on the given
// descriptors (-1: /dev/null) and stderr discarded unless `keepStderr`. No other descriptor is
// inherited. Answers the process id, or -1 when it couldn't be started.
pid_t startProgram(const std::vector<std::string>& argv, int stdinFd = -1, int stdoutFd = -1,
                   bool keepStderr = false);

// Waits for a started program; answers its exit status, or -1 when it was killed by a signal.
int waitProgram(pid_t pid);

// startProgram, then waitProgram; -1 when it couldn't be started.
int runProgram(const std::vector<std::string>& argv);

// Whether a child process has ended, without reaping it: whoever owns it still gets its status.
bool hasEnded(pid_t pid);

}  // namespace bw::test
