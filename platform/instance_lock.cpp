// The single-instance lock: flock on a file in the data folder, released by the system at exit.
#include "platform/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/folders.hpp"

namespace bw::platform {

namespace {

// The descriptor that won, kept for the life of the process and never closed: the system drops the
// lock when the process ends.
int heldLock = -1;

}  // namespace

bool acquireSingleInstance() {
    std::error_code ec;
    const std::filesystem::path folder = dataDir();
    std::filesystem::create_directories(folder, ec);
    // Close-on-exec matters: the lock belongs to the open file, so a game or browser that
    // inherited the descriptor would keep it after the launcher ends.
    const int fd = ::open((folder / "launcher.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldLock = fd;
    return true;
}

}  // namespace bw::platform
