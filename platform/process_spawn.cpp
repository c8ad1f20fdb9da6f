// Starting programs with posix_spawn: argument vector, working folder, clean signals and descriptors.
#include "platform/process_spawn.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace bw::platform {

namespace {

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
public:
    explicit SpawnSetup(const SpawnRequest& request) {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
        // An ignored SIGPIPE (the HTTPS client's choice) or a blocked signal would otherwise reach
        // the child through exec; a game must start with the system's defaults.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (!request.workFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions_, request.workFolder.c_str());
        if (request.stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions_, request.stdoutFd, STDOUT_FILENO);
        // Descriptors opened without close-on-exec by any library still must not leak: an inherited
        // lock descriptor would make every later start say the launcher is already open.
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);

        text_.reserve(request.args.size() + 1);
        text_.push_back(request.program);
        text_.insert(text_.end(), request.args.begin(), request.args.end());
        for (std::string& word : text_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int spawn(bool searchPath, pid_t& pid) const {
        return searchPath ? posix_spawnp(&pid, argv_[0], &actions_, &attr_, argv_.data(), environ)
                          : posix_spawn(&pid, argv_[0], &actions_, &attr_, argv_.data(), environ);
    }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
    std::vector<std::string> text_;
    std::vector<char*> argv_;
};

}  // namespace

int spawnChild(const SpawnRequest& request, pid_t& pid) {
    const SpawnSetup setup(request);
    return setup.spawn(request.searchPath, pid);
}

int spawnDetached(const SpawnRequest& request) {
    // Everything that allocates happens before the fork; the intermediate child only spawns and
    // hands the error number back as its exit status.
    const SpawnSetup setup(request);
    const pid_t middle = ::fork();
    if (middle < 0) return errno;
    if (middle == 0) {
        pid_t grandchild = 0;
        ::_exit(setup.spawn(request.searchPath, grandchild));
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return errno;
    }
    if (!WIFEXITED(status)) return EIO;
    return WEXITSTATUS(status);
}

}  // namespace bw::platform
