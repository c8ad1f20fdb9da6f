// How the launcher starts any other program: an argument vector (never a shell), its own
// environment, default signal handling and no descriptors beyond 0-2, so that neither a game nor a
// browser keeps the single-instance lock or the launcher's files open.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bw::platform {

struct SpawnRequest {
    std::string program;              // a path, or a bare name looked up in PATH when `searchPath`
    std::vector<std::string> args;    // the arguments after the program's own name
    std::filesystem::path workFolder; // empty: the launcher's own working folder
    bool searchPath = false;
    int stdoutFd = -1;  // when 0 or more, the child's standard output (a pipe the caller reads)
};

// Starts the program and sets `pid`; answers 0, or the system's error number when it couldn't be
// started (a missing or non-executable program, a working folder that isn't there). The caller
// owns the child and must reap it.
int spawnChild(const SpawnRequest& request, pid_t& pid);

// Starts the program as a grandchild that nobody waits for: an intermediate child starts it and
// ends at once, so no zombie is left however long the program runs. Answers 0 or the error number.
int spawnDetached(const SpawnRequest& request);

}  // namespace bw::platform
