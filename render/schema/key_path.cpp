// Building key paths for diagnostics.
#include "render/schema/key_path.hpp"

namespace bw {

// Each function copies the parent path into a new string and adds one step, so nested readers
// build a value's path level by level.
std::string joinKeyPath(std::string_view parent, std::string_view key) {
    std::string path;
    path.reserve(parent.size() + 1 + key.size());
    path.append(parent);
    // An empty parent is the root, so "a" stays "a", not ".a".
    if (!parent.empty()) path += '.';
    path.append(key);
    return path;
}

std::string indexKeyPath(std::string_view parent, std::uint64_t index) {
    std::string path(parent);
    // No dot precedes the bracket: "glyphs" and 3 give "glyphs[3]".
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

}  // namespace bw
