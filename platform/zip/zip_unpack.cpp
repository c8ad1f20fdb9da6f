// The zip unpacker: reads the central directory of a mapped archive and writes each entry, inflating
// deflated ones with stb_image's zlib decoder.
#include "platform/zip/zip_unpack.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/message_text.hpp"
#include "platform/path_text.hpp"
#include "platform/zip/zip_unpack_archive.hpp"
#include "platform/zip/zip_unpack_output.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;
using namespace zip;

constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr unsigned kMadeOnUnix = 3;
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixRegularFile = 0100000;
constexpr mode_t kExecuteBits = 0111;
// Entries smaller than this leave the archive's pages to the kernel; a call per small file would
// cost more than it frees.
constexpr std::uint64_t kReleaseFrom = 1u << 20;

// The entry's path inside the target folder, or none when the name is refused. A '\' counts as a
// separator, as archivers on other systems write it, so "\x" is as absolute as "/x".
std::optional<fs::path> entryPath(std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    fs::path normal = utf8ToPath(text).lexically_normal();
    if (normal.has_root_name() || normal.has_root_directory() || normal.is_absolute()) return std::nullopt;
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    return normal;
}

// The execute bits an entry made on Unix carries; never setuid, setgid or sticky, and only for
// regular files (a link or device entry is written as a plain file without them).
mode_t executeBitsOf(std::uint16_t madeBy, std::uint32_t externalAttributes) {
    if ((madeBy >> 8) != kMadeOnUnix) return 0;
    std::uint32_t mode = externalAttributes >> 16;
    std::uint32_t type = mode & kUnixTypeMask;
    if (type != 0 && type != kUnixRegularFile) return 0;
    return static_cast<mode_t>(mode) & kExecuteBits;
}

std::function<void(std::string_view)>& beforeEntryData() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

}  // namespace

void setBeforeEntryDataHook(std::function<void(std::string_view name)> hook) { beforeEntryData() = std::move(hook); }

Status unzipTo(const fs::path& archive, const fs::path& folder) {
    MappedArchive zip;
    if (!zip.open(archive)) return fail("can't open " + pathToUtf8(archive));
    if (zip.size() < kEndRecordSize) return fail("not a zip");
    std::optional<std::uint64_t> end = findEndRecord(zip);
    if (!end) return fail("not a zip");
    const std::uint16_t entryCount = read16(zip.at(*end + 10));
    const std::uint64_t position = read32(zip.at(*end + 16));
    const Directory directory = readDirectory(zip, entryCount, position);
    // Refused before anything is written: unpacking such an archive could fill the disk from a
    // few kilobytes.
    if (entriesOverlap(zip, directory, position)) return fail("the zip's directory is broken");

    std::error_code ignored;
    fs::create_directories(folder, ignored);
    EntryWriter writer(folder);

    for (const DirectoryEntry& entry : directory.entries) {
        const CentralRecord& record = entry.record;
        const std::string_view name = directory.name(entry);
        std::optional<fs::path> relative = entryPath(name);
        if (!relative) return fail("a name in the zip points outside it: " + quotedName(name));
        const fs::path target = folder / *relative;
        if (entry.folder) {
            fs::create_directories(target, ignored);
            continue;
        }

        if (!entry.dataStart) return fail("the zip is broken at " + quotedName(name));
        const std::uint64_t start = *entry.dataStart;
        if (!zip.holds(start, record.packedSize)) return fail("the zip is cut short at " + quotedName(name));
        if (beforeEntryData()) beforeEntryData()(name);

        const mode_t bits = executeBitsOf(record.madeBy, record.attributes);
        EntryOutcome outcome = EntryOutcome::Written;
        if (record.method == kMethodStored) {
            outcome = writer.writeStored(target, zip, start, record.packedSize, bits);
        } else if (record.method == kMethodDeflated) {
            outcome = writer.writeInflated(target, zip.at(start), record.packedSize, record.size, bits);
            if (record.packedSize >= kReleaseFrom) zip.release(start, record.packedSize);
        } else {
            return fail("the zip packs " + quotedName(name) + " a way this can't read");
        }
        // Data that went while it was read (another program cut the archive shorter) may have read
        // as zeros, or failed to write or to inflate: whatever the outcome, the entry isn't there.
        if (!zip.intactUpTo(start + record.packedSize)) return fail("couldn't unpack " + quotedName(name));
        if (outcome == EntryOutcome::CantUnpack) return fail("couldn't unpack " + quotedName(name));
        if (outcome == EntryOutcome::CantWrite) return fail("can't write " + quotedName(pathToUtf8(target)));
    }
    if (!directory.complete) return fail("the zip's directory is broken");
    return {};
}

}  // namespace bw::platform
