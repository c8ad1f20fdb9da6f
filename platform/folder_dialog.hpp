// The system's folder-choosing dialog: zenity, started without a shell on a helper thread, its
// answer handed to a completion function in the same form as SDL's file dialogs use.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bw::platform {

// The chosen folders as a null-terminated list (empty when the user cancelled), or null when the
// dialog failed or couldn't be shown; the filter index is always -1. Runs on the helper thread.
using FolderDialogCallback = void (*)(void* userdata, const char* const* filelist, int filter);

// The dialog program and its arguments; "--filename=<start folder>/" is added last. An empty
// vector goes back to {"zenity", "--file-selection", "--directory"}. Tests put a fake in place.
void setFolderDialogCommand(std::vector<std::string> argv);

// The dialogs a program has open. Each shown dialog answers exactly once; dialogs still open when
// the owner ends (or calls closeAll) are ended and answer as failed.
class FolderDialogs {
public:
    FolderDialogs() = default;
    ~FolderDialogs();
    FolderDialogs(const FolderDialogs&) = delete;
    FolderDialogs& operator=(const FolderDialogs&) = delete;

    // Returns at once; `callback` gets the answer later, on the dialog's own thread.
    void show(FolderDialogCallback callback, void* userdata, const std::string& startFolder);

    // Ends every open dialog and waits for their threads.
    void closeAll();

    struct Open;

private:
    void joinFinished();

    std::mutex lock_;
    std::vector<std::shared_ptr<Open>> open_;
};

}  // namespace bw::platform
