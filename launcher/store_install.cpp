// Installing a game: the same operation installs, updates and repairs. It downloads the archive
// (resuming a partial one), checks it, unpacks it beside the game's folder, records and marks the
// new folder, swaps it in with a way back, and writes the receipt. Every failure after unpacking
// began deletes the staging folder; the previous install stays untouched or is put back.
#include "launcher/store.hpp"

#include <limits>

#include "launcher/document_file.hpp"
#include "launcher/file_scan.hpp"
#include "launcher/rules.hpp"
#include "launcher/store_disk.hpp"
#include "platform/folders.hpp"
#include "platform/game_in_use.hpp"
#include "platform/message_text.hpp"
#include "platform/path_text.hpp"
#include "platform/sha256/sha256.hpp"
#include "platform/zip/zip_unpack.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using platform::pathToUtf8;
using platform::utf8ToPath;
using namespace store_disk;

namespace {

// Headroom beyond the archive and its unpacked copy (bytes): before downloading, and before unpacking.
constexpr std::uint64_t kDownloadMargin = 50'000'000;
constexpr std::uint64_t kUnpackMargin = 20'000'000;

constexpr char kCancelled[] = "cancelled";
constexpr char kChecksumMessage[] = "the download didn't match its checksum, so it wasn't installed. Try again";
constexpr char kStillRunning[] = "couldn't replace the old files (is the game still running?)";

// A manifest may announce any size; the room needed must not wrap round to a small number.
std::uint64_t addCapped(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::uint64_t regularFileSize(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || ec) return 0;
    const std::uint64_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// A receipt the reader would refuse makes a finished install look uninstalled, so anything it
// couldn't take back stops the install before the swap.
std::optional<std::string> unrecordable(const Receipt& receipt) {
    const std::string dir = pathToUtf8(receipt.dir);
    if (!platform::isAbsoluteFolder(receipt.dir) || !platform::isValidUtf8(dir))
        return "the launcher can't record the folder " + platform::printableText(platform::quotedName(dir));
    for (const ReceiptFile& file : receipt.files) {
        if (!isSafeRelativePath(file.path) || !platform::isValidUtf8(file.path))
            return "the download has a file whose name the launcher can't record (" +
                   platform::printableText(platform::quotedName(file.path)) + ")";
    }
    return std::nullopt;
}

// Synced like the receipt: a marker that came back empty after a power cut would make the store
// refuse the game's folder for good.
bool writeMarker(const fs::path& folder, std::string_view id) {
    return writeDurably(folder / kMarkerFileName, std::string(id) + '\n');
}

// The caller's progress with one install's cancel flag: once the caller has said stop, every
// later report answers stop too.
class Reports {
public:
    explicit Reports(const StoreProgress& progress) : progress_(progress) {}

    bool report(Phase phase, std::uint64_t done, std::uint64_t total) {
        if (progress_ && !progress_(phase, done, total)) cancelled_ = true;
        return !cancelled_;
    }
    // The adapter handed to the download and to the file scan.
    FetchProgress in(Phase phase) {
        return [this, phase](std::uint64_t done, std::uint64_t total) { return report(phase, done, total); };
    }
    bool cancelled() const { return cancelled_; }

private:
    const StoreProgress& progress_;
    bool cancelled_ = false;
};

// One call of install: the names derived from its arguments, and its steps in order.
class InstallRun {
public:
    InstallRun(const Store& store, Fetcher* fetcher, const GameEntry& entry, const Manifest& manifest,
               const StoreProgress& progress)
        : store_(store), fetcher_(fetcher), entry_(entry), manifest_(manifest), reports_(progress), id_(entry.id) {}

    Status run();

private:
    Status checkArguments();
    Status settleTarget();
    Status checkRoomToDownload();
    Status download();
    Status checkRoomToUnpack();
    Status unpack();
    Result<Receipt> record();
    Status swapIn(const Receipt& receipt);

    // Deletes the staging folder and answers the message; every failure once unpacking has begun.
    Failure failAndClean(std::string message) const {
        deleteTree(staging_);
        return fail(std::move(message));
    }
    std::string foreignFolderMessage() const {
        return "there's already a folder called " + id_ + " where games go, and the launcher didn't make it";
    }

    const Store& store_;
    Fetcher* fetcher_;
    const GameEntry& entry_;
    const Manifest& manifest_;
    Reports reports_;
    std::string id_;
    std::string exe_;
    fs::path target_, parent_, part_, staging_, inner_, old_;
};

Status InstallRun::checkArguments() {
    // A version also names the download file, so it passes its rule like the id.
    if (!isValidGameId(id_) || entry_.manifest.empty() || !isValidVersion(manifest_.version))
        return fail("this game can't be installed");
    if (entry_.availability == Availability::InDevelopment) return fail("this game isn't released");
    exe_ = manifest_.exe.empty() ? entry_.exe : manifest_.exe;
    if (exe_.empty() || !isSafeRelativePath(exe_) || !platform::isValidUtf8(exe_)) return fail("the library doesn't say which program starts the game");
    if (!reports_.report(Phase::Checking, 0, 0)) return fail(kCancelled);
    return {};
}

Status InstallRun::settleTarget() {
    // An update stays where the game is, even after the games root was changed.
    target_ = store_.gamesRoot() / utf8ToPath(id_);
    if (const std::optional<Receipt> installed = store_.installedReceipt(id_); installed && isLauncherFolder(installed->dir, id_))
        target_ = installed->dir;
    if (existsAsAnything(target_) && !isLauncherFolder(target_, id_)) return fail(foreignFolderMessage());

    parent_ = target_.parent_path();
    staging_ = workFolder(target_, id_, kStaging);
    inner_ = workFolder(target_, id_, kInner);
    old_ = workFolder(target_, id_, kOld);
    part_ = store_.downloadPath(id_, manifest_.version);

    std::error_code ec;
    fs::create_directories(parent_, ec);
    if (ec) return fail("can't make the folder " + pathToUtf8(parent_));
    fs::create_directories(part_.parent_path(), ec);
    return {};
}

Status InstallRun::checkRoomToDownload() {
    const std::uint64_t size = manifest_.size;
    const std::uint64_t free = store_.freeSpace();
    if (size == 0 || free == 0) return {};
    const std::uint64_t have = regularFileSize(part_);
    const std::uint64_t rest = have >= size ? 0 : size - have;
    const std::uint64_t need = addCapped(addCapped(rest, addCapped(size, size)), kDownloadMargin);
    if (free < need)
        return fail("not enough room: it needs " + formatBytes(need) + ", there's " + formatBytes(free) + " free");
    return {};
}

// At most two attempts. A resumed part that fails, or whose hash is wrong, may be stale or from a
// changed file on the site, so it is thrown away once and fetched from scratch; a fresh download
// that fails answers at once.
Status InstallRun::download() {
    const std::string zipUrl = siblingUrl(entry_.manifest, manifest_.zip);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const std::uint64_t have = regularFileSize(part_);
        const bool resumed = have > 0;
        const bool complete = resumed && manifest_.size != 0 && have == manifest_.size;
        if (!complete) {
            if (!fetcher_) return fail("no network");
            const Status fetched = fetcher_->download(zipUrl, part_, resumed, reports_.in(Phase::Downloading));
            if (!fetched) {
                if (reports_.cancelled()) return fail(kCancelled);
                if (!resumed) return fetched;
                deleteTree(part_);
                if (attempt == 1) continue;
                return fail(kChecksumMessage);
            }
        }
        if (!reports_.report(Phase::Verifying, 0, 0)) return fail(kCancelled);
        if (platform::sha256File(part_) == manifest_.sha256) return {};
        deleteTree(part_);
        if (!(resumed && attempt == 1)) break;
    }
    return fail(kChecksumMessage);
}

Status InstallRun::checkRoomToUnpack() {
    const std::uint64_t unpacked = addCapped(regularFileSize(part_), regularFileSize(part_));
    const std::uint64_t free = store_.freeSpace();
    if (free != 0 && free < addCapped(unpacked, kUnpackMargin))
        return fail("not enough room to unpack it: it needs about " + formatBytes(unpacked) + ", there's " +
                    formatBytes(free) + " free");
    if (!reports_.report(Phase::Unpacking, 0, 0)) return fail(kCancelled);
    return {};
}

Status InstallRun::unpack() {
    deleteTree(staging_);
    // The unpacker's message may name an entry of the archive: the site's bytes, shown printably.
    if (const Status unpacked = platform::unzipTo(part_, staging_); !unpacked)
        return failAndClean("couldn't unpack it: " + platform::printableText(unpacked.error()));

    // An archive that holds one top folder installs that folder's content.
    std::vector<fs::path> top;
    std::error_code ec;
    for (fs::directory_iterator walk(staging_, ec), end; !ec && walk != end; walk.increment(ec))
        top.push_back(walk->path());
    if (!ec && top.size() == 1 && fs::is_directory(fs::symlink_status(top.front(), ec)) && !ec) {
        deleteTree(inner_);
        if (!renameTo(top.front(), inner_)) return failAndClean("couldn't unpack it: can't move its folder");
        deleteTree(staging_);
        if (!renameTo(inner_, staging_)) return failAndClean("couldn't unpack it: can't move its folder");
    }

    const fs::path program = staging_ / utf8ToPath(exe_);
    if (!fs::is_regular_file(program, ec) || ec)
        return failAndClean("the download doesn't have the game's program in it (" + exe_ + ")");
    // Archives made on Windows carry no modes; the program must start whatever the zip said.
    fs::permissions(program, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return {};
}

Result<Receipt> InstallRun::record() {
    if (!reports_.report(Phase::Installing, 0, 0)) return failAndClean(kCancelled);
    Result<std::vector<ReceiptFile>> files = scanFiles(staging_, reports_.in(Phase::Installing));
    if (!files) return failAndClean(reports_.cancelled() ? std::string(kCancelled) : files.error());
    if (!writeMarker(staging_, id_)) return failAndClean("can't write in " + pathToUtf8(staging_));

    Receipt receipt{id_, manifest_.version, manifest_.sha256, exe_, target_, utcTimestamp(), std::move(files).value()};
    if (std::optional<std::string> problem = unrecordable(receipt)) return failAndClean(std::move(*problem));
    return receipt;
}

Status InstallRun::swapIn(const Receipt& receipt) {
    deleteTree(old_);
    const bool replacing = existsAsAnything(target_);
    if (replacing) {
        // The folder was checked before the download; what stands there now is checked again, so
        // a folder the launcher didn't make is never moved aside and deleted.
        if (!isLauncherFolder(target_, id_)) return failAndClean(foreignFolderMessage());
        if (platform::folderInUse(target_) || !renameTo(target_, old_)) return failAndClean(kStillRunning);
    }
    if (!renameTo(staging_, target_)) {
        if (replacing && existsAsAnything(old_)) renameTo(old_, target_);
        return failAndClean("couldn't move the new files into place");
    }
    // A failure here leaves the new files, the previous version in old and the download; recovery
    // at the next start settles them.
    if (Status written = writeReceipt(store_.receiptPath(id_), receipt); !written) return written;
    deleteTree(old_);
    deleteTree(part_);
    return {};
}

Status InstallRun::run() {
    if (Status checked = checkArguments(); !checked) return checked;
    if (Status settled = settleTarget(); !settled) return settled;
    if (Status room = checkRoomToDownload(); !room) return room;
    deleteDownloads(part_.parent_path(), id_ + "-", part_);
    if (Status downloaded = download(); !downloaded) return downloaded;
    if (Status room = checkRoomToUnpack(); !room) return room;
    if (Status unpacked = unpack(); !unpacked) return unpacked;
    Result<Receipt> receipt = record();
    if (!receipt) return receipt.failure();
    return swapIn(*receipt);
}

}  // namespace

Status Store::install(const GameEntry& entry, const Manifest& manifest, const StoreProgress& progress) const {
    return InstallRun(*this, fetcher_, entry, manifest, progress).run();
}

}  // namespace bw::launcher
