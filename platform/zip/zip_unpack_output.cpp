// The unpacker's entry writer: stored bytes are written from the archive's mapping, deflated data
// is inflated by stb_image's fixed-buffer inflate into a reused buffer or into the mapped file.
#include "platform/zip/zip_unpack_output.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "platform/zip/zip_unpack_archive.hpp"

namespace bw::platform::zip {

namespace {

namespace fs = std::filesystem;

// Entries up to this size are inflated in memory and written; larger ones are inflated straight
// into their file, so the memory an unpack takes never grows with the size of an entry.
constexpr std::uint32_t kInMemoryLimit = 4u << 20;
// Deflate can't expand by more than 1032 to 1 (a 258-byte match per two bits); a larger declared
// size is a lie, and is refused before anything is allocated or reserved for it.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// Stored bytes are written in pieces, each let go of once written.
constexpr std::uint64_t kStoredPiece = 64u << 20;
constexpr int kTemporaryAttempts = 100;

bool writeAll(int fd, const unsigned char* bytes, std::uint64_t count) {
    while (count > 0) {
        const ssize_t wrote = ::write(fd, bytes, static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30)));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += wrote;
        count -= static_cast<std::uint64_t>(wrote);
    }
    return true;
}

int openTarget(const fs::path& target, mode_t extraBits) {
    return ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666 | extraBits);
}

// stb_image's inflate, which fails rather than write past `size` bytes; true when it yields
// exactly `size` bytes. The input's readable tail goes with it.
bool inflateExactly(char* out, std::uint32_t size, const unsigned char* packed, std::uint32_t packedSize) {
    const int got = stbi_zlib_decode_noheader_buffer(out, static_cast<int>(size), reinterpret_cast<const char*>(packed),
                                                     static_cast<int>(packedSize + kReadableTail));
    return got >= 0 && static_cast<std::uint32_t>(got) == size;
}

}  // namespace

EntryWriter::EntryWriter(fs::path root) : root_(std::move(root)) {}

EntryWriter::~EntryWriter() = default;

void EntryWriter::makeFolderOf(const fs::path& target) {
    // Entries come grouped by folder, so the last folder made is remembered.
    const fs::path folder = target.parent_path();
    if (folder == lastFolder_) return;
    std::error_code ignored;  // a folder that can't be made fails the file's write instead
    fs::create_directories(folder, ignored);
    lastFolder_ = folder;
}

EntryOutcome EntryWriter::writeStored(const fs::path& target, const MappedArchive& zip, std::uint64_t offset,
                                      std::uint64_t count, mode_t extraBits) {
    makeFolderOf(target);
    const int fd = openTarget(target, extraBits);
    if (fd < 0) return EntryOutcome::CantWrite;
    bool written = true;
    for (std::uint64_t done = 0; written && done < count;) {
        const std::uint64_t piece = std::min(kStoredPiece, count - done);
        written = writeAll(fd, zip.at(offset + done), piece);
        zip.release(offset + done, piece);
        done += piece;
    }
    return ::close(fd) == 0 && written ? EntryOutcome::Written : EntryOutcome::CantWrite;
}

EntryOutcome EntryWriter::writeInflated(const fs::path& target, const unsigned char* packed, std::uint32_t packedSize,
                                        std::uint32_t size, mode_t extraBits) {
    if (size == 0) {
        makeFolderOf(target);
        const int fd = openTarget(target, extraBits);
        return fd >= 0 && ::close(fd) == 0 ? EntryOutcome::Written : EntryOutcome::CantWrite;
    }
    // The inflate call takes its sizes as int.
    if (packedSize > INT_MAX - kReadableTail || size > INT_MAX) return EntryOutcome::CantUnpack;
    if (size > std::uint64_t{packedSize} * kMaxInflateRatio + kMaxInflateRatio) return EntryOutcome::CantUnpack;
    return size <= kInMemoryLimit ? inflateInMemory(target, packed, packedSize, size, extraBits)
                                  : inflateIntoFile(target, packed, packedSize, size, extraBits);
}

EntryOutcome EntryWriter::inflateInMemory(const fs::path& target, const unsigned char* packed,
                                          std::uint32_t packedSize, std::uint32_t size, mode_t extraBits) {
    if (size > bufferSize_) {
        // Not value-initialised: a size that turns out to be a lie touches no more pages than it fills.
        buffer_.reset(new (std::nothrow) char[size]);
        bufferSize_ = buffer_ ? size : 0;
        if (!buffer_) return EntryOutcome::CantUnpack;
    }
    if (!inflateExactly(buffer_.get(), size, packed, packedSize)) return EntryOutcome::CantUnpack;
    makeFolderOf(target);
    const int fd = openTarget(target, extraBits);
    if (fd < 0) return EntryOutcome::CantWrite;
    const bool written = writeAll(fd, reinterpret_cast<const unsigned char*>(buffer_.get()), size);
    return ::close(fd) == 0 && written ? EntryOutcome::Written : EntryOutcome::CantWrite;
}

EntryOutcome EntryWriter::inflateIntoFile(const fs::path& target, const unsigned char* packed,
                                          std::uint32_t packedSize, std::uint32_t size, mode_t extraBits) {
    // A temporary file beside the others, named only once it holds the whole entry.
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryAttempts; ++attempt) {
        temporary = root_ / (".unpacking-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCount_++));
        fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666 | extraBits);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return EntryOutcome::CantWrite;
    const auto discard = [&](EntryOutcome outcome) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return outcome;
    };
    // The blocks are reserved first: a full disk is then this error, never a fault while writing
    // through the mapping.
    if (posix_fallocate(fd, 0, size) != 0) return discard(EntryOutcome::CantWrite);
    // Shared, so what is inflated is the file's page cache: pages the kernel writes back and can
    // drop, not memory of the process. Populated up front, which is far cheaper than taking one
    // fault per page while inflating.
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED) return discard(EntryOutcome::CantUnpack);
    const bool inflated = inflateExactly(static_cast<char*>(map), size, packed, packedSize);
    munmap(map, size);
    if (!inflated) return discard(EntryOutcome::CantUnpack);
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return EntryOutcome::CantWrite;
    }
    makeFolderOf(target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return EntryOutcome::CantWrite;
    }
    return EntryOutcome::Written;
}

}  // namespace bw::platform::zip
