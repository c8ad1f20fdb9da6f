// The install offer: the first screen of a launcher that isn't the installed copy. It installs the
// launcher for the current user and hands over to the installed copy, or goes on without.
#pragma once

#include <string>

namespace bw::launcher {

struct App;

// "It goes in <folder>, with an entry in the applications menu. ..." for this system.
std::string installOfferBody(const std::string& installFolder);

// Whether the offer asks about a desktop shortcut: only where the user has a desktop folder.
bool offersDesktopShortcut();

void drawInstallOfferScreen(App& app);

// INSTALL: installs the launcher, starts the installed copy and ends this one.
void installLauncher(App& app);

}  // namespace bw::launcher
