// The game store: the games on disk under a data folder and a games root. It installs (the same
// operation updates and repairs), verifies and removes games, and puts interrupted work right at
// start. It keeps no state of its own: every operation looks at the disk afresh, and at most one
// store changes the disk at a time (one job at a time).
//
// Layout: data folder/receipts/<id>.json (and .json.tmp while it is written),
// data folder/downloads/<id>-<version>.zip.part, and the game folder (games root/<id> by default)
// with the marker file holding the id; beside the game folder the work folders <id>.staging,
// <id>.inner, <id>.old and <id>.removing. Only a folder carrying the marker for the game's id is
// ever replaced or deleted; besides those, only the work folders and the game's downloads are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/fetcher.hpp"
#include "launcher/library.hpp"
#include "launcher/manifest.hpp"
#include "launcher/receipt.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

// The phases store work reports; the progress bar shows their names.
enum class Phase : std::int32_t { Checking = 0, Downloading, Verifying, Unpacking, Installing, Removing };

// "CHECKING" ... "REMOVING"; the empty text for any other value.
std::string_view phaseName(std::int32_t phase);

// (phase, done, total); answers false to ask the operation to stop. May be empty (always go on).
using StoreProgress = std::function<bool(Phase phase, std::uint64_t done, std::uint64_t total)>;

// Bytes available to the user on the volume holding a path (or its nearest existing ancestor).
using FreeSpaceProbe = std::function<std::uint64_t(const std::filesystem::path& path)>;

// The marker file at the top of every game folder the launcher made: the id and one line feed.
// (kMarkerFileName, file_scan.hpp.)

// Whether `folder` carries the launcher's marker for `id`: the id is valid, the folder is absolute
// and not directly under "/", it is a directory, and its marker is a regular file whose first line
// (up to the first line feed, a carriage return included) is exactly the id.
bool isLauncherFolder(const std::filesystem::path& folder, std::string_view id);

class Store {
public:
    // Touches nothing on disk. `fetcher` must outlive the store.
    Store(std::filesystem::path dataFolder, std::filesystem::path gamesRoot, Fetcher* fetcher);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& gamesRoot() const { return gamesRoot_; }

    // Replaces how free space is measured (tests); the system's measure by default.
    void setFreeSpaceProbe(FreeSpaceProbe probe) { freeSpaceProbe_ = std::move(probe); }

    std::filesystem::path receiptPath(std::string_view id) const;
    std::filesystem::path downloadPath(std::string_view id, std::string_view version) const;

    // The readable receipt of a valid id whose own id is that id; the game's folder isn't looked at.
    std::optional<Receipt> installedReceipt(std::string_view id) const;

    // Bytes free for the user on the games root's volume; 0 when that can't be found out.
    std::uint64_t freeSpace() const;

    // The entry's manifest from the site; "not offered for this system yet" without a manifest URL.
    Result<Manifest> fetchManifest(const GameEntry& entry) const;

    // Brings the game to the manifest's version: download (resuming a partial one), checksum,
    // unpack beside the game's folder, record, mark, swap in with a way back, write the receipt.
    // Installing, updating and repairing are all this.
    Status install(const GameEntry& entry, const Manifest& manifest, const StoreProgress& progress) const;

    // Problem lines ("missing: ", "changed: ", "the receipt lists no files"), empty when all is in
    // order; fails with "it isn't installed" or "cancelled".
    Result<std::vector<std::string>> verify(std::string_view id, const StoreProgress& progress) const;

    // Takes the game's folder, receipt and downloads off the disk; can't be cancelled.
    Status remove(std::string_view id, const StoreProgress& progress) const;

    // Puts every game with a receipt back into a clean state after an interruption; one line per
    // repair. Runs at start, before any job.
    std::vector<std::string> recover() const;

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path gamesRoot_;
    Fetcher* fetcher_;
    FreeSpaceProbe freeSpaceProbe_;
};

}  // namespace bw::launcher
