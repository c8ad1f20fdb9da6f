// The system's folder-choosing dialog: zenity, started without a shell on a helper thread, its
// answer handed to a completion function in the same form as SDL's file dialogs use.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bw::platform {

// The chosen folders as a null-terminated list (empty when the user cancelled), or null when the
// dialog failed or couldn't be shown; the filter index is always -1. Runs on the helper thread.
using FolderDialogCallback = void (*)(void* userdata, const char* const* filelist, int filter);

// The dialog program and its arguments; "--filename=<start folder>/" is added last. An empty
// vector goes back to zenity choosing one folder, titled for the games folder. Tests put a fake
// in place.
void setFolderDialogCommand(std::vector<std::string> argv);

// The dialogs a program has open. Each shown dialog answers exactly once; dialogs still open when
// the owner ends (or calls closeAll) are ended and answer as failed.
// Moving hands the open dialogs over; the moved-from object has none.
class FolderDialogs {
public:
    FolderDialogs();
    ~FolderDialogs();
    FolderDialogs(FolderDialogs&&) noexcept;
    FolderDialogs& operator=(FolderDialogs&& other) noexcept;

    // Returns at once; `callback` gets the answer later, on the dialog's own thread.
    void show(FolderDialogCallback callback, void* userdata, const std::string& startFolder);

    // Ends every open dialog and waits for their threads.
    void closeAll();

    struct Open;
    struct Dialogs;

private:
    void joinFinished();

    // On the heap, so the helper threads' view of it survives a move.
    std::unique_ptr<Dialogs> dialogs_;
};

}  // namespace bw::platform
