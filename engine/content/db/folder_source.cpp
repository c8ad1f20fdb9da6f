// The folder source: every open is resolved beneath the game's folder by the kernel (openat2 with
// RESOLVE_BENEATH); where that call is unavailable, the path is walked part by part and every link
// is refused, which is stricter but never leaves the folder either.
#include "engine/content/db/folder_source.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace bw {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A relative name that can only mean something inside the folder: no leading '/', no empty part
// (so no "//" and no trailing '/'), no "." or ".." part, no NUL byte.
bool isInsideName(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

int detail::openRefusingLinks(int dir, const std::string& path, int flags) {
    Descriptor current(::fcntl(dir, F_DUPFD_CLOEXEC, 0));
    if (current.get() < 0) return -1;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (slash == std::string::npos) return ::openat(current.get(), part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
        current.reset(::openat(current.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (current.get() < 0) return -1;
        start = slash + 1;
    }
}

namespace {

// Opens a checked relative name beneath `dir`; links are followed only while they stay beneath it.
int openBeneath(int dir, const std::string& path, int flags) {
    // openat2 refuses O_PATH beside flags that mean nothing to it, O_NOCTTY among them.
    if ((flags & O_PATH) == 0) flags |= O_NOCTTY;
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    int fd;
    do {
        fd = static_cast<int>(::syscall(SYS_openat2, dir, path.c_str(), &how, sizeof how));
    } while (fd < 0 && errno == EINTR);
    // No openat2 (an old kernel, or a sandbox that filters it): the stricter walk.
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) fd = detail::openRefusingLinks(dir, path, flags);
    return fd;
}

// Errors that mean "there is no such file in this folder" rather than "there is one we can't read".
bool meansAbsent(int error) {
    return error == ENOENT || error == ENOTDIR || error == EXDEV || error == ELOOP || error == ENAMETOOLONG;
}

bool isRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FolderSource::FolderSource(const std::string& folder)
    : root_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

FolderSource::~FolderSource() {
    if (root_ >= 0) ::close(root_);
}

std::vector<std::string> FolderSource::list(std::string_view folder) const {
    std::vector<std::string> names;
    if (root_ < 0 || (!folder.empty() && !isInsideName(folder))) return names;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    Descriptor dir(folder.empty() ? ::openat(root_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                  : openBeneath(root_, std::string(folder), O_RDONLY | O_DIRECTORY));
    if (dir.get() < 0) return names;
    DIR* stream = ::fdopendir(dir.get());
    if (stream == nullptr) return names;
    dir.release();  // the stream owns it now
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // Resolved from the game's folder as `read` resolves it: a link counts only when it
            // ends at a regular file inside.
            const Descriptor target(openBeneath(root_, prefix + std::string(name), O_PATH));
            regular = target.get() >= 0 && isRegularFile(target.get());
        }
        if (regular) names.emplace_back(name);
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
    return names;
}

std::optional<std::uint64_t> FolderSource::size(std::string_view path) const {
    if (root_ < 0 || !isInsideName(path)) return std::nullopt;
    // O_PATH opens without reading or blocking, resolved as `read` resolves the name.
    const Descriptor file(openBeneath(root_, std::string(path), O_PATH));
    if (file.get() < 0) return meansAbsent(errno) ? std::nullopt : std::optional<std::uint64_t>(0);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> FolderSource::read(std::string_view path) const {
    if (root_ < 0 || !isInsideName(path)) return std::nullopt;
    // O_NONBLOCK: opening a FIFO doesn't wait for a writer, nor a device for its line; neither is
    // read, only a regular file is.
    const Descriptor file(openBeneath(root_, std::string(path), O_RDONLY | O_NONBLOCK));
    if (file.get() < 0) return meansAbsent(errno) ? std::nullopt : std::optional<std::string>(std::string());
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
    // Sized from fstat, read until the end: a file that grows or shrinks meanwhile is read as it is.
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) content.resize(content.size() + 4096);
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::string();
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

}  // namespace bw
