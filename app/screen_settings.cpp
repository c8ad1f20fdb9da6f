// The settings screen and the folder chooser behind its CHANGE button.
#include "app/screen_settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "app/app.hpp"
#include "app/check.hpp"
#include "app/jobs.hpp"
#include "app/screen_parts.hpp"
#include "app/site.hpp"
#include "platform/folders.hpp"
#include "platform/open_external.hpp"
#include "platform/path_text.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace bw::launcher {

namespace {

// Draws the settings screen and acts on a click in the same call that draws the control, so
// whatever is drawn next already sees the change. Choosing a folder is the one path that can span
// frames: chooseFolder hands a heap record to the dialog, folderDialogDone posts the answer, and
// the posted function clears choosingFolder and passes the path to onFolderChosen. The store is
// built from settings.installRoot, so code that changes this setting must also call setGamesRoot.
constexpr char kWriteTestName[] = ".bramwick-write-test";
constexpr char kGamesFolderName[] = "BRAMWICK Games";

// What the folder dialog carries from chooseFolder to its completion.
struct FolderRequest {
    // Shared ownership keeps the queue alive until the dialog has answered, whatever becomes of
    // the App meanwhile.
    std::shared_ptr<Posts> posts;
};

fs::path settingsFile(const App& app) { return app.dataFolder / "settings.json"; }

// The store follows the games root; its other state is only the free-space probe of tests.
void setGamesRoot(App& app) {
    // The old store is destroyed once the new one is built, so no pointer to it may be kept across
    // this call.
    app.store = std::make_unique<Store>(app.dataFolder, platform::utf8ToPath(gamesRoot(app.settings.installRoot)),
                                        &app.fetcher);
}

// Drops the result on purpose: the changed setting still holds for this run, and a failed save
// shows no message. onFolderChosen saves by itself because it reports the failure.
void saveQuietly(const App& app) { (void)saveSettings(settingsFile(app), app.settings); }

void drawGamesBlock(App& app) {
    // CHANGE and DEFAULT both lead to setGamesRoot, which replaces app.store, so neither can be
    // pressed while a job is set.
    const bool noJob = !app.job;
    drawLine(app, 24, 46, "GAMES", colours::cream);
    drawRule(app, 24, 61, 592);
    drawLine(app, 24, 68, "New games go in:", colours::dimAmber());
    drawLine(app, 134, 68, fitText(app, gamesRoot(app.settings.installRoot), 300, true), colours::amber);
    if (button(app, {444, 65, 84, 20}, "CHANGE", noJob && !app.choosingFolder)) chooseFolder(app);
    // An empty installRoot stands for the default folder, so there is nothing to reset then.
    if (button(app, {532, 65, 84, 20}, "DEFAULT", noJob && !app.settings.installRoot.empty())) resetGamesFolder(app);

    struct Switch {
        float y;
        const char* label;
        // A pointer to member lets one loop show and flip either setting; a further switch needs
        // only a row in the table with its own y.
        bool Settings::*value;
    };
    static constexpr Switch kSwitches[] = {
        {88, "Look at the site for new games and updates when the launcher opens", &Settings::checkForUpdates},
        {106, "Step aside (minimise) while a game is running", &Settings::minimizeWhilePlaying},
    };
    for (const Switch& s : kSwitches) {
        // A reference into app.settings, so the flip below changes the live setting before
        // saveQuietly writes it.
        bool& value = app.settings.*s.value;
        if (checkbox(app, 24, s.y, s.label, value)) {
            value = !value;
            saveQuietly(app);
        }
    }
    drawLine(app, 24, 124,
             "Saves and settings belong to each game and are never touched by installing, updating or removing it.",
             colours::dimAmber());
}

void restartLauncher(App& app) {
    // This launcher quits only once the new process has started; after a failed start it keeps
    // running and shows the error.
    if (Status started = platform::startProcess(platform::installedExePath(), {"--after-update"}); !started)
        setStatus(app, started.error(), true);
    else
        app.quit = true;
}

void drawLauncherBlock(App& app, bool installed, bool updating) {
    drawLine(app, 24, 150, "LAUNCHER", colours::cream);
    drawRule(app, 24, 165, 592);
    drawLine(app, 24, 172,
             std::string("Version ") + kLauncherVersion + "   " + (installed ? "installed" : "not installed (running from here)"),
             colours::amber);
    drawLine(app, 24, 190, fitText(app, app.checking ? "Looking..." : app.launcherLine, 380, false), colours::dimAmber());

    const RectF action{444, 187, 172, 20};
    // The order of the tests matters, as all the buttons share one spot: a restart hides an offer,
    // and an offer hides LOOK AGAIN.
    if (app.launcherReady) {
        if (button(app, action, "RESTART LAUNCHER", true)) restartLauncher(app);
    } else if (app.launcherOffer && installed) {
        // Only the installed copy updates itself in place; a copy run from elsewhere is sent to
        // the site instead.
        if (button(app, action, "UPDATE LAUNCHER", !app.job)) startJob(app, JobKind::LauncherUpdate, "");
    } else if (app.launcherOffer) {
        if (button(app, action, "GET IT ON THE SITE", true)) platform::openUrl(siteBase());
    } else if (button(app, action, "LOOK AGAIN", !app.checking)) {
        checkAll(app, true);
    }
    if (updating) drawProgress(app, {24, 212, 400, 20});
}

void drawTroubleshootingBlock(App& app, bool installed, float v) {
    drawLine(app, 24, v, "TROUBLESHOOTING", colours::cream);
    drawRule(app, 24, v + 15, 592);
    drawLine(app, 24, v + 22, "Its own files (log, settings, downloads in progress):", colours::dimAmber());
    drawLine(app, 24, v + 38, fitText(app, platform::pathToUtf8(app.dataFolder), 400, true), colours::amber);
    if (button(app, {444, v + 35, 84, 20}, "OPEN", true)) platform::openFolder(app.dataFolder);
    if (button(app, {532, v + 35, 84, 20}, "THE LOG", true)) platform::openFolder(app.dataFolder / "launcher.log");
    const std::string system = platform::platformName() == "windows" ? "Windows" : "Linux";
    drawLine(app, 24, v + 60, "System: " + system + " (64-bit). Downloads are checked against", colours::dimAmber());
    drawLine(app, 24, v + 76, "their SHA-256 before anything is installed. The launcher isn't code-signed yet.",
             colours::dimAmber());
    if (installed && link(app, 24, v + 102, "Uninstall the launcher...", colours::rust)) app.screen = UninstallScreen;
    // The argument is evaluated first, so the licences are written before their folder is opened.
    if (link(app, 324, v + 102, "Licences of what's built in", colours::cyan)) platform::openFolder(writeLicences(app));
}

}  // namespace

