// Writing the unpacker's entries to disk with memory that doesn't grow with an entry's size: small
// entries are inflated into one reused buffer, large ones straight into the mapped file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace bw::platform::zip {

class MappedArchive;

enum class EntryOutcome { Written, CantUnpack, CantWrite };

class EntryWriter {
public:
    // Temporary files of large entries are made in `root`, the folder being unpacked into.
    explicit EntryWriter(std::filesystem::path root);
    ~EntryWriter();
    EntryWriter(const EntryWriter&) = delete;
    EntryWriter& operator=(const EntryWriter&) = delete;

    // Writes `count` bytes of the archive from `offset` on as the file `target`, making its folder
    // first, and lets go of the archive's pages as they are written.
    EntryOutcome writeStored(const std::filesystem::path& target, const MappedArchive& zip, std::uint64_t offset,
                             std::uint64_t count, mode_t extraBits);

    // Inflates raw deflate data (with kReadableTail readable bytes after it) into the file
    // `target`. The data is inflated before `target` or its folder is touched, so data that
    // doesn't inflate to exactly `size` bytes leaves nothing behind.
    EntryOutcome writeInflated(const std::filesystem::path& target, const unsigned char* packed,
                               std::uint32_t packedSize, std::uint32_t size, mode_t extraBits);

private:
    EntryOutcome inflateInMemory(const std::filesystem::path& target, const unsigned char* packed,
                                 std::uint32_t packedSize, std::uint32_t size, mode_t extraBits);
    EntryOutcome inflateIntoFile(const std::filesystem::path& target, const unsigned char* packed,
                                 std::uint32_t packedSize, std::uint32_t size, mode_t extraBits);
    void makeFolderOf(const std::filesystem::path& target);

    std::filesystem::path root_;
    std::filesystem::path lastFolder_;
    std::unique_ptr<char[]> buffer_;
    std::uint32_t bufferSize_ = 0;
    unsigned temporaryCount_ = 0;
};

}  // namespace bw::platform::zip
