// The uninstall screen and what its UNINSTALL button does, all within one frame.
#include "app/screen_uninstall.hpp"

#include "app/app.hpp"
#include "app/log.hpp"
#include "app/screen_parts.hpp"
#include "app/self_removal.hpp"

namespace bw::launcher {

namespace {

// Asks for confirmation, removes the installed games if wanted, and ends in finishSelfUninstall,
// after which app.uninstalled makes later frames draw the farewell. Each drawWrapped result places
// what comes below it, so a list of titles that wraps pushes the buttons down.
std::string installedTitles(const App& app) {
    std::string titles;
    for (const Game& game : app.games) {
        if (!game.installed()) continue;
        if (!titles.empty()) titles += ", ";
        titles += displayTitle(game.entry.title);
    }
    return titles;
}

void drawFarewell(App& app) {
    drawLine(app, 120, 92, "THE LAUNCHER IS REMOVED.", colours::cream);
    drawWrapped(app, 120, 116, 400,
                "Thanks for playing. The games' saves and settings are still in their own folders.", colours::amber, 99);
}

}  // namespace

void drawUninstallScreen(App& app) {
    if (app.uninstalled) return drawFarewell(app);
    drawLine(app, 120, 92, "UNINSTALL THE BRAMWICK LAUNCHER?", colours::cream);
    float u = drawWrapped(app, 120, 116, 400,
                          "This removes the launcher, its shortcuts and its own files. The games' saves and settings "
                          "are never removed.",
                          colours::amber, 99) + 8;
    // With no game installed the checkbox is left out and the buttons move up into its place.
    if (const std::string titles = installedTitles(app); !titles.empty()) {
        if (checkbox(app, 120, u, "Remove the installed games too", app.removeGames)) app.removeGames = !app.removeGames;
        u = drawWrapped(app, 136, u + 16, 384, titles, colours::dimAmber(), 2) + 10;
    }
    if (button(app, {120, u, 120, 26}, "UNINSTALL", !app.job)) uninstallLauncher(app);
    if (button(app, {250, u, 120, 26}, "KEEP IT", true)) app.screen = LibraryScreen;
}

void uninstallLauncher(App& app) {
    bool gamesRemain = false;
    for (const Game& game : app.games) {
        if (!game.installed()) continue;
        // A running game stays even when removal was asked for.
        if (!app.removeGames || game.running) {
            gamesRemain = true;
            continue;
        }
        if (Status removed = app.store->remove(game.entry.id, {}); !removed) {
            logLine(game.entry.id + ": " + removed.error());
            // One failed removal doesn't stop the others; the game counts as remaining, so the
            // receipts are kept.
            gamesRemain = true;
        }
    }
    // Comes after the games because it closes the log, which the failures above still need.
    finishSelfUninstall(app, gamesRemain);
}

}  // namespace bw::launcher
