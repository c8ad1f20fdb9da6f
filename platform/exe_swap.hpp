// Swapping a downloaded launcher in for the installed program, and clearing the left-overs of a
// swap at the next start.
#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/result.hpp"

namespace bw::platform {

// The neighbours of a program during a swap or an install: its whole file name with ".new" or
// ".old" appended.
std::filesystem::path newNeighbour(const std::filesystem::path& program);
std::filesystem::path oldNeighbour(const std::filesystem::path& program);

// Forces a freshly copied file's bytes to disk: a program renamed into place before its data
// reached the disk can come back empty after a power cut. False when it can't be opened or synced.
bool syncFileToDisk(const std::filesystem::path& file);

// Puts the new program in place of the installed one, keeping the previous program as ".old".
// The installed program stays usable whatever fails; one that an earlier swap left only at
// ".old" is put back first (and the swap refused when it can't be, or when the installed name
// can't be looked at while an ".old" is there).
Status replaceLauncherExe(const std::filesystem::path& newProgram);

// Deletes the ".old" and ".new" neighbours of the installed program; errors are ignored. Only the
// installed copy calls it, so a program is in place and ".old" is never the only launcher.
void removeOldLauncherExe();

// The swap itself, on any program path and with the renames supplied by the caller, so that the
// failures a healthy file system never shows can be tested.
using FileRename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                      std::error_code& ec)>;
Status swapProgramFile(const std::filesystem::path& installed, const std::filesystem::path& newProgram,
                       const FileRename& rename);

// The rename the launcher itself passes.
void systemRename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

}  // namespace bw::platform
