// The table of files built into the executable, generated from the assets folder at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bw {

struct EmbeddedFile {
    const char* name;            // path relative to the assets folder, '/' between folders
    const unsigned char* data;   // the file's bytes (not NUL-terminated)
    std::uint64_t size;
};

extern const EmbeddedFile embeddedFileTable[];
extern const std::size_t embeddedFileCount;

inline std::span<const EmbeddedFile> embeddedFiles() { return {embeddedFileTable, embeddedFileCount}; }

}  // namespace bw
