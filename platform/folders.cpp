// Folders of the launcher on Linux (XDG data home, ~/.local/lib), the running program's identity,
// free space and the shared path questions.
#include "platform/folders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

const char* const kFolderName = "Bramwick Launcher";
const char* const kProgramName = "BRAMWICK Launcher";

// An environment value usable as a base folder: set, not empty and absolute. The XDG rules say a
// relative value is to be ignored, and a relative base would land the data in the working folder.
const char* absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return nullptr;
    return value;
}

fs::path passwordHome() {
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return {};
}

}  // namespace

std::string platformName() { return "linux"; }

fs::path homeDir() {
    if (const char* home = absoluteEnv("HOME")) return fs::path(home);
    fs::path fromDatabase = passwordHome();
    // Nothing else is left; the root at least never turns into a path relative to the working folder.
    return fromDatabase.empty() ? fs::path("/") : fromDatabase;
}

fs::path dataHome() {
    if (const char* xdg = absoluteEnv("XDG_DATA_HOME")) return fs::path(xdg);
    return homeDir() / ".local" / "share";
}

fs::path dataDir() { return dataHome() / kFolderName; }

fs::path installDir() { return homeDir() / ".local" / "lib" / kFolderName; }

std::string installedExeName() { return kProgramName; }

fs::path installedExePath() { return installDir() / kProgramName; }

fs::path currentExePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

bool sameExistingFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::file_status first = fs::status(a, ec);
    if (ec || !fs::exists(first)) return false;
    const fs::file_status second = fs::status(b, ec);
    if (ec || !fs::exists(second)) return false;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

bool isInstalled() {
    // /proc/self/exe names the running image even after it was renamed (the update swap) or
    // deleted, where its link text would name a path that no longer holds it.
    struct stat running {}, installed {};
    if (::stat("/proc/self/exe", &running) != 0) return false;
    if (::stat(installedExePath().c_str(), &installed) != 0) return false;
    return running.st_dev == installed.st_dev && running.st_ino == installed.st_ino;
}

bool installedExeExists() {
    std::error_code ec;
    return fs::is_regular_file(installedExePath(), ec);
}

void markLaunchedByLauncher() { ::setenv("BRAMWICK_LAUNCHER", "1", 1); }

std::uint64_t freeSpace(const fs::path& path) {
    if (path.empty()) return 0;
    fs::path probe = path;
    for (;;) {
        std::error_code ec;
        if (fs::exists(probe, ec) && !ec) break;
        fs::path parent = probe.parent_path();
        if (parent.empty() || parent == probe) break;
        probe = std::move(parent);
    }
    std::error_code ec;
    const fs::space_info info = fs::space(probe, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return 0;
    return info.available;
}

bool isAbsoluteFolder(const fs::path& path) {
    const std::string& text = path.native();
    return !text.empty() && text.front() == '/';
}

bool isDirectlyUnderRoot(const fs::path& path) {
    std::string text = path.lexically_normal().native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return fs::path(text).parent_path() == "/";
}

}  // namespace bw::platform
