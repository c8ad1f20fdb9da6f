// Jobs: starting one from the UI thread, the job thread's work, and the report of its outcome.
#include "app/jobs.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/app.hpp"
#include "app/launcher_update.hpp"
#include "app/thread_start.hpp"
#include "launcher/https_fetcher.hpp"
#include "launcher/rules.hpp"
#include "launcher/store.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace {

// Runs slow work beside the UI, one job at a time. startJob copies what the work needs into a
// JobRequest and starts jobWorker on its own thread. The worker writes progress into the shared
// JobState and ends by posting onJobDone, which joins the thread and turns the outcome into a
// status text. A set app.job means a job is under way: startJob refuses a second one, and
// onJobDone and stopJob clear it only after the join. Cancelling just sets a flag, which the
// worker learns of when it next reports progress.
struct JobTexts {
    std::string_view logWord;
    std::string_view progress;
};

// Indexed by the number of the JobKind, so the rows must keep the enum's order, and a new kind
// needs its row here or textsOf reads past the end.
constexpr JobTexts kJobTexts[] = {
    {"install", "downloading and checking it"},
    {"update", "downloading the update and checking it"},
    {"repair", "downloading and checking it again"},
    {"verify", "checking every file"},
    {"uninstall", "removing it"},
    {"launcher update", "downloading the new launcher"},
};

