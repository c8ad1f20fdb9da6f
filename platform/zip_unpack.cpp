// The zip unpacker: walks the central directory of a mapped archive and writes each entry, inflating
// deflated ones with stb_image's zlib decoder.
#include "platform/zip_unpack.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/path_text.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::uint64_t endRecordSize = 22;
constexpr std::uint64_t centralRecordSize = 46;
constexpr std::uint64_t localHeaderSize = 30;
// The end record sits before a comment of at most 65535 bytes, so it starts within this many
// positions of the last place it could be.
constexpr std::uint64_t endSearchPositions = 65537;

constexpr std::uint16_t methodStored = 0;
constexpr std::uint16_t methodDeflated = 8;
constexpr unsigned madeOnUnix = 3;
constexpr std::uint32_t unixTypeMask = 0170000;
constexpr std::uint32_t unixRegularFile = 0100000;
constexpr mode_t executeBits = 0111;

// stb_image 2.27 refuses a valid stream whose last code ends within two bytes of the input's end,
// so the compressed bytes get zeros behind them; the decoder stops at the final block and never
// reads them as data.
constexpr std::size_t inflatePadding = 4;
// Deflate can't expand by more than 1032 to 1 (a 258-byte match per two bits); a larger declared
// size is a lie, and is refused before anything is allocated for it.
constexpr std::uint64_t maxInflateRatio = 1032;

std::uint16_t read16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The archive, mapped read-only: entries are read where they lie instead of copying the whole
// archive into memory, which may be larger than the memory there is.
class MappedArchive {
public:
    MappedArchive() = default;
    MappedArchive(const MappedArchive&) = delete;
    MappedArchive& operator=(const MappedArchive&) = delete;
    ~MappedArchive() {
        if (bytes_) munmap(const_cast<unsigned char*>(bytes_), size_);
        if (fd_ >= 0) close(fd_);
    }

    // False when the archive can't be opened and read.
    bool open(const fs::path& path) {
        // Non-blocking, so a named pipe is refused below instead of waiting here for a writer.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) return false;
        struct stat info {};
        if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
        size_ = static_cast<std::uint64_t>(info.st_size);
        if (size_ < endRecordSize) return true;
        void* map = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
        if (map == MAP_FAILED) return false;
        bytes_ = static_cast<const unsigned char*>(map);
        return true;
    }

    std::uint64_t size() const { return size_; }
    const unsigned char* at(std::uint64_t offset) const { return bytes_ + offset; }
    // Whether [offset, offset + count) lies inside the archive; never overflows.
    bool holds(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }

private:
    int fd_ = -1;
    const unsigned char* bytes_ = nullptr;
    std::uint64_t size_ = 0;
};

// The offset of the end record nearest the archive's end, if any.
std::optional<std::uint64_t> findEndRecord(const MappedArchive& zip) {
    std::uint64_t position = zip.size() - endRecordSize;
    std::uint64_t last = position >= endSearchPositions - 1 ? position - (endSearchPositions - 1) : 0;
    for (;; --position) {
        if (read32(zip.at(position)) == endSignature) return position;
        if (position == last) return std::nullopt;
    }
}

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
    if ((madeBy >> 8) != madeOnUnix) return 0;
    std::uint32_t mode = externalAttributes >> 16;
    std::uint32_t type = mode & unixTypeMask;
    if (type != 0 && type != unixRegularFile) return 0;
    return static_cast<mode_t>(mode) & executeBits;
}

bool writeAll(int fd, const char* bytes, std::uint64_t count) {
    while (count > 0) {
        ssize_t wrote = write(fd, bytes, static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30)));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += wrote;
        count -= static_cast<std::uint64_t>(wrote);
    }
    return true;
}

// Writes one file's content; false when it can't be opened or written.
bool writeFile(const fs::path& target, const char* bytes, std::uint64_t count, mode_t extraBits) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666 | extraBits);
    if (fd < 0) return false;
    bool written = writeAll(fd, bytes, count);
    return close(fd) == 0 && written;
}

