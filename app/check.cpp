// The background check: what checkAll hands to its thread, the thread's fetches, and the three
// closures that bring the results to the UI thread.
#include "app/check.hpp"

#include <algorithm>

#include <system_error>
#include <utility>

#include "app/app.hpp"
#include "app/log.hpp"
#include "app/site.hpp"
#include "app/thread_start.hpp"
#include "launcher/rules.hpp"
#include "platform/folders.hpp"
#include "platform/https_client.hpp"

namespace bw::launcher {

namespace {

constexpr std::size_t kDocumentCap = 1048576;  // the HTTPS client's cap on a document, 1 MiB

ManifestResult fetchManifest(std::string_view url, const std::atomic<bool>& stop) {
    Result<std::string> body = fetchDocument(url, stop);
    if (!body) return body.error();
    Result<Manifest> manifest = parseManifest(*body);
    if (!manifest) return manifest.error();
    return std::move(manifest).value();
}

}  // namespace

Result<std::string> fetchDocument(std::string_view url, const std::atomic<bool>& stop) {
    if (stop) return fail("stopped");
    std::string body;
    // The stop flag is read with every piece of the body and while the request waits for one (also
    // while connecting), so a stopped check doesn't hold up the launcher's closing.
    const platform::ChunkFunction collect = [&body, &stop](const char* bytes, std::uint64_t count, std::uint64_t) {
        body.append(bytes, count);
        return body.size() < kDocumentCap && !stop;
    };
    std::string message = platform::httpsRequest(url, collect, 0, nullptr, [&stop] { return !stop; });
    if (!message.empty()) return fail(std::move(message));
    return body;
}

std::string launcherManifestUrl() {
    return siteBase() + (platform::platformName() == "windows" ? "launcher/latest.json" : "launcher/latest-linux.json");
}

std::string launcherFailureLine(std::string_view error) {
    // A site that answers but has no launcher manifest: the client reports the refusal as
    // "the server said " and the status.
    for (std::string_view refusal : {"the server said 404", "the server said 403", "the server said 410"})
        if (error == refusal) return "The site doesn't offer launcher updates yet.";
    return "Couldn't look for a newer launcher (" + std::string(error) + ").";
}

void checkAll(App& app, bool fetchLibrary) {
    if (app.checking) return;
    // The last check posted its final result before ending; its thread is done or nearly so.
    if (app.checkThread.joinable()) app.checkThread.join();

    CheckRequest request;
    std::vector<std::int32_t> before;
    for (Game& game : app.games) {
        request.entries.push_back(game.entry);
        before.push_back(game.checkState);
        if (isCheckable(game.entry)) game.checkState = Checking;
    }
    request.posts = app.posts;
    request.fetchLibrary = fetchLibrary;
    request.platform = platform::platformName();
    request.cachePath = app.dataFolder / "library.json";
    request.stop = std::make_shared<std::atomic<bool>>(false);

    app.checking = true;
    app.checkStop = request.stop;
    try {
        app.checkThread = startThread([request = std::move(request)]() mutable { checkThread(std::move(request)); });
    } catch (const std::system_error& e) {
        // Without a thread nothing would ever clear `checking` or the badges: put them back.
        app.checking = false;
        app.checkStop.reset();
        for (std::size_t i = 0; i < app.games.size() && i < before.size(); ++i) app.games[i].checkState = before[i];
        setStatus(app, std::string("Couldn't look at the site: the launcher couldn't start a thread (") + e.what() + ").",
                  true);
    }
}

void checkThread(CheckRequest request) {
    const std::atomic<bool>& stop = *request.stop;
    Posts& posts = *request.posts;

    if (request.fetchLibrary) {
        Result<std::string> body = fetchDocument(siteBase() + "launcher/library.json", stop);
        if (body) {
            Result<Library> library = parseLibrary(*body, request.platform);
            if (!library) {
                logLine("library: the site's doesn't read (" + library.error() + "); keeping this one");
            } else {
                writeDataFile(request.cachePath, *body);
                request.entries = library->games;
                posts.post([library = std::move(library).value()](App& app) { onSiteLibrary(app, library); });
            }
        }
    }

    for (const GameEntry& entry : request.entries) {
        if (stop) return;
        if (!isCheckable(entry)) continue;
        posts.post([id = entry.id, result = fetchManifest(entry.manifest, stop)](App& app) {
            onGameManifest(app, id, result);
        });
    }

    if (stop) return;
    posts.post([result = fetchManifest(launcherManifestUrl(), stop)](App& app) { onLauncherManifest(app, result); });
}

void onSiteLibrary(App& app, const Library& library) {
    setLibrary(app, library);
    // The check fetches a manifest for each checkable game of the site's library and nothing
    // else: a game kept only because it is installed or running, and gone from the site, is not
    // checked, so it must not wait as checking for an answer that never comes.
    for (Game& game : app.games) {
        const bool listed = std::any_of(library.games.begin(), library.games.end(),
                                        [&](const GameEntry& entry) { return entry.id == game.entry.id; });
        if (listed && isCheckable(game.entry)) game.checkState = Checking;
        else if (game.checkState == Checking) game.checkState = Unchecked;
    }
    logLine("library: the site's (" + std::to_string(library.games.size()) + " games)");
}

void onGameManifest(App& app, const std::string& id, const ManifestResult& result) {
    Game* game = findGame(app, id);
    if (!game) return;
    if (const Manifest* manifest = std::get_if<Manifest>(&result)) {
        game->checkState = Offered;
        game->offered = *manifest;
        logLine(id + ": version " + manifest->version + " on offer");
    } else {
        game->checkState = CheckFailed;
        game->checkError = std::get<std::string>(result);
        logLine(id + ": " + game->checkError);
    }
}

void onLauncherManifest(App& app, const ManifestResult& result) {
    app.checking = false;
    if (const Manifest* manifest = std::get_if<Manifest>(&result)) {
        if (compareVersions(manifest->version, kLauncherVersion) > 0) {
            app.launcherOffer = *manifest;
            app.launcherLine = "Launcher " + manifest->version + " is out.";
        } else {
            app.launcherLine = "The launcher is up to date.";
        }
    } else {
        app.launcherLine = launcherFailureLine(std::get<std::string>(result));
    }
}

void stopCheck(App& app) {
    if (app.checkStop) *app.checkStop = true;
    if (app.checkThread.joinable()) app.checkThread.join();
    app.checking = false;
}

}  // namespace bw::launcher
