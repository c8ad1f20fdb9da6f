// The read-only source of named files that assets and content are read through: the launcher's
// built-in files, or a game's content folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Paths are relative with '/' between folders ("fonts/vt323_16.json"); a folder is named without a
// trailing '/'. Neither operation changes anything.
class IContentSource {
public:
    virtual ~IContentSource() = default;
    // The names of the files lying directly in the folder, relative to it, in the source's order.
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
    // The whole file, or nothing when there is no file with exactly that path.
    virtual std::optional<std::string> read(std::string_view path) const = 0;
};

}  // namespace bw
