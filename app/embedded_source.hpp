// The files built into the launcher, served through the content-source interface so the font and
// atlas loaders read them exactly as they would read a folder.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/embedded_files.hpp"
#include "schema/content_source.hpp"

namespace bw::launcher {

// Stateless: every instance answers the same, from any thread. The table order is kept: list()
// answers in it and read() takes the first entry of a name.
class EmbeddedSource final : public IContentSource {
public:
    EmbeddedSource() = default;
    // Serves another table (tests); the table must outlive the source.
    explicit EmbeddedSource(std::span<const EmbeddedFile> table) : table_(table) {}

    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;

private:
    std::span<const EmbeddedFile> table_ = embeddedFiles();
};

// The licence texts of what is built in, as (file name, text) in table order: written beside the
// installed launcher and shown by the settings screen.
std::vector<std::pair<std::string, std::string>> builtInLicences(const IContentSource& files = EmbeddedSource{});

}  // namespace bw::launcher
