// The install offer screen and what its INSTALL button does.
#include "app/screen_install_offer.hpp"

#include "app/app.hpp"
#include "app/screen_parts.hpp"
#include "app/site.hpp"
#include "platform/desktop_folder.hpp"
#include "platform/folders.hpp"
#include "platform/path_text.hpp"
#include "platform/process.hpp"
#include "platform/self_install.hpp"

namespace bw::launcher {

// Draws the offer from top to bottom, each part starting at the y the one above left, and acts on
// its two buttons. The checkbox keeps its tick in app.desktopShortcut, which installLauncher
// passes on when INSTALL is clicked. RUN WITHOUT INSTALLING only switches to the library screen.
std::string installOfferBody(const std::string& installFolder) {
    const bool windows = platform::platformName() == "windows";
    return "It goes in " + installFolder +
           (windows ? ", with a Start menu shortcut. " : ", with an entry in the applications menu. ") +
           "No administrator rights needed. Games you install with it go in its own folder unless you choose "
           "another in Settings.";
}

// Windows is answered without looking for the folder; elsewhere an empty path means there is none
// and the checkbox isn't drawn.
bool offersDesktopShortcut() {
    return platform::platformName() == "windows" || !platform::userDesktopDir().empty();
}

void drawInstallOfferScreen(App& app) {
    drawLine(app, 120, 92, "INSTALL THE BRAMWICK LAUNCHER", colours::cream);
    // y carries the layout: if the text ends at 152, the next part starts at 160, and without the
    // note the buttons sit at 186 below a checkbox or at 160 without one.
    float y = drawWrapped(app, 120, 116, 400, installOfferBody(platform::pathToUtf8(platform::installDir())),
                          colours::amber, 99) + 8;
    if (platform::installedExeExists()) {
        const std::string note = std::string("A launcher is already installed there: installing puts this one (version ") +
                                 kLauncherVersion + ") in its place. Installed games stay.";
        y = drawWrapped(app, 120, y, 400, note, colours::cyan, 99) + 8;
    }
    if (offersDesktopShortcut()) {
        if (checkbox(app, 120, y, "A shortcut on the desktop too", app.desktopShortcut))
            app.desktopShortcut = !app.desktopShortcut;
        y += 26;
    }
    if (button(app, {120, y, 120, 26}, "INSTALL", true)) installLauncher(app);
    if (button(app, {250, y, 200, 26}, "RUN WITHOUT INSTALLING", true)) app.screen = LibraryScreen;
}

void installLauncher(App& app) {
    // An icon that can't be read doesn't stop the install: empty bytes are passed in its place.
    const Status installed = platform::selfInstall(app.desktopShortcut, kLauncherVersion, builtInLicences(app.files),
                                                   app.files.read("icon/bramwick_256.png").value_or(""), siteBase());
    // Both failures return before quit is set, so this copy stays open to show the reason.
    if (!installed) {
        setStatus(app, "The launcher couldn't install: " + installed.error() + ".", true);
        return;
    }
    if (Status started = platform::startProcess(platform::installedExePath(), {"--installed"}); !started) {
        setStatus(app, "Installed, but it didn't start: " + started.error() + ". Start it from the menu.", true);
        return;
    }
    logLine("installed the launcher in " + platform::pathToUtf8(platform::installDir()));
    // Set only after the installed copy has started, so the user isn't left with no launcher on
    // screen.
    app.quit = true;
}

}  // namespace bw::launcher