const JobTexts& textsOf(JobKind kind) { return kJobTexts[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view jobLogWord(JobKind kind) { return textsOf(kind).logWord; }
std::string_view jobProgressText(JobKind kind) { return textsOf(kind).progress; }

int progressPercent(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    // 128 bits because done * 100 can overflow 64 bits. The division rounds down: 199 of 200 gives
    // 19900 / 200 = 99, so 100 appears only once done reaches total.
    const unsigned __int128 part = std::min(done, total);
    return static_cast<int>(part * 100 / total);
}

// The three stores are separate, so a reader may pair a new done with an old total;
// progressPercent's clamp keeps that within 100. The answer is how a cancel reaches the code doing
// the work.
bool reportProgress(JobState& state, std::int32_t phase, std::uint64_t done, std::uint64_t total) {
    state.phase = phase;
    state.done = done;
    state.total = total;
    return !state.cancel;
}

bool reportDownload(JobState& state, std::uint64_t done, std::uint64_t total) {
    return reportProgress(state, static_cast<std::int32_t>(Phase::Downloading), done, total);
}

void startJob(App& app, JobKind kind, std::string_view gameId) {
    // app.job is cleared only once its thread was joined or failed to start, so past this test
    // jobThread is free to be assigned again.
    if (app.job) return;
    const Game* game = gameId.empty() ? nullptr : findGame(app, gameId);
    if (game && game->running) {
        setStatus(app, "Close " + displayTitle(game->entry.title) + " first.", true);
        return;
    }

    JobRequest request;
    request.kind = kind;
    request.gameId = std::string(gameId);
    // Entry and manifest are copied, so the UI thread may change the game while the job works from
    // what was offered at its start.
    if (game) request.entry = game->entry;
    if (kind == JobKind::LauncherUpdate)
        request.manifest = app.launcherOffer.value_or(Manifest{});
    else if (game)
        request.manifest = game->offered;
    request.dataFolder = app.dataFolder;
    request.gamesRoot = platform::utf8ToPath(gamesRoot(app.settings.installRoot));
    request.state = std::make_shared<JobState>();
    request.posts = app.posts;

    // Taken before the thread starts, because the request is moved into it below. From here the UI
    // shares the JobState with the worker and shows the job as running.
    app.job = request.state;
    app.jobKind = kind;
    app.jobGameId = request.gameId;

    std::string line = "start: " + std::string(jobLogWord(kind));
    if (!gameId.empty()) line += " " + std::string(gameId);
    logLine(line);
    const std::string who = game ? displayTitle(game->entry.title) + ": " : std::string("Launcher: ");
    app.status = who + std::string(jobProgressText(kind)) + "...";
    app.statusIsError = false;

    try {
        // mutable lets the closure move its own request on into jobWorker instead of copying it.
        app.jobThread = startThread([request = std::move(request)]() mutable { jobWorker(std::move(request)); });
    } catch (const std::system_error& e) {
        // No thread means no outcome would ever come: end the job here so the buttons come back.
        app.job.reset();
        setStatus(app, who + "the launcher couldn't start the work (" + e.what() + ").", true);
    }
}

void jobWorker(JobRequest request) {
    HttpsFetcher fetcher;
    // The store is given a pointer to the fetcher, so the fetcher is declared first and destroyed
    // last.
    Store store(request.dataFolder, request.gamesRoot, &fetcher);
    // The request's shared pointer keeps this state alive until the worker returns, whatever the
    // App does with its own.
    JobState& state = *request.state;
    const StoreProgress progress = [&state](Phase phase, std::uint64_t done, std::uint64_t total) {
        return reportProgress(state, static_cast<std::int32_t>(phase), done, total);
    };

    JobOutcome outcome;
    outcome.kind = request.kind;
    outcome.gameId = request.gameId;
    switch (request.kind) {
        case JobKind::Install:
        case JobKind::Update:
        case JobKind::Repair: {
            const auto part = store.downloadPath(request.gameId, request.manifest.version);
            std::error_code ec;
            // Only for the log: install is called the same way with or without a partial download,
            // and a size that can't be read just leaves the line out.
            if (std::filesystem::is_regular_file(part, ec)) {
                const auto size = std::filesystem::file_size(part, ec);
                if (!ec)
                    logLine(request.gameId + ": carrying on from " + formatBytes(size) + " already downloaded");
            }
            Status done = store.install(request.entry, request.manifest, progress);
            if (!done) outcome.error = done.error();
            else outcome.version = request.manifest.version;
            break;
        }
        case JobKind::Verify: {
            auto lines = store.verify(request.gameId, progress);
            if (!lines) outcome.error = lines.error();
            else outcome.lines = std::move(lines).value();
            break;
        }
        case JobKind::Uninstall: {
            Status done = store.remove(request.gameId, progress);
            if (!done) outcome.error = done.error();
            break;
        }
        case JobKind::LauncherUpdate: {
            Status done = updateLauncher(request, fetcher);
            if (!done) outcome.error = done.error();
            else outcome.version = request.manifest.version;
            break;
        }
    }
    if (outcome.error) logLine("failed: " + *outcome.error);
    // The worker's last step. It never touches the App itself: the closure owns the outcome and is
    // given the App by the UI thread that runs it.
    request.posts->post([outcome = std::move(outcome)](App& app) { onJobDone(app, outcome); });
}

void onJobDone(App& app, const JobOutcome& outcome) {
    // The outcome was posted as the worker's last step, so this waits only for the thread to wind
    // up.
    if (app.jobThread.joinable()) app.jobThread.join();
    app.job.reset();

    // Handled before the lookup below, since the launcher's own job has no game to find.
    if (outcome.kind == JobKind::LauncherUpdate) {
        if (outcome.error) {
            setStatus(app, "The launcher update didn't go in: " + *outcome.error + ".", true);
        } else {
            app.launcherReady = true;
            setStatus(app, "The new launcher is in place. RESTART LAUNCHER (in Settings) to use it.", false);
        }
        return;
    }

    Game* game = findGame(app, outcome.gameId);
    if (!game) return;
    // Read again after a failure too, so the game shows what the store holds now and not what it
    // held before the job.
    game->receipt = app.store ? app.store->installedReceipt(outcome.gameId) : std::nullopt;
    const std::string title = displayTitle(game->entry.title);

    if (outcome.error) {
        // A stopped job comes back as an error with exactly this text; changing it where it is
        // made would turn a stop into a red failure message.
        if (*outcome.error == "cancelled")
            setStatus(app, "Stopped. What's downloaded so far is kept: INSTALL carries on from there.", false);
        else
            setStatus(app, title + ": " + *outcome.error + ".", true);
        // Leaves game->problems alone, so a failed repair still offers REPAIR for the files found
        // earlier.
        return;
    }
    switch (outcome.kind) {
        case JobKind::Install:
            setStatus(app, title + " is installed and checked. PLAY when you're ready.", false);
            break;
        case JobKind::Update:
            // The version comes with the outcome: the receipt may be gone again by now.
            setStatus(app, title + " is updated to " + outcome.version + ". Saves and settings are where they were.",
                      false);
            break;
        case JobKind::Repair:
            setStatus(app, title + " is repaired: every file checked.", false);
            break;
        case JobKind::Verify:
            // Replaces the earlier list even when the new one is empty, which is what clears NEEDS
            // REPAIR. The return below skips the clear() at the end, which would wipe the list
            // just stored.
            game->problems = outcome.lines;
            if (!outcome.lines.empty()) {
                setStatus(app,
                          title + ": " + std::to_string(outcome.lines.size()) + " file(s) missing or changed (" +
                              outcome.lines.front() + "). REPAIR puts them right.",
                          true);
            } else {
                const std::size_t files = game->receipt ? game->receipt->files.size() : 0;
                setStatus(app, title + ": all " + std::to_string(files) + " files are there and unchanged.", false);
            }
            return;
        case JobKind::Uninstall:
            setStatus(app, title + " is removed. Its saves and settings are still there if it's installed again.",
                      false);
            break;
        // Not reached, as the launcher's job returned above.
        case JobKind::LauncherUpdate:
            break;
    }
    // After a successful install, update, repair or removal, an earlier verify's list no longer
    // describes the files.
    game->problems.clear();
}

void stopJob(App& app) {
    // Set before the join, which would otherwise wait for the whole job. The wait still lasts
    // until the worker next checks the flag, and a launcher update past its download runs to its
    // end.
    if (app.job) app.job->cancel = true;
    if (app.jobThread.joinable()) app.jobThread.join();
    app.job.reset();
}

}  // namespace bw::launcher
