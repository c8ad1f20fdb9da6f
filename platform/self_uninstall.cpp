// Self-uninstall: every deletion ignores its own failure; what can't be deleted stays.
#include "platform/self_uninstall.hpp"

#include <filesystem>

#include "platform/desktop_entry.hpp"
#include "platform/desktop_folder.hpp"
#include "platform/folders.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

bool isEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec;
}

}  // namespace

Status selfUninstall(bool keepReceipts) {
    const fs::path data = dataDir();
    std::error_code ec;
    for (const char* file : {"settings.json", "launcher.log", "launcher.old.log", "library.json", "launcher.lock"})
        fs::remove(data / file, ec);
    fs::remove_all(data / "licenses", ec);
    if (!keepReceipts) fs::remove_all(data / "receipts", ec);
    fs::remove_all(data / "downloads", ec);
    // Only an empty games folder: the games in it are the caller's business.
    if (isEmptyFolder(data / "games")) fs::remove(data / "games", ec);

    // The menu entry carries the uninstall record too, so deleting it removes both.
    fs::remove(startMenuProgramsDir() / launcherEntryName(), ec);
    if (const fs::path desktop = userDesktopDir(); !desktop.empty()) fs::remove(desktop / launcherEntryName(), ec);

    if (isEmptyFolder(data)) fs::remove(data, ec);
    fs::remove_all(installDir(), ec);
    return {};
}

}  // namespace bw::platform
