// Jobs against a local HTTPS site: install with progress, cancel and resume, verify and repair,
// the outcome texts, refusals, a thread that can't start, and the launcher's own update.
#include <gtest/gtest.h>

#include "app/jobs.hpp"
#include "app/thread_start.hpp"
#include "tests/app/app_fixture.hpp"
#include "tests/support/https_site_fixture.hpp"

namespace bw::launcher {
namespace {

// Runs the real jobs against a local HTTPS site and checks the state, status text, log and files
// they leave. startJob puts a JobState in app.job and does the work on app.jobThread; the outcome
// comes back as a post, which runs on the test's thread while drainUntil drains the queue, and
// app.job is empty once it has been handled. A test on the demo game calls offerDemo first, since
// a job needs a game in the library with a manifest on offer. Launcher updates take their manifest
// from app.launcherOffer instead and pass an empty id.
class Jobs : public test::SiteAppTest {
protected:
    // The demo game on the site, offered to the App as the check would leave it.
    void offerDemo(std::size_t padding = 0) {
        demo = test::publishGame(*site, "demo", "1.0", padding);
        // The library has to come first, because games[0] exists only after it. The next two lines
        // then write what a check would have found, so no check has to run.
        setLibrary(app, parseLibrary(test::libraryJson({{"demo", "BRAMWICK: DEMO", demo.manifestUrl}}), "linux").value());
        app.games[0].checkState = Offered;
        app.games[0].offered = parseManifest(test::readFile(site->root() / "games/demo/latest-linux.json")).value();
    }
    void runJob(JobKind kind, const std::string& id = "demo") {
        startJob(app, kind, id);
        // A start that was refused leaves app.job empty as well, so this returns at once and the
        // caller's checks on the status show it. A failed ASSERT here leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(test::drainUntil(app, [&] { return !app.job; }));
    }

