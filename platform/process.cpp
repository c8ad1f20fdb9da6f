// Games and launcher copies as child processes: start, poll for the exit code, start and forget.
#include "platform/process.hpp"

#include <sys/wait.h>

#include <cerrno>

#include "platform/path_text.hpp"
#include "platform/process_spawn.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

// The child changes its working folder before the program is looked up, so a relative path would
// be read against the new folder.
fs::path runnable(const fs::path& program) {
    std::error_code ec;
    fs::path absolute = fs::absolute(program, ec);
    return ec ? program : absolute;
}

}  // namespace

Result<ProcessHandle> startGame(const fs::path& program, const fs::path& workFolder) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) return fail("the program isn't there: " + pathToUtf8(program.filename()));
    pid_t pid = 0;
    const int error = spawnChild({pathToUtf8(runnable(program)), {}, workFolder, false}, pid);
    if (error != 0) return fail("the system wouldn't start it (error " + std::to_string(error) + ")");
    return pid;
}

std::optional<std::uint32_t> pollProcess(ProcessHandle& process) {
    // A handle of -1 or below would make waitpid reap some other child (or a whole group).
    if (process <= 0) {
        process = 0;
        return 0u;
    }
    int status = 0;
    pid_t answer;
    do answer = ::waitpid(process, &status, WNOHANG);
    while (answer < 0 && errno == EINTR);
    if (answer == 0) return std::nullopt;
    process = 0;
    if (answer < 0) return 1u;
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return static_cast<std::uint32_t>(128 + WTERMSIG(status));
    return 1u;
}

Status startProcess(const fs::path& program, const std::vector<std::string>& args) {
    // Detached, so the successor isn't left as a zombie of a launcher that lives on for a while.
    if (spawnDetached({pathToUtf8(runnable(program)), args, program.parent_path(), false}) != 0)
        return fail("couldn't start " + pathToUtf8(program.filename()));
    return {};
}

}  // namespace bw::platform
