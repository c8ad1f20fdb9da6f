// Where the launcher's folders lie on this machine, which copy of the program is running, and the
// few path questions (absolute, directly under the root) that the store and settings share.
// Every function reads the environment anew; none of them creates a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bw::platform {

// The key that picks a library entry's per-platform values and the launcher's manifest.
std::string platformName();

// The user's home folder: $HOME when it is absolute, else the password database's entry, else "/".
std::filesystem::path homeDir();

// Base of per-user data: $XDG_DATA_HOME when absolute, else home/.local/share. Never relative.
std::filesystem::path dataHome();

// base / "Bramwick Launcher": settings, log, cached library, receipts, downloads, default games.
std::filesystem::path dataDir();

// home/.local/lib/"Bramwick Launcher": the folder self-install puts the program in.
std::filesystem::path installDir();

// The installed program's file name, and the installed program itself.
std::string installedExeName();
std::filesystem::path installedExePath();

// The running program's own executable file; empty when the system doesn't say.
std::filesystem::path currentExePath();

// True only when both paths exist and name the same file (device and inode).
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the running program is, at this moment, the installed copy. Compares the identity of the
// running image with the installed file, so a hard link counts and a copy elsewhere doesn't. Once a
// launcher update has put a new file at the installed name it is false for the program still
// running from the old one; a caller that means "this run is the installed launcher" asks once, at
// start-up, and keeps the answer.
bool isInstalled();

// Whether the installed program exists as a regular file.
bool installedExeExists();

// Sets BRAMWICK_LAUNCHER=1 in the process's own environment, inherited by every child started
// afterwards. Call before any other thread starts.
void markLaunchedByLauncher();

// Bytes available to the user on the volume of `path`, or of its nearest existing ancestor when it
// doesn't exist yet; 0 when that can't be found out.
std::uint64_t freeSpace(const std::filesystem::path& path);

// An absolute path begins with '/'.
bool isAbsoluteFolder(const std::filesystem::path& path);

// True when the folder's parent is the root "/" itself (the stand-in for a drive root).
bool isDirectlyUnderRoot(const std::filesystem::path& path);

}  // namespace bw::platform
