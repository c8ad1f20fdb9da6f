// Every screen as a player sees it, drawn by drawFrame on the software renderer and compared with
// a reference taken in a real window under Xvfb (another renderer, hence a small tolerance): the
// library with a free game, an installed one, one with an update and one offline (two of them
// selected in turn), the settings, the install offer and the uninstall question.
//
// To take the references again, from the repository root:
//   BW_CAPTURE_SCREENS=tests/data/app/screens ASAN_OPTIONS=detect_leaks=0
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tests/bw_app_tests --gtest_filter='ScreenPictures.CaptureUnderX'
#include <gtest/gtest.h>

#include <memory>

#include "app/draw_frame.hpp"
#include "launcher/library.hpp"
#include "tests/render/reference_picture.hpp"
#include "render/window.hpp"
#include "tests/app/screen_harness.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

const fs::path kPlayerHome = "/home/player";
const fs::path kPlayerData = kPlayerHome / ".local/share/Bramwick Launcher";

Receipt receiptFor(const std::string& id, const std::string& version) {
    Receipt receipt;
    receipt.id = id;
    receipt.version = version;
    receipt.exe = "game";
    receipt.dir = kPlayerData / "games" / id;
    return receipt;
}

Manifest offer(const std::string& version, std::uint64_t size) { return Manifest{version, "game.zip", "", size, "game"}; }

// The built-in library: saltroad free to install, lanternfall installed, tidewater installed with
// an update on offer, dustcourt offline.
void fourGames(App& app, int selected) {
    setLibrary(app, parseLibrary(app.files.read("library.json").value_or(""), "linux").value());
    ASSERT_EQ(app.games.size(), 4u);
    app.games[0].checkState = Offered;
    app.games[0].offered = offer("1.0", 48200000);
    app.games[1].checkState = Offered;
    app.games[1].offered = offer("1.4", 61500000);
    app.games[1].receipt = receiptFor(app.games[1].entry.id, "1.4");
    app.games[2].checkState = Offered;
    app.games[2].offered = offer("1.10", 73900000);
    app.games[2].receipt = receiptFor(app.games[2].entry.id, "1.2");
    app.games[3].checkState = CheckFailed;
    app.games[3].checkError = "can't reach the server";
    app.selected = selected;
    app.status = "2 installed. Pick a game.";
}

struct Scene {
    const char* file;
    void (*arrange)(App& app);
};

const Scene kScenes[] = {
    {"library_update.png", [](App& app) { fourGames(app, 2); }},
    {"library_offline.png", [](App& app) { fourGames(app, 3); }},
    {"settings.png",
     [](App& app) {
         app.screen = SettingsScreen;
         app.dataFolder = kPlayerData;
         app.settings.installRoot = kPlayerHome / "Games/BRAMWICK Games";
         app.launcherLine = "The launcher is up to date.";
         app.status = "New games go in /home/player/Games/BRAMWICK Games. Installed ones stay where they are.";
     }},
    {"install_offer.png", [](App& app) { app.screen = InstallOfferScreen; }},
    {"uninstall.png",
     [](App& app) {
         fourGames(app, 0);
         app.screen = UninstallScreen;
         app.removeGames = true;
     }},
};

// What every scene shares: the player's home (the offer names its install folder), no desktop.
struct PlayerHome {
    test::ScopedEnv home{"HOME", kPlayerHome.string()};
    test::ScopedEnv data{"XDG_DATA_HOME", (kPlayerHome / ".local/share").string()};
    test::ScopedEnv config{"XDG_CONFIG_HOME", (kPlayerHome / ".config").string()};
};

TEST(ScreenPictures, CaptureUnderX) {
    const char* folder = std::getenv("BW_CAPTURE_SCREENS");
    if (!folder) GTEST_SKIP() << "set BW_CAPTURE_SCREENS to a folder to take the references under X";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        WindowOpening opened = createWindow("BRAMWICK screens", 1280, 720, "", true);
        ASSERT_TRUE(opened.window) << opened.error;
        for (const Scene& scene : kScenes) {
            PlayerHome player;
            App app;
            app.canvas = std::make_unique<Renderer>(opened.window->sdlRenderer(), 640, 360);
            app.canvas->allow2x = true;
            test::dressApp(app);
            app.store = std::make_unique<Store>(kPlayerData, kPlayerData / "games", &app.fetcher);
            scene.arrange(app);
            for (int frame = 0; frame < 3; ++frame) {  // let the window map and settle at its size
                SDL_PumpEvents();
                drawFrame(app);
            }
            app.canvas->setTarget(app.canvas->canvasTexture());
            ASSERT_TRUE(app.canvas->saveScreenshot(std::string(folder) + "/" + scene.file)) << scene.file;
            app.canvas.reset();
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

class ScreenReferences : public test::ScreenTest {};

TEST_F(ScreenReferences, MatchTheXvfbCaptures) {
    for (const Scene& scene : kScenes) {
        PlayerHome player;
        App fresh;
        fresh.canvas = std::move(app.canvas);
        fresh.store = std::move(app.store);
        app.games.clear();
        test::dressApp(fresh);
        scene.arrange(fresh);
        drawFrame(fresh);
        fresh.canvas->setTarget(fresh.canvas->canvasTexture());
        const test::Picture p = screen.readTarget();
        app.canvas = std::move(fresh.canvas);
        app.store = std::move(fresh.store);
        test::expectMatchesReference(p, std::string(BW_TEST_DATA_DIR) + "/app/screens/" + scene.file);
    }
}

}  // namespace
}  // namespace bw::launcher
