// The background check of the site: the library, every game's manifest and the launcher's own
// manifest, fetched one after another on a thread of its own and posted back to the UI thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "launcher/library.hpp"
#include "launcher/manifest.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

struct App;
class Posts;

// A fetch of one document that gives up ("stopped") as soon as `stop` is set.
Result<std::string> fetchDocument(std::string_view url, const std::atomic<bool>& stop);

struct CheckRequest {
    std::shared_ptr<Posts> posts;
    std::vector<GameEntry> entries;
    bool fetchLibrary = false;
    std::string platform;
    std::filesystem::path cachePath;
    std::shared_ptr<std::atomic<bool>> stop;
};

// A manifest the site offers, or why there is none.
using ManifestResult = std::variant<Manifest, std::string>;

// Starts a check unless one runs; fetchLibrary also asks for the site's library first.
void checkAll(App& app, bool fetchLibrary);

// The launcher manifest's address: base + "launcher/latest-linux.json" here.
std::string launcherManifestUrl();

// The thread's body.
void checkThread(CheckRequest request);

// The three results, run on the UI thread.
void onSiteLibrary(App& app, const Library& library);
void onGameManifest(App& app, const std::string& id, const ManifestResult& result);
void onLauncherManifest(App& app, const ManifestResult& result);

// The settings screen's launcher line when the launcher's manifest couldn't be had.
std::string launcherFailureLine(std::string_view error);

// Asks a running check to stop and waits for its thread (a fetch ends within the HTTPS client's
// time-outs). Its posts that are still queued may run; they only report.
void stopCheck(App& app);

}  // namespace bw::launcher
