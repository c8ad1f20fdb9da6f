// The read-only source of named files that assets and content are read through: the launcher's
// built-in files, or a game's content folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Paths are relative with '/' between folders ("fonts/vt323_16.json"); a folder is named without a
// trailing '/'. No operation changes anything.
class IContentSource {
public:
    virtual ~IContentSource() = default;
    // The names of the files lying directly in the folder, relative to it, in the source's order.
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
    // The whole file, or nothing when there is no file with exactly that path.
    virtual std::optional<std::string> read(std::string_view path) const = 0;
    // How many bytes `read` would answer, when the source can tell without reading the file (a
    // folder on disk, files in memory), so a reader turns away a file too large for it unread.
    // Nothing when it can't tell (the default) or there is no such file.
    virtual std::optional<std::uint64_t> size(std::string_view) const { return std::nullopt; }
};

}  // namespace bw