    test::PublishedGame demo;
};

TEST_F(Jobs, InstallReportsProgressAndTheOutcome) {
    offerDemo(300000);
    // Slowed down so that the test can catch the download half done; at full speed it could finish
    // between two looks at the job.
    site->drip(demo.zipPath, 16384, 5);
    startJob(app, JobKind::Install, "demo");
    EXPECT_EQ(app.status, "DEMO: downloading and checking it...");
    EXPECT_EQ(home.log().find("downloading and checking"), std::string::npos);  // no log line for it
    bool sawDownload = false;
    // The condition also takes notes: each time round it looks for a download under way with the
    // right total. app.job is tested first because it goes empty when the outcome has been
    // handled.
    ASSERT_TRUE(test::drainUntil(app, [&] {
        if (app.job && app.job->phase == static_cast<int>(Phase::Downloading) && app.job->done > 0 &&
            app.job->total == demo.zipBytes.size())
            sawDownload = true;
        return !app.job;
    }));
    EXPECT_TRUE(sawDownload);
    EXPECT_EQ(app.status, "DEMO is installed and checked. PLAY when you're ready.");
    EXPECT_FALSE(app.statusIsError);
    ASSERT_TRUE(app.games[0].installed());
    EXPECT_EQ(app.games[0].receipt->version, "1.0");
    // The finished thread must have been joined: assigning a new std::thread over a joinable one
    // ends the program.
    EXPECT_FALSE(app.jobThread.joinable());
    EXPECT_NE(home.log().find("start: install demo"), std::string::npos);
}

TEST_F(Jobs, CancelKeepsTheDownloadAndTheNextInstallCarriesOn) {
    offerDemo(400000);
    site->drip(demo.zipPath, 8192, 10);
    startJob(app, JobKind::Install, "demo");
    // Waits until some bytes have arrived, so that there is a part to keep when the job is
    // cancelled.
    ASSERT_TRUE(test::drainUntil(app, [&] { return app.job && app.job->done > 20000; }));
    // This is only a request. The job thread notices the flag itself and still ends through an
    // ordinary outcome, which is why the test waits again.
    app.job->cancel = true;  // what CANCEL does
    ASSERT_TRUE(test::drainUntil(app, [&] { return !app.job; }));
    EXPECT_EQ(app.status, "Stopped. What's downloaded so far is kept: INSTALL carries on from there.");
    EXPECT_FALSE(app.statusIsError);
    EXPECT_NE(home.log().find("failed: cancelled"), std::string::npos);
    const auto part = app.store->downloadPath("demo", "1.0");
    ASSERT_TRUE(std::filesystem::exists(part));

    site->clearFaults();
    runJob(JobKind::Install);
    EXPECT_NE(home.log().find("demo: carrying on from "), std::string::npos);
    EXPECT_NE(home.log().find(" already downloaded"), std::string::npos);
    EXPECT_EQ(app.status, "DEMO is installed and checked. PLAY when you're ready.");
    // rfind from position 0 is a "starts with" test. A Range header on the last request shows that
    // the server was asked for the rest and not for the whole zip again.
    EXPECT_EQ(site->requests().back().range.rfind("bytes=", 0), 0u);
}

// Each step builds on the one before: install, verify clean, damage, verify, repair, uninstall.
TEST_F(Jobs, VerifyFindsChangesAndRepairClearsThem) {
    offerDemo();
    runJob(JobKind::Install);
    runJob(JobKind::Verify);
    EXPECT_EQ(app.status, "DEMO: all 3 files are there and unchanged.");
    // A copy of the path, since later jobs may replace the receipt it comes from.
    const auto dir = app.games[0].receipt->dir;
    // Opening the stream empties the file first, so its content is replaced. With the removal
    // below that makes one changed and one missing file, the 2 problems expected out of 3 files.
    std::ofstream(dir / "data/readme.txt") << "changed";
    std::filesystem::remove(dir / "data/padding.bin");
    runJob(JobKind::Verify);
    ASSERT_EQ(app.games[0].problems.size(), 2u);
    EXPECT_TRUE(app.statusIsError);
    EXPECT_EQ(app.status, "DEMO: 2 file(s) missing or changed (" + app.games[0].problems[0] + "). REPAIR puts them right.");
    runJob(JobKind::Repair);
    EXPECT_EQ(app.status, "DEMO is repaired: every file checked.");
    EXPECT_TRUE(app.games[0].problems.empty());
    runJob(JobKind::Uninstall);
    EXPECT_EQ(app.status, "DEMO is removed. Its saves and settings are still there if it's installed again.");
    EXPECT_FALSE(app.games[0].installed());
}

// The failed repair put nothing right, so the problem found earlier has to stay on the game.
TEST_F(Jobs, ErrorsKeepProblemsAndNameTheGame) {
    offerDemo();
    app.games[0].problems = {"missing: a"};
    site->answerStatus(demo.zipPath, 404);
    runJob(JobKind::Repair);
    EXPECT_EQ(app.status, "DEMO: the server said 404.");
    EXPECT_TRUE(app.statusIsError);
    EXPECT_EQ(app.games[0].problems, (std::vector<std::string>{"missing: a"}));
}

TEST_F(Jobs, UpdateTextTakesTheVersionFromTheOutcome) {
    offerDemo();
    // The job's receipt is gone again by the time the outcome runs: the text still names the version.
    onJobDone(app, JobOutcome{JobKind::Update, "demo", std::nullopt, {}, "2.5"});
    // The manifest on offer says 1.0, so 2.5 can only have come from the outcome.
    EXPECT_EQ(app.status, "DEMO is updated to 2.5. Saves and settings are where they were.");
    EXPECT_FALSE(app.games[0].installed());
}

TEST_F(Jobs, RefusedWhileTheGameRunsOrAJobRuns) {
    offerDemo();
    app.games[0].running = true;
    startJob(app, JobKind::Update, "demo");
    EXPECT_FALSE(app.job);
    EXPECT_EQ(app.status, "Close DEMO first.");
    EXPECT_TRUE(app.statusIsError);

    app.games[0].running = false;
    // A bare state with no thread behind it is enough to make the App look busy.
    app.job = std::make_shared<JobState>();  // another job runs
    startJob(app, JobKind::Install, "demo");
    EXPECT_FALSE(app.jobThread.joinable());
    // Nothing else would ever clear this hand-made state, as no job will report an outcome for it.
    app.job.reset();
}

TEST_F(Jobs, ThreadThatCannotStartEndsTheJob) {
    offerDemo();
    // Throws what std::thread's constructor throws when the system has no thread to give.
    setThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    startJob(app, JobKind::Install, "demo");
    EXPECT_FALSE(app.job);
    EXPECT_TRUE(app.statusIsError);
    // Only the start is compared, because the system's own error text follows the bracket.
    EXPECT_TRUE(app.status.starts_with("DEMO: the launcher couldn't start the work (")) << app.status;
    // The starter outlives this test's App, so it is put back before the next job and the next
    // test.
    setThreadStarter({});
    runJob(JobKind::Install);  // and the next one runs
    EXPECT_EQ(app.status, "DEMO is installed and checked. PLAY when you're ready.");
}

TEST_F(Jobs, LauncherUpdateFailures) {
    struct Case {
        const char* name;
        std::vector<test::ZipEntry> zip;
        bool wrongChecksum;
        const char* status;
        bool downloadKept;
    } cases[] = {
        {"checksum", {{"BRAMWICK Launcher", "new"}}, true,
         "The launcher update didn't go in: the download didn't match its checksum; try again.", false},
        {"no program", {{"readme.txt", "hi"}, {"bin/bramwick launcher", "x"}}, false,
         "The launcher update didn't go in: the download has no launcher in it.", true},
        // The unpacker quotes the name as the archive has it: a line break or a stray byte in it
        // must not reach the status line and the log.
        {"a name that breaks the line", {{"../caf\xe9\n2024-01-01 00:00:00  forged", "x"}}, false,
         "The launcher update didn't go in: a name in the zip points outside it: ../caf??2024-01-01 00:00:00  forged.",
         true},
    };
    for (const Case& c : cases) {
        const std::string zip = test::zipBytes(c.zip);
        site->put("launcher/launcher-1.2.0.zip", zip);
        app.launcherOffer = Manifest{"1.2.0", "launcher-1.2.0.zip",
                                     c.wrongChecksum ? std::string(64, '0') : platform::sha256Hex(zip), zip.size(), ""};
        runJob(JobKind::LauncherUpdate, "");
        EXPECT_EQ(app.status, c.status) << c.name;
        EXPECT_TRUE(app.statusIsError) << c.name;
        EXPECT_FALSE(app.launcherReady) << c.name;
        const auto downloads = home.dataFolder() / "downloads";
        EXPECT_EQ(std::filesystem::exists(downloads / "launcher-1.2.0.zip.part"), c.downloadKept) << c.name;
        EXPECT_FALSE(std::filesystem::exists(downloads / "launcher-staging")) << c.name;
        // All cases use the same file name, so a kept part would otherwise be there when the next
        // case starts its download.
        std::filesystem::remove_all(downloads);
    }
}

// Here the program lies in a folder inside the zip and is compressed, and an older program is
// already in place to be replaced. After success the downloaded part is removed, unlike in the
// refused cases above.
TEST_F(Jobs, LauncherUpdatePutsTheNewProgramInPlace) {
    const std::string zip = test::zipBytes({{"BRAMWICK Launcher/BRAMWICK Launcher", "#!/bin/sh\n", test::ZipMethod::Deflated}});
    site->put("launcher/launcher-1.2.0.zip", zip);
    app.launcherOffer = Manifest{"1.2.0", "launcher-1.2.0.zip", platform::sha256Hex(zip), zip.size(), ""};
    std::filesystem::create_directories(platform::installDir());
    std::ofstream(platform::installedExePath()) << "old";
    runJob(JobKind::LauncherUpdate, "");
    EXPECT_EQ(app.status, "The new launcher is in place. RESTART LAUNCHER (in Settings) to use it.");
    EXPECT_TRUE(app.launcherReady);
    EXPECT_EQ(test::readFile(platform::installedExePath()), "#!/bin/sh\n");
    EXPECT_FALSE(std::filesystem::exists(home.dataFolder() / "downloads/launcher-1.2.0.zip.part"));
}

}  // namespace
}  // namespace bw::launcher
