// Where the store keeps what: receipt and download paths, the installed-receipt lookup, the marker
// check, free space, the manifest fetch and the phase names.
#include "launcher/store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "launcher/file_scan.hpp"
#include "launcher/rules.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;

namespace {

// Longer than any valid id and its line feed, so a longer first line can't match by truncation.
constexpr std::size_t kMarkerReadLimit = 64;

// The first line of the marker file; the empty text unless it is a regular file that can be read.
// The file is opened without following a link and without blocking (a pipe of that name must not
// hang the store), and only its first bytes are read.
std::string markerLine(const fs::path& marker) {
    const int fd = ::open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::array<char, kMarkerReadLimit> buffer{};
        std::size_t filled = 0;
        while (filled < buffer.size()) {
            const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.assign(buffer.data(), filled);
    }
    ::close(fd);
    return bytes.substr(0, bytes.find('\n'));
}

}  // namespace

std::string_view phaseName(std::int32_t phase) {
    static constexpr std::string_view kNames[] = {"CHECKING",  "DOWNLOADING", "VERIFYING",
                                                  "UNPACKING", "INSTALLING",  "REMOVING"};
    if (phase < 0 || phase >= static_cast<std::int32_t>(std::size(kNames))) return {};
    return kNames[phase];
}

bool isLauncherFolder(const fs::path& folder, std::string_view id) {
    if (!isValidGameId(id)) return false;
    if (!platform::isAbsoluteFolder(folder)) return false;
    if (folder.parent_path().empty() || platform::isDirectlyUnderRoot(folder)) return false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || ec) return false;
    return markerLine(folder / kMarkerFileName) == id;
}

Store::Store(fs::path dataFolder, fs::path gamesRoot, Fetcher* fetcher)
    : dataFolder_(std::move(dataFolder)), gamesRoot_(std::move(gamesRoot)), fetcher_(fetcher),
      freeSpaceProbe_(platform::freeSpace) {}

fs::path Store::receiptPath(std::string_view id) const {
    return dataFolder_ / "receipts" / (std::string(id) + ".json");
}

fs::path Store::downloadPath(std::string_view id, std::string_view version) const {
    return dataFolder_ / "downloads" / (std::string(id) + "-" + std::string(version) + ".zip.part");
}

std::optional<Receipt> Store::installedReceipt(std::string_view id) const {
    if (!isValidGameId(id)) return std::nullopt;
    Result<Receipt> receipt = readReceipt(receiptPath(id));
    if (!receipt || receipt->id != id) return std::nullopt;
    return std::move(receipt).value();
}

std::uint64_t Store::freeSpace() const {
    if (gamesRoot_.empty() || !freeSpaceProbe_) return 0;
    return freeSpaceProbe_(gamesRoot_);
}

Result<Manifest> Store::fetchManifest(const GameEntry& entry) const {
    if (entry.manifest.empty()) return fail("not offered for this system yet");
    if (!fetcher_) return fail("no network");
    Result<std::string> body = fetcher_->get(entry.manifest);
    if (!body) return body.failure();
    return parseManifest(*body);
}

}  // namespace bw::launcher
