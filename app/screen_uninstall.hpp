// The uninstall screen: the question with its option to remove the games too, then the farewell
// shown until the program ends 1.5 s later.
#pragma once

namespace bw::launcher {

struct App;

void drawUninstallScreen(App& app);

// UNINSTALL: removes the chosen games, then the launcher itself, and sets the end 1.5 s ahead.
void uninstallLauncher(App& app);

}  // namespace bw::launcher
