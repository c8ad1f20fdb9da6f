// Where an asset file names another file (a font's image, an atlas's pages): always inside the
// asset's own folder of its content source.
#pragma once

#include <string>
#include <string_view>

namespace bw {

// Whether a name written in an asset file stays inside its folder: relative, no "." or ".."
// segment, no backslash and no NUL. An empty name passes (it then names the folder itself, which
// no source holds as a file).
bool staysInFolder(std::string_view name);

// folder + "/" + name, the path the loaders read.
inline std::string assetPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

}  // namespace bw
