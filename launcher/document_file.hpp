// The store's documents on disk: reading one whole, and writing one by replacement so that a
// crash or a full disk never leaves a half-written receipt or settings file in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/json_fields.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

// The largest settings file or cached library that is read: as much as a document fetched from
// the site may hold.
inline constexpr std::uint64_t kDocumentBytes = 1048575;

// What reading a document found.
enum class DocumentRead {
    Read,        // `text` holds the whole file
    Absent,      // nothing there that can be opened, or a folder
    Unreadable,  // not a regular file (a named pipe, a device), larger than allowed, or reading failed
};

struct DocumentText {
    DocumentRead outcome = DocumentRead::Absent;
    std::string text;
};

// Reads `file` whole when it is a regular file (or a link to one) of at most `maxBytes` bytes.
// Anything else is refused without being read, and a pipe or device without even being opened,
// so nothing placed at a document's path can make the reader wait or fill the memory.
DocumentText readWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes);

// Writes all bytes to a fresh (or truncated) regular file and forces them to disk before it is
// closed: a file whose data never reached the disk comes back empty after a power cut. Anything
// else at the path (a named pipe, a device) fails at once.
bool writeDurably(const std::filesystem::path& file, std::string_view bytes);

// Writes `document` as pretty JSON (one blank of indent per level, UTF-8 unescaped, no final line
// break) into `file` + ".tmp", syncs it to disk and renames it over `file`, then syncs the folder.
// Makes the parent folders first. The temporary file is always made anew (see createNewFile): a
// file or a link left at its name is removed first, and anything else there fails the write.
// Fails with "can't write " + the temporary path while the temporary file can't be made or
// written (text that isn't UTF-8 counts as unwritable), and with "can't write " + `file` when the
// rename fails twice.
Status writeJsonByReplacement(const std::filesystem::path& file, const json& document);

}  // namespace bw::launcher
