// The launcher's freedesktop entry: the applications-menu shortcut, its uninstall action and the
// uninstall record, written as one file that the desktop copy repeats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace bw::platform {

// "bramwick-launcher.desktop": the entry's file name in the applications folder and on the desktop.
std::string launcherEntryName();

// The icon file self-install writes next to the installed program; the entry points at it.
std::string launcherIconName();

// $XDG_DATA_HOME/applications (default ~/.local/share/applications), where the applications menu
// looks for entries. It may not exist yet.
std::filesystem::path startMenuProgramsDir();

// What the entry says about the installed launcher.
struct LauncherEntry {
    std::filesystem::path program;   // the installed program; its folder holds the icon
    std::string version;             // "1.1.0"
    std::uint64_t programBytes = 0;  // the installed program's size
    std::string siteBase;            // the studio's site, https
};

// The whole entry text: [Desktop Entry] (its StartupWMClass the window class the program gets),
// the "Uninstall BRAMWICK Launcher" action running the program with --uninstall, and the
// uninstall record in [X-Bramwick Uninstall].
std::string launcherEntryText(const LauncherEntry& entry);

// One argument of an Exec line: double-quoted, '"' '`' '$' '\' escaped inside the quotes, '%'
// doubled, and then escaped once more as a string value, as the desktop-entry rules read it.
std::string execArgument(std::string_view word);

// A value of type string: backslash, newline, tab and carriage return escaped.
std::string entryString(std::string_view text);

// Writes the entry whole (a ".tmp" file, then rename), so a failed write never leaves half an
// entry; `executable` marks it runnable, which desktops ask of entries placed on them.
// Fails with "couldn't save the shortcut " and the file's path.
Status createShortcut(const std::filesystem::path& file, std::string_view text, bool executable);

}  // namespace bw::platform
