// File-system steps shared by install, remove and recovery.
#include "launcher/store_disk.hpp"

#include <string>
#include <vector>

namespace bw::launcher::store_disk {

namespace fs = std::filesystem;

// Named after the id, not the folder's own name, and placed beside it, so moves between the two
// stay renames within one parent folder.
fs::path workFolder(const fs::path& gameFolder, std::string_view id, std::string_view suffix) {
    std::string name(id);
    name += suffix;
    return gameFolder.parent_path() / name;
}

bool existsAsAnything(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself; fs::status would follow it and report a dangling
    // link as absent.
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::exists(status);
}

void deleteTree(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// A folder with content at `to` makes the rename fail, so InstallRun deletes the destination or
// moves it aside first.
bool renameTo(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

void deleteDownloads(const fs::path& downloads, std::string_view prefix, const fs::path& keep) {
    // Gathered first: deleting while the folder is being read may hide entries from the reading.
    std::vector<fs::path> doomed;
    std::error_code ec;
    fs::directory_iterator walk(downloads, ec);
    // A missing downloads folder sets ec at once and the loop never runs; an error midway ends the
    // walk, and what was gathered is still deleted.
    for (const fs::directory_iterator end; !ec && walk != end; walk.increment(ec)) {
        const fs::path name = walk->path().filename();
        if (!name.native().starts_with(prefix)) continue;
        if (!keep.empty() && name == keep.filename()) continue;
        doomed.push_back(walk->path());
    }
    for (const fs::path& entry : doomed) deleteTree(entry);
}

}  // namespace bw::launcher::store_disk
