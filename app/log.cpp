// The log: one line per call, opened and closed each time so the file can be read or rotated
// between lines; one lock covers a whole line, so lines of different threads never interleave.
#include "app/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include "app/app.hpp"

namespace bw::launcher {

namespace {

constexpr std::uintmax_t kLogRotateSize = 524288;  // 512 KiB; a log of exactly this size stays

struct LogState {
    std::mutex lock;
    std::filesystem::path file;
    bool sealed = false;
};

LogState& logState() {
    static LogState state;
    return state;
}

// Writes the bytes to `file` opened with `mode` (append or truncate), when it is a regular file or
// can be made one. Opened without blocking: a named pipe with no reader at the path would
// otherwise hold the caller, and with it the lock every log line takes, for ever.
bool writeRegularFile(const std::filesystem::path& file, int mode, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | mode, 0644);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) ok = false;
        else done += static_cast<std::size_t>(wrote);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

void openLog(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kLogRotateSize && !ec)
        std::filesystem::rename(file, file.parent_path() / "launcher.old.log", ec);
    LogState& state = logState();
    std::lock_guard guard(state.lock);
    state.file = file;
    state.sealed = false;
}

std::string formatLogLine(std::time_t when, std::string_view text) {
    std::tm local{};
    char stamp[32] = "";
    // localtime_r: the check and job threads log at the same time as the UI thread.
    if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = stamp;
    line += "  ";
    line += text;
    return line;
}

void logLine(std::string_view text) {
    LogState& state = logState();
    std::lock_guard guard(state.lock);
    if (state.sealed || state.file.empty()) return;
    writeRegularFile(state.file, O_APPEND, formatLogLine(std::time(nullptr), text) + '\n');
}

void sealDataFolder() {
    LogState& state = logState();
    std::lock_guard guard(state.lock);
    state.sealed = true;
}

bool writeDataFile(const std::filesystem::path& file, std::string_view bytes) {
    LogState& state = logState();
    // Held while writing, so a seal can't slip in between the test and the write.
    std::lock_guard guard(state.lock);
    if (state.sealed) return false;
    return writeRegularFile(file, O_TRUNC, bytes);
}

}  // namespace bw::launcher
