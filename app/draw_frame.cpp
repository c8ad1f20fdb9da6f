// The frame every screen shares: the header with the logo and the tabs, the current screen, and
// the status bar with the version.
#include "app/draw_frame.hpp"

#include "app/app.hpp"
#include "app/frame_test_hooks.hpp"
#include "app/screen_install_offer.hpp"
#include "app/screen_library.hpp"
#include "app/screen_parts.hpp"
#include "app/screen_settings.hpp"
#include "app/screen_uninstall.hpp"

namespace bw::launcher {

namespace {

// A tab: its link, underlined while its screen is shown; a click switches to its screen.
void drawTab(App& app, float x, std::string_view label, std::int32_t screen) {
    // Read before the link can change the screen, so in the frame of a click the clicked tab isn't
    // underlined yet; nextFrameWait asks for the next frame at once, and that one shows it.
    const bool shown = app.screen == screen;
    if (link(app, x, 11, label, shown ? colours::amber : colours::dimAmber())) app.screen = screen;
    if (shown) app.canvas->fillRect(x, 26, widthOf(app, label), 2, colours::amber);
}

void drawHeader(App& app) {
    Renderer& canvas = *app.canvas;
    canvas.fillRect(0, 0, 640, 36, colours::barBlack);
    canvas.fillRect(0, 36, 640, 1, scaleColour(colours::teal, 70));
    drawArt(app, "ui.logo", 8, 3);
    drawLine(app, 182, 11, "LAUNCHER", colours::dimAmber());
    // The install offer and the uninstall screen get no tabs, so the header offers no way out of
    // them.
    if (app.screen != LibraryScreen && app.screen != SettingsScreen) return;
    drawTab(app, 500, "LIBRARY", LibraryScreen);
    drawTab(app, 564, "SETTINGS", SettingsScreen);
}

void drawStatusBar(App& app) {
    Renderer& canvas = *app.canvas;
    canvas.fillRect(0, 342, 640, 18, colours::barBlack);
    canvas.fillRect(0, 342, 640, 1, scaleColour(colours::teal, 50));
    // The text starts at x 8 and is fitted to 540, so it ends by 548 and leaves the right end to
    // the version.
    if (app.screen != InstallOfferScreen && !app.uninstalled)
        drawLine(app, 8, 343, fitText(app, app.status, 540, false), app.statusIsError ? colours::rust : colours::dimAmber());
    const std::string version = std::string("V") + kLauncherVersion;
    drawLine(app, 632 - widthOf(app, version), 343, version, scaleColour(colours::dimAmber(), 70));
}

}  // namespace

void drawFrame(App& app) {
    app.canvas->beginFrame(colours::panelBlack);
    drawHeader(app);
    // Read after the header has acted on a tab click, so the newly chosen screen is drawn in this
    // same frame.
    switch (app.screen) {
        case LibraryScreen:
            drawLibraryScreen(app);
            break;
        case SettingsScreen:
            drawSettingsScreen(app);
            break;
        case InstallOfferScreen:
            drawInstallOfferScreen(app);
            break;
        case UninstallScreen:
            drawUninstallScreen(app);
            break;
        default:
            break;
    }
    // Drawn after the screen, so a status set by a click there shows at once.
    drawStatusBar(app);
    // Between the last drawing and present: a screenshot holds the whole frame, and a scripted
    // click is queued for the next one.
    frameTestHooks(app);
    app.canvas->present();
}

}  // namespace bw::launcher
