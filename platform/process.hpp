// Starting games and later copies of the launcher, and watching a started game until it ends.
// A started program gets the launcher's environment (so BRAMWICK_LAUNCHER=1 reaches it), default
// signal handling and no descriptors beyond 0-2. The launcher must never set SIGCHLD to be ignored:
// the system would then reap games itself and every game would seem to end with code 1.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.hpp"

namespace bw::platform {

// A started game: its process id, 0 when there is none.
using ProcessHandle = pid_t;

// Starts the program without arguments in `workFolder`; answers its handle, which the caller owns
// until `pollProcess` reports the end.
Result<ProcessHandle> startGame(const std::filesystem::path& program, const std::filesystem::path& workFolder);

// Never blocks. Answers nothing while the game runs; once it has ended, its exit code (128 plus the
// signal number when a signal killed it, so a crash with SIGSEGV is 139) and clears `process`.
// An empty handle counts as a game that ended with code 0; an exit that can't be read as code 1.
std::optional<std::uint32_t> pollProcess(ProcessHandle& process);

// Starts the program with the arguments in its own folder and doesn't track it.
Status startProcess(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace bw::platform
