// Folders and web pages through xdg-open, started without a shell and without leaving a zombie:
// xdg-open may wait for the browser it starts, so nobody waits for it.
#include "platform/open_external.hpp"

#include <string>

#include "platform/path_text.hpp"
#include "platform/process_spawn.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

int xdgOpen(std::string target) { return spawnDetached({"xdg-open", {std::move(target)}, {}, true}); }

}  // namespace

void openFolder(const fs::path& folder) {
    // An absolute path begins with '/', so a folder named like an option can't become one.
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    if (ec || absolute.empty()) return;
    xdgOpen(pathToUtf8(absolute));
}

bool openUrl(std::string_view url) {
    // The prefix test also keeps an argument that begins with '-' from reaching xdg-open.
    if (url.substr(0, 8) != "https://") return false;
    return xdgOpen(std::string(url)) == 0;
}

}  // namespace bw::platform
