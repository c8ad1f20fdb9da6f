// The launcher's application record: everything the UI thread owns for the whole run, the games it
// shows, and the small operations every screen uses (log, status line, game list, titles).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/embedded_source.hpp"
#include "app/jobs.hpp"
#include "app/posts.hpp"
#include "launcher/https_fetcher.hpp"
#include "launcher/library.hpp"
#include "launcher/manifest.hpp"
#include "launcher/receipt.hpp"
#include "launcher/settings.hpp"
#include "launcher/store.hpp"
#include "platform/folder_dialog.hpp"
#include "platform/process.hpp"
#include "render/font.hpp"
#include "render/geometry.hpp"
#include "render/hud_theme.hpp"
#include "render/renderer.hpp"
#include "render/sprite_atlas.hpp"
#include "render/window.hpp"

namespace bw::launcher {

inline constexpr char kLauncherVersion[] = "1.1.0";
// Title of every message box; the window's title adds a blank and the version.
inline constexpr char kLauncherName[] = "BRAMWICK Launcher";

// Manifest check of one game, as the badges and the action row read it.
enum CheckState : std::int32_t { Unchecked = 0, Checking = 1, Offered = 2, CheckFailed = 3 };

// Which screen drawFrame draws.
enum Screen : std::int32_t { LibraryScreen = 0, SettingsScreen = 1, InstallOfferScreen = 2, UninstallScreen = 3 };

// One game of the list: copied and moved as a whole.
struct Game {
    GameEntry entry;
    std::int32_t checkState = Unchecked;
    Manifest offered;         // meaningful when checkState is Offered
    std::string checkError;   // meaningful when checkState is CheckFailed
    std::optional<Receipt> receipt;  // present exactly when the game is installed
    std::vector<std::string> problems;  // lines of the last verify that found faults
    platform::ProcessHandle process = 0;
    bool running = false;

    bool installed() const { return receipt.has_value(); }
};

// A game is checked against the site only when it has a manifest here and is out.
bool isCheckable(const GameEntry& entry);

// Owned by the UI thread alone; other threads reach it only through closures posted to `posts`.
struct App {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> canvas;
    EmbeddedSource files;
    FontFamily font;
    SpriteAtlas atlas;
    bool hasAtlas = false;
    HudTheme theme;
    PointF mouse{-1, -1};  // canvas pixels; (-1, -1) before the first mouse event
    bool clicked = false;            // the left button went down during this frame
    std::filesystem::path dataFolder;
    // Whether this run started as the installed program. A launcher update moves the running file
    // aside (".old") and puts the new one in its place; until the restart, this run is still the
    // installed copy, though its file no longer is the installed one.
    bool installedCopy = false;
    Settings settings;
    HttpsFetcher fetcher;
    std::unique_ptr<Store> store;
    std::vector<Game> games;
    std::int32_t selected = 0;
    std::int32_t screen = LibraryScreen;
    std::shared_ptr<Posts> posts = std::make_shared<Posts>();
    std::thread jobThread;
    std::shared_ptr<JobState> job;  // empty when no job runs
    JobKind jobKind = JobKind::Install;
    std::string jobGameId;
    std::string status = "Welcome.";
    bool statusIsError = false;
    std::int32_t confirm = -1;
    bool removeGames = false;
    bool desktopShortcut = true;
    bool uninstalled = false;
    std::uint64_t quitAt = 0;  // SDL ticks after which the loop ends; 0 none
    bool checking = false;
    std::optional<Manifest> launcherOffer;
    std::string launcherLine;
    bool launcherReady = false;
    bool restoreAfterPlay = false;
    bool quit = false;
    // Something on screen moved by itself in this frame (the progress bar's swinging block), so
    // the loop draws the next frame soon instead of waiting for an event.
    bool animating = false;
    // The background check's thread and the flag that asks it to stop; joined at shutdown, so no
    // fetch of the site outlives the program.
    std::thread checkThread;
    std::shared_ptr<std::atomic<bool>> checkStop;
    // Folder dialogs the settings screen opened; still open when the App goes, they are ended and
    // their threads joined.
    platform::FolderDialogs folderDialogs;
    // A chooser is open. It isn't tied to the launcher's window, so a click on the launcher hides
    // it behind; CHANGE stays disabled until its answer (whatever it is) has come back.
    bool choosingFolder = false;
};

// Appends "<local time>  <text>" to the log; any thread; a line that can't be written is lost.
void logLine(std::string_view text);

// Shows the text in the status line and logs it ("[!] " first for an error).
void setStatus(App& app, std::string text, bool isError);

// Rebuilds `games` from a library, keeping each game's check and play state, installed games the
// library no longer lists, and games still running; the selection follows its game's id.
void setLibrary(App& app, const Library& library);

// The folder games go into, as UTF-8: the installRoot setting, or the data folder's "games".
std::string gamesRoot(const std::filesystem::path& installRoot);

// The title without a leading "BRAMWICK: ".
std::string displayTitle(std::string_view title);

// The first game with that id, or null.
Game* findGame(App& app, std::string_view id);

// The program: start-up, the frame loop and shutdown. Answers the exit code.
int appMain(int argc, char** argv);

}  // namespace bw::launcher
