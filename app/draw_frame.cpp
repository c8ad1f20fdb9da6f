// Stand-in frame until the screens are drawn: the header, the game titles, the running job's
// progress and the status bar.
#include "app/draw_frame.hpp"

#include "app/app.hpp"
#include "app/widgets.hpp"
#include "render/colour.hpp"
#include "render/text_layout.hpp"

namespace bw::launcher {

void drawFrame(App& app) {
    Renderer& canvas = *app.canvas;
    canvas.beginFrame(colours::panelBlack);

    canvas.fillRect(0, 0, 640, 36, colours::barBlack);
    canvas.fillRect(0, 36, 640, 1, scaleColour(colours::teal, 70));
    drawArt(app, "ui.logo", 8, 3);
    canvas.drawText(app.font, 182, 11, "LAUNCHER", colours::dimAmber());

    float y = 42;
    for (std::size_t i = 0; i < app.games.size(); ++i) {
        const bool selected = static_cast<std::int32_t>(i) == app.selected;
        canvas.drawText(app.font, 16, y, fitText(app, displayTitle(app.games[i].entry.title), 200, false),
                        selected ? colours::cream : colours::amber);
        y += 20;
    }
    if (app.job) drawProgress(app, {232, 304, 320, 24});

    canvas.fillRect(0, 342, 640, 18, colours::barBlack);
    canvas.fillRect(0, 342, 640, 1, scaleColour(colours::teal, 50));
    if (app.screen != InstallOfferScreen && !app.uninstalled)
        canvas.drawText(app.font, 8, 343, fitText(app, app.status, 540, false),
                        app.statusIsError ? colours::rust : colours::dimAmber());
    const std::string version = std::string("V") + kLauncherVersion;
    canvas.drawText(app.font, 632 - static_cast<float>(textWidth(uiFont(app), version)), 343, version,
                    scaleColour(colours::dimAmber(), 70));
    canvas.present();
}

}  // namespace bw::launcher
