// Mapping a zip archive, reading its directory, and finding entries that share bytes.
#include "platform/zip/zip_unpack_archive.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace bw::platform::zip {

namespace {

// The end record sits before a comment of at most 65535 bytes, so it starts within this many
// positions of the last place it could be.
constexpr std::uint64_t kEndSearchPositions = 65537;

std::uint64_t pageSize() { return static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)); }
std::uint64_t roundUp(std::uint64_t value, std::uint64_t page) { return (value + page - 1) / page * page; }

std::optional<CentralRecord> readCentralRecord(const MappedArchive& zip, std::uint64_t position) {
    if (!zip.holds(position, kCentralRecordSize) || read32(zip.at(position)) != kCentralSignature) return std::nullopt;
    const unsigned char* bytes = zip.at(position);
    CentralRecord record;
    record.madeBy = read16(bytes + 4);
    record.method = read16(bytes + 10);
    record.packedSize = read32(bytes + 20);
    record.size = read32(bytes + 24);
    record.nameLength = read16(bytes + 28);
    const std::uint16_t extraLength = read16(bytes + 30);
    const std::uint16_t commentLength = read16(bytes + 32);
    record.attributes = read32(bytes + 38);
    record.localOffset = read32(bytes + 42);
    record.nameOffset = position + kCentralRecordSize;
    if (!zip.holds(record.nameOffset, record.nameLength)) return std::nullopt;
    record.next = record.nameOffset + record.nameLength + extraLength + commentLength;
    return record;
}

std::optional<std::uint64_t> dataStart(const MappedArchive& zip, const CentralRecord& record) {
    if (!zip.holds(record.localOffset, kLocalHeaderSize) || read32(zip.at(record.localOffset)) != kLocalSignature)
        return std::nullopt;
    const unsigned char* local = zip.at(record.localOffset);
    return std::uint64_t{record.localOffset} + kLocalHeaderSize + read16(local + 26) + read16(local + 28);
}

bool isFolderName(std::string_view name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

}  // namespace

std::uint16_t read16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

MappedArchive::~MappedArchive() {
    if (watched_) unwatchMappedRange(watch_);
    if (bytes_) munmap(const_cast<unsigned char*>(bytes_), mappedLength_);
    if (fd_ >= 0) close(fd_);
}

bool MappedArchive::open(const std::filesystem::path& path) {
    // Non-blocking, so a named pipe is refused below instead of waiting here for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return false;
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size_ = static_cast<std::uint64_t>(info.st_size);
    if (size_ < kEndRecordSize) return true;
    // Address space for the file and a readable tail: the file is mapped over the front of a
    // zero-filled anonymous mapping, so the bytes after its end read as zeros instead of faulting.
    // The tail is never written, so it takes no memory.
    mappedLength_ = roundUp(size_ + kReadableTail, pageSize());
    void* space = mmap(nullptr, mappedLength_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (space == MAP_FAILED) return false;
    bytes_ = static_cast<const unsigned char*>(space);
    void* file = mmap(space, size_, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd_, 0);
    if (file == MAP_FAILED) return false;
    watch_.begin = bytes_;
    watch_.end = bytes_ + mappedLength_;
    watchMappedRange(watch_);
    watched_ = true;
    return true;
}

bool MappedArchive::intactUpTo(std::uint64_t end) const {
    if (watch_.zeroedFrom.load(std::memory_order_relaxed) < end) return false;
    struct stat info {};
    return fstat(fd_, &info) == 0 && static_cast<std::uint64_t>(info.st_size) >= end;
}

void MappedArchive::release(std::uint64_t offset, std::uint64_t count) const {
    const std::uint64_t page = pageSize();
    const std::uint64_t first = offset / page * page;
    const std::uint64_t end = std::min(roundUp(offset + count, page), mappedLength_);
    if (end > first) madvise(const_cast<unsigned char*>(bytes_) + first, end - first, MADV_DONTNEED);
}

std::optional<std::uint64_t> findEndRecord(const MappedArchive& zip) {
    std::uint64_t position = zip.size() - kEndRecordSize;
    const std::uint64_t last = position >= kEndSearchPositions - 1 ? position - (kEndSearchPositions - 1) : 0;
    for (;; --position) {
        if (read32(zip.at(position)) == kEndSignature) return position;
        if (position == last) return std::nullopt;
    }
}

Directory readDirectory(const MappedArchive& zip, std::uint16_t entryCount, std::uint64_t position) {
    Directory directory;
    // Every record takes at least its fixed bytes, so a count the archive can't hold reserves nothing
    // beyond what it can.
    if (position < zip.size())
        directory.entries.reserve(std::min<std::uint64_t>(entryCount, (zip.size() - position) / kCentralRecordSize));
    for (std::uint16_t index = 0; index < entryCount; ++index) {
        const std::optional<CentralRecord> record = readCentralRecord(zip, position);
        if (!record) {
            directory.complete = false;
            break;
        }
        position = record->next;
        DirectoryEntry& entry = directory.entries.emplace_back();
        entry.record = *record;
        entry.nameAt = directory.names.size();
        directory.names.append(reinterpret_cast<const char*>(zip.at(record->nameOffset)), record->nameLength);
        entry.folder = isFolderName(directory.name(entry));
        if (!entry.folder) entry.dataStart = dataStart(zip, *record);
    }
    return directory;
}

bool entriesOverlap(const MappedArchive& zip, const Directory& directory, std::uint64_t directoryStart) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;  // [start, end) of each part
    for (const DirectoryEntry& entry : directory.entries) {
        if (entry.folder) continue;  // a folder's data is never read
        if (!entry.dataStart || !zip.holds(*entry.dataStart, entry.record.packedSize)) continue;
        spans.emplace_back(entry.record.localOffset, *entry.dataStart + entry.record.packedSize);
    }
    if (!directory.entries.empty()) spans.emplace_back(directoryStart, directory.entries.back().record.next);
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) return true;
    return false;
}

}  // namespace bw::platform::zip
