// Making the temporary file that a write by replacement fills and then renames into place: always a
// file of its own, never one reached through a link someone left at its name or one already there.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace bw::platform {

// Removes a file or a link left at `file` (anything else there stays, and fails the call), then
// makes `file` exclusively and without following a link, with `mode` (less the umask). Answers the
// descriptor, open for writing, or -1.
int createNewFile(const std::filesystem::path& file, mode_t mode);

// Writes all of `bytes` to `fd`, going on after interruptions; false when a write fails.
bool writeAllBytes(int fd, std::string_view bytes);

}  // namespace bw::platform
