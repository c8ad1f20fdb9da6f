// The rule that keeps names written in asset files inside their folder.
#include "render/asset_path.hpp"

namespace bw {

bool staysInFolder(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto end = std::min(name.find('/', start), name.size());
        const auto segment = name.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace bw
