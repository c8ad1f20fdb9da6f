// The file-system steps the store's operations share: existence as anything, deleting a tree and
// renaming with failures reduced to a yes or no, the work folders beside a game folder, and tidying
// a game's downloads. Store internals; nothing here checks a marker.
#pragma once

#include <filesystem>
#include <string_view>

namespace bw::launcher::store_disk {

// Work folders beside a game folder, named after the game's id.
inline constexpr std::string_view kStaging = ".staging";  // the archive being unpacked
inline constexpr std::string_view kInner = ".inner";      // its single top folder, lifted out
inline constexpr std::string_view kOld = ".old";          // the previous version during a swap
inline constexpr std::string_view kRemoving = ".removing";  // a game folder being deleted

// parent of `gameFolder` / (id + suffix).
std::filesystem::path workFolder(const std::filesystem::path& gameFolder, std::string_view id,
                                 std::string_view suffix);

// Whether anything (a file, a folder, a link, even a dangling one) has that name; a status that
// can't be read counts as absent.
bool existsAsAnything(const std::filesystem::path& path);

// Deletes the path with everything under it; failures are ignored (a link is removed, never followed).
void deleteTree(const std::filesystem::path& path);

// True when the rename happened.
bool renameTo(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes every entry of `downloads` whose name begins with `prefix`, except the one named `keep`.
void deleteDownloads(const std::filesystem::path& downloads, std::string_view prefix,
                     const std::filesystem::path& keep = {});

}  // namespace bw::launcher::store_disk
