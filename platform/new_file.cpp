// Exclusive creation of a temporary file, and writing a whole text to a descriptor.
#include "platform/new_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bw::platform {

int createNewFile(const std::filesystem::path& file, mode_t mode) {
    // Only what a failed write leaves (a file) or a link is cleared; a folder, a pipe or a device
    // at the name isn't the writer's to delete.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) ::unlink(file.c_str());
    // Exclusive: whatever appears at the name after the unlink fails the open instead of being used.
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

}  // namespace bw::platform
