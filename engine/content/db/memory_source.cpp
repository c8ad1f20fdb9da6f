// Files in memory, listed and read by exact path.
#include "engine/content/db/memory_source.hpp"

#include <algorithm>

namespace bw {

// Keeps files in a vector in the order added, with a map from each path to the index of its first
// file. contentOf looks a path up in that map, and read and size both answer from it; list walks
// the vector instead. Whatever changes the vector must keep the map in step.
MemorySource::MemorySource(std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& [path, content] : files) add(path, content);
}

void MemorySource::add(std::string path, std::string content) {
    // Runs before the push and the move: size() is still the index the new file will get, and
    // try_emplace leaves a repeated path on its first file.
    firstOf_.try_emplace(path, files_.size());
    files_.emplace_back(std::move(path), std::move(content));
}

void MemorySource::remove(std::string_view path) {
    std::erase_if(files_, [path](const auto& file) { return file.first == path; });
    // Erasing shifts later files down, so the old indexes are void and the map is rebuilt.
    firstOf_.clear();
    for (std::size_t i = 0; i < files_.size(); ++i) firstOf_.try_emplace(files_[i].first, i);
}

std::vector<std::string> MemorySource::list(std::string_view folder) const {
    std::vector<std::string> names;
    for (const auto& [path, content] : files_) {
        std::string_view rest = path;
        if (!folder.empty()) {
            // The size test keeps the index in range; the '/' test keeps "tiles" from matching
            // "tilesets/a.json".
            if (rest.size() <= folder.size() || !rest.starts_with(folder) || rest[folder.size()] != '/') continue;
            rest.remove_prefix(folder.size() + 1);
        }
        if (rest.find('/') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;
}

const std::string* MemorySource::contentOf(std::string_view path) const {
    const auto it = firstOf_.find(path);
    return it == firstOf_.end() ? nullptr : &files_[it->second].second;
}

std::optional<std::string> MemorySource::read(std::string_view path) const {
    const std::string* content = contentOf(path);
    return content ? std::optional<std::string>(*content) : std::nullopt;
}

std::optional<std::uint64_t> MemorySource::size(std::string_view path) const {
    const std::string* content = contentOf(path);
    return content ? std::optional<std::uint64_t>(content->size()) : std::nullopt;
}

}  // namespace bw
