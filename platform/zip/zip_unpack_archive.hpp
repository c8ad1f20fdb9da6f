// A zip archive as the unpacker reads it: mapped read-only, with its little-endian fields, its
// directory read up front, and a check that no two entries (nor an entry and the directory) claim
// the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/mapped_file_faults.hpp"

namespace bw::platform::zip {

inline constexpr std::uint32_t kEndSignature = 0x06054b50;
inline constexpr std::uint32_t kCentralSignature = 0x02014b50;
inline constexpr std::uint32_t kLocalSignature = 0x04034b50;
inline constexpr std::uint64_t kEndRecordSize = 22;
inline constexpr std::uint64_t kCentralRecordSize = 46;
inline constexpr std::uint64_t kLocalHeaderSize = 30;

// Bytes that can always be read past the archive's last byte (they read as zeros): stb_image's
// inflate refuses a valid stream whose last code ends within two bytes of its input's end, so
// every stream is handed over with this many bytes after it.
inline constexpr std::uint64_t kReadableTail = 4;

std::uint16_t read16(const unsigned char* at);
std::uint32_t read32(const unsigned char* at);

// The archive, mapped read-only: entries are read where they lie instead of copying the archive
// into memory, which may be larger than the memory there is. Its pages are the file's page cache,
// which the kernel can drop at any time; `release` drops them from this process at once. Another
// program may cut the file shorter while it is read: what lies past the new end then reads as
// zeros on the thread that opened it, and `intactUpTo` tells.
class MappedArchive {
public:
    MappedArchive() = default;
    MappedArchive(const MappedArchive&) = delete;
    MappedArchive& operator=(const MappedArchive&) = delete;
    ~MappedArchive();

    // False when the archive can't be opened, isn't a regular file or can't be mapped.
    bool open(const std::filesystem::path& path);

    std::uint64_t size() const { return size_; }
    const unsigned char* at(std::uint64_t offset) const { return bytes_ + offset; }
    // Whether [offset, offset + count) lies inside the archive; never overflows.
    bool holds(std::uint64_t offset, std::uint64_t count) const { return offset <= size_ && count <= size_ - offset; }
    // Lets go of the pages of [offset, offset + count) that this process has read; reading them
    // again is still allowed.
    void release(std::uint64_t offset, std::uint64_t count) const;
    // Whether the first `end` bytes still read as they did at the start: none of their pages was
    // found gone, and the file is still that long.
    bool intactUpTo(std::uint64_t end) const;

private:
    MappedRangeWatch watch_;
    bool watched_ = false;
    int fd_ = -1;
    const unsigned char* bytes_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t mappedLength_ = 0;
};

// One record of the central directory, as far as the unpacker uses it.
struct CentralRecord {
    std::uint16_t madeBy = 0;
    std::uint16_t method = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t attributes = 0;
    std::uint32_t localOffset = 0;
    std::uint64_t nameOffset = 0;
    std::uint16_t nameLength = 0;
    std::uint64_t next = 0;  // where the next record starts
};

// An entry as the directory and its local header give it.
struct DirectoryEntry {
    CentralRecord record;
    std::uint64_t nameAt = 0;  // where its name starts in Directory::names
    bool folder = false;
    std::optional<std::uint64_t> dataStart;  // none for a folder, or when the local header is broken
};

// The directory's records in order, up to the first broken one: read before anything is unpacked,
// so an archive cut short meanwhile can't take the names away. The names lie end to end in one
// text, which costs tens of thousands of entries one allocation rather than one each.
struct Directory {
    std::vector<DirectoryEntry> entries;
    std::string names;
    bool complete = true;  // false: a record after the last entry doesn't fit, or lacks its signature

    // The raw bytes of the entry's name.
    std::string_view name(const DirectoryEntry& entry) const {
        return std::string_view(names).substr(entry.nameAt, entry.record.nameLength);
    }
};

// The offset of the end record nearest the archive's end, if any (the archive holds at least
// kEndRecordSize bytes).
std::optional<std::uint64_t> findEndRecord(const MappedArchive& zip);

// The `entryCount` records from `position` on.
Directory readDirectory(const MappedArchive& zip, std::uint16_t entryCount, std::uint64_t position);

// Whether two entries that hold data, or such an entry and the directory (from `directoryStart`
// to the end of its last record read), share bytes: such an archive unpacks one compressed stream
// under many names, far more than it holds. Entries the walk will refuse anyway (with a broken
// header or data outside the archive) are left out.
bool entriesOverlap(const MappedArchive& zip, const Directory& directory, std::uint64_t directoryStart);

}  // namespace bw::platform::zip
