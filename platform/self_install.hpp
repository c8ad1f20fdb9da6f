// Installing the launcher for the current user: the program in its install folder, the licences
// and the icon beside it, the applications-menu entry (which also carries the uninstall record)
// and, when asked, the same entry on the desktop.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/exe_swap.hpp"
#include "platform/result.hpp"

namespace bw::platform {

// Licence files: file name and text (UTF-8).
using LicenceFiles = std::vector<std::pair<std::string, std::string>>;

// Run from any copy; run from the installed copy itself it copies nothing and writes the rest
// again. `siteBase` is the studio's https site, kept in the uninstall record.
Status selfInstall(bool desktopShortcut, const std::string& version, const LicenceFiles& licences,
                   std::string_view iconPng, const std::string& siteBase);

// The program step of an install from another copy: the running program copied to `program` by
// way of ".new", an installed program set aside as ".old" and put back when the copy can't take
// its place. The renames are the caller's so that the failures a healthy file system never shows
// can be tested.
Status placeProgramFile(const std::filesystem::path& program, const FileRename& rename);

}  // namespace bw::platform