// Inflates raw deflate data into a buffer of exactly `size` bytes; none when it fails, yields
// another size, or can't be held.
std::unique_ptr<char[]> inflateEntry(const unsigned char* packed, std::uint32_t packedSize, std::uint32_t size) {
    if (packedSize > INT_MAX - inflatePadding || size > INT_MAX) return nullptr;
    if (size > std::uint64_t{packedSize} * maxInflateRatio + maxInflateRatio) return nullptr;
    std::unique_ptr<char[]> input(new (std::nothrow) char[packedSize + inflatePadding]);
    // Not value-initialised: a size that turns out to be a lie touches no more pages than it fills.
    std::unique_ptr<char[]> output(new (std::nothrow) char[size]);
    if (!input || !output) return nullptr;
    std::memcpy(input.get(), packed, packedSize);
    std::memset(input.get() + packedSize, 0, inflatePadding);
    int got = stbi_zlib_decode_noheader_buffer(output.get(), static_cast<int>(size), input.get(),
                                               static_cast<int>(packedSize + inflatePadding));
    if (got < 0 || static_cast<std::uint32_t>(got) != size) return nullptr;
    return output;
}

// Makes a file's folder; remembers the last one, since entries come grouped by folder.
class FolderMaker {
public:
    void make(const fs::path& folder) {
        if (folder == last_) return;
        std::error_code ignored;  // a folder that can't be made fails the file's write instead
        fs::create_directories(folder, ignored);
        last_ = folder;
    }

private:
    fs::path last_;
};

}  // namespace

Status unzipTo(const fs::path& archive, const fs::path& folder) {
    MappedArchive zip;
    if (!zip.open(archive)) return fail("can't open " + pathToUtf8(archive));
    if (zip.size() < endRecordSize) return fail("not a zip");
    std::optional<std::uint64_t> end = findEndRecord(zip);
    if (!end) return fail("not a zip");
    std::uint16_t entryCount = read16(zip.at(*end + 10));
    std::uint64_t position = read32(zip.at(*end + 16));

    std::error_code ignored;
    fs::create_directories(folder, ignored);
    FolderMaker folders;

    for (std::uint16_t index = 0; index < entryCount; ++index) {
        if (!zip.holds(position, centralRecordSize) || read32(zip.at(position)) != centralSignature) {
            return fail("the zip's directory is broken");
        }
        const unsigned char* record = zip.at(position);
        std::uint16_t madeBy = read16(record + 4);
        std::uint16_t method = read16(record + 10);
        std::uint32_t packedSize = read32(record + 20);
        std::uint32_t size = read32(record + 24);
        std::uint16_t nameLength = read16(record + 28);
        std::uint16_t extraLength = read16(record + 30);
        std::uint16_t commentLength = read16(record + 32);
        std::uint32_t attributes = read32(record + 38);
        std::uint32_t localOffset = read32(record + 42);
        if (!zip.holds(position + centralRecordSize, nameLength)) return fail("the zip's directory is broken");
        std::string name(reinterpret_cast<const char*>(record + centralRecordSize), nameLength);
        position += centralRecordSize + nameLength + extraLength + commentLength;

        std::optional<fs::path> relative = entryPath(name);
        if (!relative) return fail("a name in the zip points outside it: " + name);
        fs::path target = folder / *relative;
        char lastByte = name.back();
        if (lastByte == '/' || lastByte == '\\') {
            fs::create_directories(target, ignored);
            continue;
        }

        if (!zip.holds(localOffset, localHeaderSize) || read32(zip.at(localOffset)) != localSignature) {
            return fail("the zip is broken at " + name);
        }
        const unsigned char* local = zip.at(localOffset);
        std::uint64_t dataStart = std::uint64_t{localOffset} + localHeaderSize + read16(local + 26) + read16(local + 28);
        if (!zip.holds(dataStart, packedSize)) return fail("the zip is cut short at " + name);

        const char* content = reinterpret_cast<const char*>(zip.at(dataStart));
        std::uint64_t contentSize = packedSize;
        std::unique_ptr<char[]> inflated;
        if (method == methodDeflated) {
            contentSize = size;
            if (size > 0) {
                inflated = inflateEntry(zip.at(dataStart), packedSize, size);
                if (!inflated) return fail("couldn't unpack " + name);
                content = inflated.get();
            }
        } else if (method != methodStored) {
            return fail("the zip packs " + name + " a way this can't read");
        }

        folders.make(target.parent_path());
        if (!writeFile(target, content, contentSize, executeBitsOf(madeBy, attributes))) {
            return fail("can't write " + pathToUtf8(target));
        }
    }
    return {};
}

}  // namespace bw::platform
