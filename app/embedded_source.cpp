// Lookups in the table of built-in files: linear scans, exact byte-wise names, no normalisation.
#include "app/embedded_source.hpp"

namespace bw::launcher {

std::vector<std::string> EmbeddedSource::list(std::string_view folder) const {
    // The slash keeps a folder from matching a longer name: "a" finds "a/x" but not "ab/x".
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> names;
    for (const auto& file : table_) {
        const std::string_view name = file.name;
        if (!name.starts_with(prefix)) continue;
        const auto rest = name.substr(prefix.size());
        // Direct children only, without the folder: for "a", "a/x" gives "x" and "a/b/x" is
        // skipped.
        if (rest.find('/') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;
}

// Copies by the stored size, so zero bytes survive; an empty file gives an empty string, a missing
// one nullopt.
std::optional<std::string> EmbeddedSource::read(std::string_view path) const {
    for (const auto& file : table_)
        if (std::string_view(file.name) == path)
            return std::string(reinterpret_cast<const char*>(file.data), static_cast<std::size_t>(file.size));
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> builtInLicences(const IContentSource& files) {
    std::vector<std::pair<std::string, std::string>> licences;
    // The names come back bare, so the folder is put in front again; each is moved out only after
    // its read.
    for (auto& name : files.list("licenses"))
        if (auto text = files.read("licenses/" + name)) licences.emplace_back(std::move(name), std::move(*text));
    return licences;
}

}  // namespace bw::launcher
