// A content source over files held in memory: tests, generated games, content built in code.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/content_source.hpp"

namespace bw {

// Files in the order they were added; `list` answers in that order and `read` takes the first file
// of a path, so a test can list a name twice or in any order it likes.
class MemorySource final : public IContentSource {
public:
    MemorySource() = default;
    MemorySource(std::initializer_list<std::pair<std::string, std::string>> files);

    // Adds a file; paths are relative, with '/' between folders ("tiles/sand.json").
    void add(std::string path, std::string content);
    // Drops every file with exactly this path.
    void remove(std::string_view path);

    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;
    std::optional<std::uint64_t> size(std::string_view path) const override;

    const std::vector<std::pair<std::string, std::string>>& files() const { return files_; }

private:
    const std::string* contentOf(std::string_view path) const;  // the first file of the path, or null

    std::vector<std::pair<std::string, std::string>> files_;
    std::map<std::string, std::size_t, std::less<>> firstOf_;  // path -> index of its first file
};

}  // namespace bw
