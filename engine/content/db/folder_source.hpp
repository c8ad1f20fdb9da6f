// A content source over a game's folder on disk. It never leaves that folder: names with "..", "."
// or empty parts and absolute names are refused, and a link is followed only while it stays inside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/content_source.hpp"

namespace bw {

// Holds the folder open from construction on, so a folder renamed meanwhile is still the one read.
// `list` names only regular files (links to them included), in byte order of their names, so
// loading reports in the same order on every machine. `read` never blocks on a FIFO or a device,
// and a file that exists but can't be read (no permission, not a regular file, an I/O error) comes
// back as empty bytes, so the JSON error names it, rather than as "no such file".
class FolderSource final : public IContentSource {
public:
    // A folder that can't be opened lists nothing and reads nothing (see isOpen()).
    explicit FolderSource(const std::string& folder);
    ~FolderSource() override;

    FolderSource(const FolderSource&) = delete;
    FolderSource& operator=(const FolderSource&) = delete;

    bool isOpen() const { return root_ >= 0; }

    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;
    // From the file system, without reading: 0 for what `read` answers as empty bytes.
    std::optional<std::uint64_t> size(std::string_view path) const override;

private:
    int root_ = -1;  // descriptor of the folder
};

namespace detail {
// Where the kernel can't resolve a name beneath a folder (no openat2), the name is opened part by
// part beneath `dir` with every link refused. The name must already be checked (no "..", no "/"
// first). Answers a descriptor, or -1 with errno set.
int openRefusingLinks(int dir, const std::string& name, int flags);
}  // namespace detail

}  // namespace bw
