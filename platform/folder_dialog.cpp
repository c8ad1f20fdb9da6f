// The folder dialog through zenity: exit 0 with a path on its output is a choice, exit 1 is a
// cancel, anything else (zenity missing, killed, failing) is a failure.
#include "platform/folder_dialog.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/process_spawn.hpp"

namespace bw::platform {

namespace {

constexpr std::size_t kAnswerCap = 65536;  // a folder path; anything longer is no answer

std::mutex commandLock;
std::vector<std::string>& commandSlot() {
    static std::vector<std::string> command;
    return command;
}

std::vector<std::string> dialogCommand() {
    std::lock_guard guard(commandLock);
    // Without a title zenity calls its window "zenity"; the one chooser the launcher opens is for
    // the folder its new games go in.
    if (commandSlot().empty())
        return {"zenity", "--file-selection", "--directory", "--title=BRAMWICK Launcher: choose where new games go"};
    return commandSlot();
}

enum class Answer { Chosen, Cancelled, Failed };

}  // namespace

void setFolderDialogCommand(std::vector<std::string> argv) {
    std::lock_guard guard(commandLock);
    commandSlot() = std::move(argv);
}

// One dialog: its helper thread and, while it runs, its child. `exited` is set once the child has
// ended but before it is reaped, so a kill never reaches a process id the system handed on.
struct FolderDialogs::Open {
    std::thread thread;
    pid_t pid = 0;
    bool exited = false;
    bool closing = false;
    bool finished = false;
};

struct FolderDialogs::Dialogs {
    std::mutex lock;
    std::vector<std::shared_ptr<Open>> open;
};

namespace {

// Runs the dialog and answers what it said; `text` takes the chosen folder.
Answer runDialog(FolderDialogs::Open& open, std::mutex& lock, const std::string& startFolder, std::string& text) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return Answer::Failed;
    std::vector<std::string> argv = dialogCommand();
    SpawnRequest request;
    request.program = argv.front();
    request.args.assign(argv.begin() + 1, argv.end());
    // The trailing '/' makes zenity open the folder itself rather than select it in its parent.
    request.args.push_back("--filename=" + startFolder + "/");
    request.searchPath = true;
    request.stdoutFd = fds[1];
    pid_t pid = 0;
    const int error = spawnChild(request, pid);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        return Answer::Failed;
    }
    {
        std::lock_guard guard(lock);
        open.pid = pid;
        if (open.closing) ::kill(pid, SIGTERM);
    }

    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (text.size() < kAnswerCap) text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);

    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        std::lock_guard guard(lock);
        open.exited = true;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    if (!WIFEXITED(status) || text.size() >= kAnswerCap) return Answer::Failed;
    if (WEXITSTATUS(status) == 1) return Answer::Cancelled;
    if (WEXITSTATUS(status) != 0) return Answer::Failed;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.empty() ? Answer::Cancelled : Answer::Chosen;
}

}  // namespace

FolderDialogs::FolderDialogs() : dialogs_(std::make_unique<Dialogs>()) {}

FolderDialogs::~FolderDialogs() { closeAll(); }

FolderDialogs::FolderDialogs(FolderDialogs&&) noexcept = default;

FolderDialogs& FolderDialogs::operator=(FolderDialogs&& other) noexcept {
    if (this != &other) {
        closeAll();
        dialogs_ = std::move(other.dialogs_);
    }
    return *this;
}

void FolderDialogs::show(FolderDialogCallback callback, void* userdata, const std::string& startFolder) {
    if (!dialogs_) dialogs_ = std::make_unique<Dialogs>();
    joinFinished();
    auto open = std::make_shared<Open>();
    Dialogs* dialogs = dialogs_.get();
    try {
        std::lock_guard guard(dialogs->lock);
        open->thread = std::thread([dialogs, open, callback, userdata, startFolder] {
            std::string text;
            const Answer answer = runDialog(*open, dialogs->lock, startFolder, text);
            const char* chosen[] = {text.c_str(), nullptr};
            const char* const none[] = {nullptr};
            if (answer == Answer::Chosen) callback(userdata, chosen, -1);
            if (answer == Answer::Cancelled) callback(userdata, none, -1);
            if (answer == Answer::Failed) callback(userdata, nullptr, -1);
            std::lock_guard done(dialogs->lock);
            open->finished = true;
        });
        dialogs->open.push_back(std::move(open));
        return;
    } catch (const std::system_error&) {
    }
    // No thread for the dialog: it is answered at once as a dialog that failed, which also gives
    // the caller's request back, instead of the exception ending the launcher.
    callback(userdata, nullptr, -1);
}

void FolderDialogs::joinFinished() {
    std::vector<std::shared_ptr<Open>> finished;
    {
        std::lock_guard guard(dialogs_->lock);
        std::erase_if(dialogs_->open, [&finished](const std::shared_ptr<Open>& open) {
            if (!open->finished) return false;
            finished.push_back(open);
            return true;
        });
    }
    for (const auto& open : finished) open->thread.join();
}

void FolderDialogs::closeAll() {
    if (!dialogs_) return;
    std::vector<std::shared_ptr<Open>> all;
    {
        std::lock_guard guard(dialogs_->lock);
        for (const auto& open : dialogs_->open) {
            open->closing = true;
            if (open->pid > 0 && !open->exited) ::kill(open->pid, SIGTERM);
        }
        all = std::move(dialogs_->open);
        dialogs_->open.clear();
    }
    for (const auto& open : all) open->thread.join();
}

}  // namespace bw::platform
