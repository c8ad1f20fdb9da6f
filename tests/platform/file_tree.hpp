// Everything under a folder as a sorted set of relative paths (folders end in '/'), so a test can
// say exactly which files an operation leaves.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace bw::test {

inline std::set<std::string> fileTree(const std::filesystem::path& root) {
    std::set<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative = it->path().lexically_relative(root).string();
        if (it->is_directory() && !it->is_symlink()) relative += '/';
        found.insert(relative);
    }
    return found;
}

}  // namespace bw::test
