// Start-up: the command line, the steps between the program's start and the first frame, and the
// program's main function.
#pragma once

#include <functional>

namespace bw::launcher {

struct App;

struct CommandLine {
    bool portable = false;     // never offer to install the launcher
    bool installed = false;    // started by the launcher after a self-install
    bool afterUpdate = false;  // started by the launcher after a launcher update
    bool uninstall = false;    // open the uninstall screen
    bool startedBySelf() const { return installed || afterUpdate; }
};

// Whole, case-sensitive flags after the program's name; anything else is ignored.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The first screen for these flags, and whether this is the installed copy.
int firstScreen(const CommandLine& flags, bool isInstalledCopy);

// Reads the cached library, else the built-in one, into the game list and sets the status.
void loadLibraryAtStart(App& app);

// Called on the UI thread once start-up is done, just before the first frame (tests).
void setStartedHook(std::function<void(App&)> hook);

}  // namespace bw::launcher
