// Scanning /proc for processes that run from or work in a folder.
#include "platform/game_in_use.hpp"

#include <string>
#include <string_view>

namespace bw::platform {

namespace fs = std::filesystem;

namespace {

bool isInside(std::string_view path, std::string_view folder) {
    if (path.size() < folder.size() || path.substr(0, folder.size()) != folder) return false;
    // A program whose file was deleted reads as "<path> (deleted)"; the prefix still places it.
    return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

bool isProcessId(const std::string& name) {
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool folderInUse(const fs::path& folder) {
    // The links in /proc hold resolved paths, so compare with the folder's resolved form.
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(folder, ec);
    if (ec || resolved.empty()) resolved = folder.lexically_normal();
    std::string wanted = resolved.native();
    while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();

    fs::directory_iterator walk(fs::path("/proc"), ec);
    if (ec) return false;
    for (const fs::directory_iterator end; walk != end; walk.increment(ec)) {
        if (ec) break;
        const std::string name = walk->path().filename().native();
        if (!isProcessId(name)) continue;
        for (const char* link : {"exe", "cwd"}) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(walk->path() / link, linkError);
            if (!linkError && isInside(target.native(), wanted)) return true;
        }
    }
    return false;
}

}  // namespace bw::platform
