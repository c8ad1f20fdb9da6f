// Kills a real install process at random moments of an update and runs recovery afterwards: the
// game must always be whole, either the version it had or the one it was being updated to, with
// a receipt that matches its files exactly and no work folder left beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/launcher/store_fixture.hpp"
#include "tests/support/run_program.hpp"

using namespace bw::launcher;
using namespace bw::test;

namespace {

// Enough files, of sizes that differ between the versions, to make unpacking, hashing and
// deleting take long enough for the kills to land in every step.
std::vector<ZipEntry> bulkyGame(const std::string& version, std::size_t extra) {
    std::vector<ZipEntry> entries = gameFiles(version);
    for (int i = 0; i < 150; ++i)
        entries.push_back({"moor/data/part" + std::to_string(i) + ".bin", std::string(2000 + 7 * i + extra, char('a' + i % 26))});
    entries.push_back({"moor/data/big.bin", std::string(400000 + extra, 'b'), ZipMethod::Deflated});
    return entries;
}

struct Outcome {
    bool killed = false;
    int exitCode = -1;
    std::chrono::microseconds ran{};  // from the start of the install to its end
};

// Starts the helper installing `version` and waits until it is about to install; then lets it run
// for `killAfter` and kills it (unless it ended first), or without `killAfter` lets it finish.
Outcome installAndKill(const StoreWorld& world, const fs::path& zip, const std::string& version,
                       std::optional<std::chrono::microseconds> killAfter) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = startProgram({BW_STORE_KILL_HELPER, world.data.string(), world.games.string(), zip.string(), version},
                                   -1, pipeFds[1], true);
    ::close(pipeFds[1]);
    EXPECT_GT(pid, 0);
    Outcome outcome;
    if (pid <= 0) return outcome;
    char ready = 0;
    EXPECT_EQ(::read(pipeFds[0], &ready, 1), 1);
    ::close(pipeFds[0]);
    const auto start = std::chrono::steady_clock::now();
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    outcome.killed = WIFSIGNALED(status);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

TEST(StoreKill, AnInstallKilledAtAnyMomentRecoversToOneWholeVersion) {
    StoreWorld world;
    const std::vector<std::string> versions = {"1.0.0", "2.0.0"};
    std::vector<fs::path> zips;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        zips.push_back(world.scratch / ("moor-" + versions[i] + ".zip"));
        writeZip(zips.back(), bulkyGame(versions[i], i));
    }
    ASSERT_EQ(world.store.install(world.entry(), world.publish(world.entry(), versions[0], bulkyGame(versions[0], 0)), {}).error(), "");

    // Killed before it began: nothing has changed.
    ASSERT_TRUE(installAndKill(world, zips[1], versions[1], std::chrono::microseconds(0)).killed);
    EXPECT_EQ(world.store.recover(), std::vector<std::string>{});
    EXPECT_EQ(world.store.installedReceipt("moor")->version, versions[0]);
    // How long one whole update takes here: the kills are spread over that time.
    const Outcome whole = installAndKill(world, zips[1], versions[1], std::nullopt);
    ASSERT_EQ(whole.exitCode, 0);
    std::size_t current = 1;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, whole.ran.count());
    int killed = 0;
    std::set<std::string> linesSeen;
    // At least 24 rounds, and more while fewer than 8 kills have landed: on a loaded machine an install
    // can run faster than the one measured, so the kills' share varies from run to run.
    for (int round = 0; round < 24 || (killed < 8 && round < 200); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t next = 1 - current;
        const Outcome run = installAndKill(world, zips[next], versions[next], std::chrono::microseconds(moment(random)));
        if (run.killed) {
            ++killed;
        } else {
            EXPECT_EQ(run.exitCode, 0);
        }

        for (const std::string& line : world.store.recover()) linesSeen.insert(line);
        const std::optional<Receipt> receipt = world.store.installedReceipt("moor");
        ASSERT_TRUE(receipt);
        ASSERT_TRUE(receipt->version == versions[current] || receipt->version == versions[next]) << receipt->version;
        EXPECT_EQ(verifyFiles(*receipt, {}), std::vector<std::string>{});
        const auto files = scanFiles(world.gameFolder(), {});
        ASSERT_TRUE(files.ok());
        EXPECT_EQ(*files, receipt->files);  // nothing of the other version mixed in
        EXPECT_TRUE(isLauncherFolder(world.gameFolder(), "moor"));
        EXPECT_EQ(entriesOf(world.games), std::set<std::string>{"moor"});
        EXPECT_EQ(entriesOf(world.data / "receipts"), std::set<std::string>{"moor.json"});
        current = receipt->version == versions[0] ? 0 : 1;
    }
    EXPECT_GE(killed, 8) << "the kills should land while the install runs";
    std::string seen;
    for (const std::string& line : linesSeen) seen += line + "; ";
    RecordProperty("recovery_lines", seen);
}

}  // namespace
