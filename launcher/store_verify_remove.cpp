// Verifying an installed game against its receipt, and removing it. Both work from the receipt
// alone; remove deletes only a folder that carries the launcher's marker for the game, moving it
// aside first so that nothing is deleted from a folder still in use.
#include "launcher/store.hpp"

#include "launcher/file_scan.hpp"
#include "launcher/store_disk.hpp"
#include "platform/game_in_use.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using namespace store_disk;

namespace {
constexpr char kNotInstalled[] = "it isn't installed";
}  // namespace

Result<std::vector<std::string>> Store::verify(std::string_view id, const StoreProgress& progress) const {
    const std::optional<Receipt> receipt = installedReceipt(id);
    if (!receipt) return fail(kNotInstalled);
    const FileProgress adapter = [&progress](std::uint64_t done, std::uint64_t total) {
        return !progress || progress(Phase::Verifying, done, total);
    };
    std::vector<std::string> lines = verifyFiles(*receipt, adapter);
    // Lines found before a cancel are dropped: a half check says nothing about the rest.
    if (!lines.empty() && lines.back() == "cancelled") return fail("cancelled");
    return lines;
}

Status Store::remove(std::string_view id, const StoreProgress& progress) const {
    const std::optional<Receipt> receipt = installedReceipt(id);
    if (!receipt) return fail(kNotInstalled);
    if (progress) progress(Phase::Removing, 0, 0);  // removal can't be cancelled

    const fs::path& dir = receipt->dir;
    const fs::path receiptFile = receiptPath(id);
    std::error_code ignored;
    if (existsAsAnything(dir)) {
        if (!isLauncherFolder(dir, id))
            return fail("the launcher won't remove " + platform::pathToUtf8(dir) + ": it didn't make that folder");
        // Linux renames a folder whose game still runs, so a running game is looked for first.
        if (platform::folderInUse(dir)) return fail("couldn't remove it (is the game still running?)");
        const fs::path removing = workFolder(dir, id, kRemoving);
        deleteTree(removing);
        if (!renameTo(dir, removing)) return fail("couldn't remove it (is the game still running?)");
        fs::remove(receiptFile, ignored);
        deleteTree(removing);
    } else {
        fs::remove(receiptFile, ignored);
    }
    deleteDownloads(dataFolder() / "downloads", std::string(id) + "-");
    return {};
}

}  // namespace bw::launcher
