// Reading user-dirs.dirs: shell-style lines XDG_<NAME>_DIR="$HOME/..." or "/absolute".
#include "platform/desktop_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/folders.hpp"

namespace fs = std::filesystem;

namespace bw::platform {

namespace {

std::string_view trimmedStart(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// The folder of one `XDG_DESKTOP_DIR="..."` line; empty for any other line.
fs::path desktopLine(std::string_view line, const fs::path& home) {
    line = trimmedStart(line);
    constexpr std::string_view key = "XDG_DESKTOP_DIR";
    if (line.substr(0, key.size()) != key) return {};
    line = trimmedStart(line.substr(key.size()));
    if (line.empty() || line.front() != '=') return {};
    line = trimmedStart(line.substr(1));
    if (line.empty() || line.front() != '"') return {};
    line.remove_prefix(1);
    // Inside the double quotes a backslash keeps the next character, as the shell reads it.
    std::string value;
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            closed = true;
            break;
        }
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    if (!closed) return {};
    constexpr std::string_view homeWord = "$HOME";
    if (value.compare(0, homeWord.size(), homeWord) == 0) {
        std::string rest = value.substr(homeWord.size());
        if (!rest.empty() && rest.front() != '/') return {};
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return rest.empty() ? home : home / rest;
    }
    if (!value.empty() && value.front() == '/') return fs::path(value);
    return {};
}

}  // namespace

fs::path desktopDirFromUserDirs(std::string_view text, const fs::path& home) {
    fs::path found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A later line wins, as when the file is sourced by a shell.
        if (fs::path folder = desktopLine(line, home); !folder.empty()) found = std::move(folder);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return found;
}

fs::path userDesktopDir() {
    const fs::path home = homeDir();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome != nullptr && configHome[0] == '/' ? fs::path(configHome) : home / ".config";
    std::ifstream in(config / "user-dirs.dirs", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    fs::path desktop = desktopDirFromUserDirs(text, home);
    if (desktop.empty()) desktop = home / "Desktop";

    std::error_code ec;
    if (!fs::is_directory(desktop, ec)) return {};
    // Pointing the desktop at the home folder is how the user-dirs file turns it off.
    if (fs::equivalent(desktop, home, ec)) return {};
    return desktop;
}

}  // namespace bw::platform
