// The user's desktop folder, as the XDG user-dirs file names it.
#pragma once

#include <filesystem>
#include <string_view>

namespace bw::platform {

// XDG_DESKTOP_DIR from ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs, else ~/Desktop. Empty when
// that folder doesn't exist or the user turned the desktop off (it names the home folder): the
// install offer then has no desktop option.
std::filesystem::path userDesktopDir();

// The desktop folder a user-dirs.dirs text names, "$HOME/..." read against `home`; empty when the
// text names none.
std::filesystem::path desktopDirFromUserDirs(std::string_view text, const std::filesystem::path& home);

}  // namespace bw::platform
