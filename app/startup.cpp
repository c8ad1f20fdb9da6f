// The launcher's main function: start-up in its fixed order, the loop, and the shutdown.
#include "app/startup.hpp"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <variant>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/frame_loop.hpp"
#include "app/log.hpp"
#include "app/message_box.hpp"
#include "launcher/document_file.hpp"
#include "platform/exe_swap.hpp"
#include "platform/folders.hpp"
#include "platform/https_client.hpp"
#include "platform/instance_lock.hpp"
#include "platform/path_text.hpp"
#include "render/colour.hpp"
#include "render/content_source_loaders.hpp"

namespace bw::launcher {

namespace {

// Brings the launcher up, runs its loop and takes it down again. appMain takes the single-instance
// lock before it makes the App, so a second copy leaves without opening the log or recovering the
// store. prepareData, openWindow and loadLibraryAtStart then fill the App in that order. A failed
// window or font ends the program with code 1, while a library that doesn't load only shows in the
// status line.
constexpr int kLockRetries = 50;  // each 100 ms apart: a predecessor gets about five seconds to go
constexpr Uint32 kLockRetryMs = 100;

// A static inside the function is built at its first use, so setStartedHook works however early it
// is called.
std::function<void(App&)>& startedHook() {
    static std::function<void(App&)> hook;
    return hook;
}

bool takeLock(const CommandLine& flags) {
    if (platform::acquireSingleInstance()) return true;
    // Only a copy the launcher started itself waits, since its predecessor may still be closing;
    // any other gives up at once.
    if (!flags.startedBySelf()) return false;
    for (int i = 0; i < kLockRetries; ++i) {
        SDL_Delay(kLockRetryMs);
        if (platform::acquireSingleInstance()) return true;
    }
    return false;
}

void setWindowIcon(App& app) {
    const std::optional<std::string> bmp = app.files.read("icon/bramwick_64.bmp");
    // The icon is optional: if it can't be read or decoded, start-up goes on without it.
    if (!bmp) return;
    // The stream reads directly from bmp's memory, so bmp must outlive the load. The 1 passed to
    // SDL_LoadBMP_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bmp->data(), static_cast<int>(bmp->size()));
    if (!rw) return;
    if (SDL_Surface* icon = SDL_LoadBMP_RW(rw, 1)) {
        SDL_SetWindowIcon(app.window->sdlWindow(), icon);
        // SDL keeps its own copy of the icon, so the surface can be freed here.
        SDL_FreeSurface(icon);
    }
}

void fillTheme(App& app) {
    HudTheme& t = app.theme;
    // The theme points at the App's own font, so the App must stay at one address while the theme
    // is in use.
    t.font = &app.font;
    t.text = 0xff5ab4f2;
    // Derived from t.text, which must be set first; frameDim depends on t.frame in the same way.
    t.textDim = scaleColour(t.text, 55);
    t.background = 0xff0d1114;
    t.frame = 0xff7a7f2f;
    t.frameDim = scaleColour(t.frame, 45);
    t.checkTag = 0xffe0d35f;
    t.worldTag = 0xff2a55c8;
    t.textBright = 0xff96dcff;
}

// The data folder, the log, the version line, the environment, the settings and the store.
void prepareData(App& app) {
    app.dataFolder = platform::dataDir();
    // Opened before anything is logged, so that the version line and the store's recovery lines
    // land in the file.
    openLog(app.dataFolder / "launcher.log");
    app.installedCopy = platform::isInstalled();
    logLine(std::string("BRAMWICK Launcher ") + kLauncherVersion + " on " + platform::platformName() +
            (app.installedCopy ? " (installed)" : " (not installed)"));
    if (app.installedCopy) platform::removeOldLauncherExe();
    platform::markLaunchedByLauncher();
    app.settings = loadSettings(app.dataFolder / "settings.json");
    // Needs the settings loaded just above, as they decide the games root.
    app.store = std::make_unique<Store>(app.dataFolder, platform::utf8ToPath(gamesRoot(app.settings.installRoot)),
                                        &app.fetcher);
    for (const std::string& line : app.store->recover()) logLine(line);
}

// The window, its icon, the canvas, the fonts and the atlas; the fonts' or window's failure text.
std::optional<std::string> openWindow(App& app) {
    WindowOpening opening = createWindow(std::string(kLauncherName) + " " + kLauncherVersion, 1280, 720, "", true);
    if (!opening.window) return "The launcher's window didn't open: " + opening.error;
    app.window = std::move(opening.window);
    SDL_SetWindowMinimumSize(app.window->sdlWindow(), 640, 360);
    setWindowIcon(app);
    // The screens' fixed coordinates are laid out on this 640 by 360 canvas. The window opens at
    // exactly twice that size and can't be made smaller than the canvas itself.
    app.canvas = std::make_unique<Renderer>(app.window->sdlRenderer(), 640, 360);
    app.canvas->allow2x = true;
    // The loop draws every frame it needs, but only a frame that changed costs any drawing.
    app.canvas->skipUnchangedFrames = true;

    auto font = loadFontFamily(*app.canvas, app.files, "fonts", "vt323_16");
    // The fonts are required, so their failure ends start-up; the atlas below is optional, and
    // hasAtlas records whether it loaded.
    if (auto* error = std::get_if<std::string>(&font)) return *error;
    app.font = std::move(std::get<FontFamily>(font));
    auto atlas = loadSpriteAtlas(*app.canvas, app.files, "atlas", "launcher");
    if (auto* loaded = std::get_if<SpriteAtlas>(&atlas)) {
        app.atlas = std::move(*loaded);
        app.hasAtlas = true;
    }
    fillTheme(app);
    return std::nullopt;
}

// Hooks of a test build: a local test site's certificate and a file in place of message boxes.
void applyTestHooks() {
#ifdef BW_TEST_HOOKS
    if (const char* ca = std::getenv("BW_TEST_CA_FILE"); ca && *ca) platform::setExtraCaFile(ca);
    if (const char* boxes = std::getenv("BW_TEST_BOX_FILE"); boxes && *boxes) {
        // The hook holds its own copy of the path, as getenv's memory may change later. Appending
        // keeps the lines of earlier boxes.
        setMessageBoxFunction([file = std::string(boxes)](BoxKind kind, std::string_view text) {
            std::ofstream out(file, std::ios::app);
            out << (kind == BoxKind::Error ? "error: " : "information: ") << text << '\n';
        });
    }
#endif
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine flags;
    // Starts at 1 because argv[0] is the program's name. Unknown arguments are ignored, and
    // several flags can be set together.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--portable") flags.portable = true;
        if (arg == "--installed") flags.installed = true;
        if (arg == "--after-update") flags.afterUpdate = true;
        if (arg == "--uninstall") flags.uninstall = true;
    }
    return flags;
}

int firstScreen(const CommandLine& flags, bool isInstalledCopy) {
    // Tested first, so --uninstall wins over the other flags, even for a copy that isn't
    // installed.
    if (flags.uninstall) return UninstallScreen;
    if (!isInstalledCopy && !flags.portable && !flags.startedBySelf()) return InstallOfferScreen;
    return LibraryScreen;
}

void loadLibraryAtStart(App& app) {
    const std::string platform = platform::platformName();
    // Filled from the cached library.json if that reads and parses, otherwise from the built-in
    // one. A broken cache is passed over without a message, so the error shown below is the
    // built-in library's.
    std::optional<Result<Library>> library;
    if (const DocumentText cached = readWholeFile(app.dataFolder / "library.json", kDocumentBytes);
        cached.outcome == DocumentRead::Read) {
        Result<Library> parsed = parseLibrary(cached.text, platform);
        if (parsed) library.emplace(std::move(parsed));
    }
    if (!library) library.emplace(parseLibrary(app.files.read("library.json").value_or(""), platform));
    if (!library->ok()) {
        setStatus(app, "The library didn't load: " + library->error(), true);
        return;
    }
    setLibrary(app, library->value());
    int installed = 0;
    for (const Game& game : app.games) installed += game.installed() ? 1 : 0;
    if (installed > 0)
        setStatus(app, std::to_string(installed) + " installed. Pick a game.", false);
    else
        setStatus(app, "Pick a game, then INSTALL. They're free.", false);
}

void setStartedHook(std::function<void(App&)> hook) { startedHook() = std::move(hook); }

int appMain(int argc, char** argv) {
    const CommandLine flags = parseCommandLine(argc, argv);
    // Runs before httpsStartup and before the first possible message box, so that the hooks cover
    // both.
    applyTestHooks();
    platform::httpsStartup();
    // The status line keeps the client's short messages; the log gets each failure in full.
    platform::setHttpsFailureLog([](std::string_view line) { logLine(line); });
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return 1;
    }
    if (!takeLock(flags)) {
        showMessageBox(BoxKind::Information, "The BRAMWICK launcher is already open.");
        SDL_Quit();
        // Another copy being open isn't a failure, hence 0.
        return 0;
    }

    App app;
    prepareData(app);
    if (std::optional<std::string> failure = openWindow(app)) {
        showMessageBox(BoxKind::Error, *failure);
        // The canvas draws through the window's SDL renderer, so it goes before the window, and
        // both go before SDL_Quit. Left to the App's destructor, they would be released only after
        // SDL had shut down.
        app.canvas.reset();
        app.window.reset();
        SDL_Quit();
        return 1;
    }
    loadLibraryAtStart(app);
    // Relies on prepareData having set installedCopy.
    app.screen = firstScreen(flags, app.installedCopy);
    if (app.settings.checkForUpdates) checkAll(app, true);
    // Runs once, with the App fully set up and the first frame not yet drawn.
    if (startedHook()) startedHook()(app);

    runLoop(app);
    shutDown(app);
    SDL_Quit();
    return 0;
}

}  // namespace bw::launcher