void drawSettingsScreen(App& app) {
    const bool installed = app.installedCopy;
    const bool updating = app.job && app.jobKind == JobKind::LauncherUpdate;
    drawGamesBlock(app);
    drawLauncherBlock(app, installed, updating);
    // The progress bar covers y 212 to 232, so during a launcher update this block starts at 240
    // instead of 218. Its links, at v + 102, then sit at 342 on the 360-high canvas.
    drawTroubleshootingBlock(app, installed, updating ? 240 : 218);
}

void chooseFolder(App& app) {
    // Keeps CHANGE disabled until the posted answer clears it.
    app.choosingFolder = true;
    auto request = std::make_unique<FolderRequest>(FolderRequest{app.posts});
    // From release() on the dialog's completion owns the record. It must run exactly once: without
    // it the record leaks, and a second run would use freed memory.
    app.folderDialogs.show(folderDialogDone, request.release(), gamesRoot(app.settings.installRoot));
}

void folderDialogDone(void* userdata, const char* const* filelist, int) {
    const std::unique_ptr<FolderRequest> request(static_cast<FolderRequest*>(userdata));
    std::optional<std::string> chosen;
    // The path is copied into a string because the posted function may run after the dialog's list
    // is gone. A null list and a list whose first entry is null both leave `chosen` empty.
    if (filelist && filelist[0]) chosen = filelist[0];
    // Posted even when nothing was chosen, or choosingFolder would stay set and CHANGE could not
    // be pressed again.
    request->posts->post([chosen = std::move(chosen)](App& app) {
        app.choosingFolder = false;
        if (chosen) onFolderChosen(app, *chosen);
    });
}

bool canWriteIn(const fs::path& folder) {
    const fs::path probe = folder / kWriteTestName;
    // Exclusive and without following links: a file or link already there is never written
    // through, and only the file made here is removed again.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Nothing was made on this path, so nothing is removed.
    if (fd < 0) return false;
    bool ok = ::write(fd, "x", 1) == 1;
    // close stands on the left so that it runs even after a failed write; the other way round, &&
    // would skip it and leak the descriptor. Its result counts because some file systems report a
    // write error only at closing.
    ok = ::close(fd) == 0 && ok;
    ::unlink(probe.c_str());
    return ok;
}

void onFolderChosen(App& app, const std::string& chosen) {
    // A dialog left open during the uninstall: saving would bring the cleaned data folder back.
    if (app.uninstalled) return;
    const fs::path folder = platform::utf8ToPath(chosen);
    // A name that isn't UTF-8 couldn't go into the settings file, so it counts as unusable too.
    if (!platform::isValidUtf8(chosen) || !platform::isAbsoluteFolder(folder) || !canWriteIn(folder)) {
        // The disk is touched last, by canWriteIn, and only for a valid absolute path. A refusal
        // leaves the settings and the store as they were.
        setStatus(app, "Can't put games in " + chosen + ": the launcher can't write there.", true);
        return;
    }
    // The chosen folder is only the parent: picking /data/play sets installRoot to
    // "/data/play/BRAMWICK Games".
    app.settings.installRoot = folder / kGamesFolderName;
    setGamesRoot(app);
    // The store already uses the new folder here, so a failed save doesn't undo the choice for
    // this run.
    if (Status saved = saveSettings(settingsFile(app), app.settings); !saved) {
        setStatus(app, saved.error(), true);
        return;
    }
    setStatus(app, "New games go in " + platform::pathToUtf8(app.settings.installRoot) + ". Installed ones stay where they are.",
              false);
}

void resetGamesFolder(App& app) {
    // Cleared before setGamesRoot, which reads installRoot to build the store.
    app.settings.installRoot.clear();
    setGamesRoot(app);
    saveQuietly(app);
    setStatus(app, "New games go in the launcher's own folder again.", false);
}

fs::path writeLicences(const App& app) {
    const fs::path folder = app.dataFolder / "licenses";
    // With an error_code a failure doesn't throw. If the folder can't be made, the files below
    // fail to open, each is skipped, and the path is returned all the same.
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& [name, text] : builtInLicences(app.files)) {
        std::ofstream out(folder / platform::utf8ToPath(name), std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return folder;
}

}  // namespace bw::launcher
