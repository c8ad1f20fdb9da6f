// Installing the launcher for the current user: the program in its install folder, the licences
// and the icon beside it, the applications-menu entry (which also carries the uninstall record)
// and, when asked, the same entry on the desktop.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.hpp"

namespace bw::platform {

// Licence files: file name and text (UTF-8).
using LicenceFiles = std::vector<std::pair<std::string, std::string>>;

// Run from any copy; run from the installed copy itself it copies nothing and writes the rest
// again. `siteBase` is the studio's https site, kept in the uninstall record.
Status selfInstall(bool desktopShortcut, const std::string& version, const LicenceFiles& licences,
                   std::string_view iconPng, const std::string& siteBase);

}  // namespace bw::platform
