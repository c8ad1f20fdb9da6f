// Jobs: the slow work that changes the disk (install, update, repair, verify and remove a game,
// update the launcher), one at a time on a thread of its own, with progress shared through atomics
// and the outcome posted back to the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/library.hpp"
#include "launcher/manifest.hpp"

namespace bw::launcher {

struct App;
class Posts;

enum class JobKind : std::int32_t { Install = 0, Update = 1, Repair = 2, Verify = 3, Uninstall = 4, LauncherUpdate = 5 };

// "install", "launcher update": how the log names the kind.
std::string_view jobLogWord(JobKind kind);
// "downloading and checking it": what the status line says while the job runs.
std::string_view jobProgressText(JobKind kind);

// Written by the job thread, read by the UI thread each frame; each field on its own.
struct JobState {
    std::atomic<std::int32_t> phase{0};
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> cancel{false};
};

// What the job thread works on; it reads nothing of the App.
struct JobRequest {
    JobKind kind = JobKind::Install;
    std::string gameId;
    GameEntry entry;
    Manifest manifest;
    std::filesystem::path dataFolder;
    std::filesystem::path gamesRoot;
    std::shared_ptr<JobState> state;
    std::shared_ptr<Posts> posts;
};

// What the job thread hands back.
struct JobOutcome {
    JobKind kind = JobKind::Install;
    std::string gameId;
    std::optional<std::string> error;
    std::vector<std::string> lines;  // a verify's problem lines
    std::string version;  // the version the job put in place (install, update, repair)
};

// The whole percentage of done out of total, 0 to 100, done beyond total counting as total; 0
// when total is 0. Exact integer arithmetic, so the bar and the badge never disagree.
int progressPercent(std::uint64_t done, std::uint64_t total);

// Starts a job unless one runs or the game is running; id empty for the launcher's own job.
void startJob(App& app, JobKind kind, std::string_view gameId);

// Stores the progress; answers false once the job was asked to stop.
bool reportProgress(JobState& state, std::int32_t phase, std::uint64_t done, std::uint64_t total);
bool reportDownload(JobState& state, std::uint64_t done, std::uint64_t total);

// The job thread's body: does the work and posts the outcome.
void jobWorker(JobRequest request);

// Run on the UI thread with the outcome: joins the thread, ends the job, reports.
void onJobDone(App& app, const JobOutcome& outcome);

// Asks a running job to stop and waits for its thread; its outcome is never reported.
void stopJob(App& app);

}  // namespace bw::launcher
