// The settings screen: where new games go (with the folder chooser), the two switches, the
// launcher's own version and updates, its files, the licences and the way to the uninstall screen.
#pragma once

#include <filesystem>
#include <string>

namespace bw::launcher {

struct App;

void drawSettingsScreen(App& app);

// Opens the folder dialog on the current games folder and marks it open (choosingFolder); the
// answer arrives later through Posts.
void chooseFolder(App& app);

// The dialog's completion: `userdata` is the record chooseFolder made, released here on every
// path; the end of the dialog, with the first chosen folder if any, is posted to the UI thread.
// Any thread.
void folderDialogDone(void* userdata, const char* const* filelist, int filter);

// Takes a chosen folder on the UI thread: checks it and makes its "BRAMWICK Games" the games root.
void onFolderChosen(App& app, const std::string& chosen);

// DEFAULT: new games go in the data folder's own games folder again.
void resetGamesFolder(App& app);

// Whether a file can be made, written and closed in the folder: a probe file created fresh (never
// an existing file or a link), then removed.
bool canWriteIn(const std::filesystem::path& folder);

// Writes the built-in licences into the data folder's "licenses"; answers that folder.
std::filesystem::path writeLicences(const App& app);

}  // namespace bw::launcher
