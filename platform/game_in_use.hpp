// Whether a game is still running from its folder. Windows refuses to rename a folder whose files
// are in use, and the store relies on that refusal before it replaces or removes a game; Linux
// renames it anyway, so the store asks this first.
#pragma once

#include <filesystem>

namespace bw::platform {

// True when some process this user may inspect runs a program from `folder` (or below it) or works
// in it: its /proc/<pid>/exe or /proc/<pid>/cwd lies inside. Processes whose links can't be read
// (other users', ended ones) don't count.
bool folderInUse(const std::filesystem::path& folder);

}  // namespace bw::platform
