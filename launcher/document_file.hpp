// The store's documents on disk: reading one whole, and writing one by replacement so that a
// crash or a full disk never leaves a half-written receipt or settings file in place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/json_fields.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

// The whole file; nothing when it can't be opened or read (a folder, for one).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Writes all bytes to a fresh (or truncated) file and forces them to disk before it is closed: a
// file whose data never reached the disk comes back empty after a power cut.
bool writeDurably(const std::filesystem::path& file, std::string_view bytes);

// Writes `document` as pretty JSON (one blank of indent per level, UTF-8 unescaped, no final line
// break) into `file` + ".tmp", syncs it to disk and renames it over `file`, then syncs the folder.
// Makes the parent folders first. Fails with "can't write " + the temporary path while the
// temporary file can't be made or written (text that isn't UTF-8 counts as unwritable), and with
// "can't write " + `file` when the rename fails twice.
Status writeJsonByReplacement(const std::filesystem::path& file, const json& document);

}  // namespace bw::launcher
