// The program swap of a launcher update: the new program runs afterwards, and the installed program
// stays usable whichever step fails.
#include "platform/exe_swap.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/folders.hpp"
#include "platform/process.hpp"
#include "tests/platform/failing_renames.hpp"
#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_home.hpp"
#include "tests/support/wait_until.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;
using bw::test::failingRenames;
using bw::test::readFile;

namespace {

// The installed script exits with 1 and the downloaded one with 7, so either the text or the exit
// code tells which program lies at a name. Members are initialised in the order they are declared:
// `home_` must stay first, because `download_` is built from its scratch folder, and `program_` is
// worked out only once.
class ExeSwap : public ::testing::Test {
protected:
    ExeSwap() {
        bw::test::writeScript(program_, "exit 1");
        // An unpacked program comes without execute bits.
        bw::test::writeFile(download_, "#!/bin/sh\nexit 7\n");
        // This call replaces the whole set of permissions, so no execute bit remains. The first
        // test can run the program only if the swap adds one.
        fs::permissions(download_, fs::perms::owner_read | fs::perms::owner_write);
    }

    bw::test::ScratchHome home_;
    const fs::path program_ = installedExePath();
    const fs::path download_ = home_.scratch() / "unpacked" / "BRAMWICK Launcher";
    // Must match, byte for byte, what writeScript makes of "exit 1", since the tests compare it
    // with the file's contents.
    const std::string installedText_ = "#!/bin/sh\nexit 1\n";
};

TEST_F(ExeSwap, NewProgramRunsAndTheOldOneWaitsAside) {
    const bw::Status swapped = replaceLauncherExe(download_);
    ASSERT_TRUE(swapped) << swapped.error();
    EXPECT_EQ(readFile(oldNeighbour(program_)), installedText_);
    EXPECT_FALSE(fs::exists(newNeighbour(program_)));

    auto started = startGame(program_, program_.parent_path());
    ASSERT_TRUE(started) << started.error();
    ProcessHandle process = *started;
    std::optional<std::uint32_t> code;
    // The predicate stores each poll's result in `code`, which stays empty while the program runs.
    // If the wait times out, `code` is still empty and the next check fails.
    bw::test::waitUntil([&] { return (code = pollProcess(process)).has_value(); });
    EXPECT_EQ(code, 7u);

    // The old program outlives the swap and goes only with this call, which must leave the new one
    // where it is.
    removeOldLauncherExe();
    EXPECT_FALSE(fs::exists(oldNeighbour(program_)));
    EXPECT_TRUE(fs::exists(program_));
}

// The two failures come at different points. Without a download, the new neighbour can't be
// written and the installed program isn't touched. Without an installed program, the new neighbour
// is already written when setting the old one aside fails, so a file is left behind for
// removeOldLauncherExe to clear.
TEST_F(ExeSwap, FailuresBeforeTheSwapLeaveTheInstalledProgram) {
    const bw::Status missingDownload = replaceLauncherExe(home_.scratch() / "nothing");
    ASSERT_FALSE(missingDownload);
    EXPECT_EQ(missingDownload.error(), "can't write " + newNeighbour(program_).string());
    EXPECT_EQ(readFile(program_), installedText_);

    fs::remove(program_);
    const bw::Status nothingInstalled = replaceLauncherExe(download_);
    ASSERT_FALSE(nothingInstalled);
    EXPECT_EQ(nothingInstalled.error(), "can't move the old launcher aside");
    EXPECT_TRUE(fs::exists(newNeighbour(program_))) << "left for the next start to delete";
    removeOldLauncherExe();
    EXPECT_FALSE(fs::exists(newNeighbour(program_)));
}

TEST_F(ExeSwap, FailedLastRenamePutsTheOldProgramBackOrSaysWhereItIs) {
    struct Case {
        const char* name;
        std::set<int> failing;  // renames that fail: 2 puts the new program in, 3 puts the old one back
        std::string message;
        fs::path oldProgramAt;
    };
    const Case cases[] = {
        {"put back", {2}, "can't put the new launcher in place", program_},
        {"can't be put back", {2, 3},
         "can't put the new launcher in place (the old launcher is now " + oldNeighbour(program_).string() + ")",
         oldNeighbour(program_)},
    };
    // Each row gets its own failingRenames, whose count starts again at 1. With {2}, rename 1 sets
    // the old program aside, 2 fails and 3 brings it back to `program_`. With {2, 3}, the way back
    // fails too and the old program stays at its neighbour name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that isn't there is no error, so this also works for the first row.
        fs::remove(oldNeighbour(program_));
        bw::test::writeScript(program_, "exit 1");
        const bw::Status swapped = swapProgramFile(program_, download_, failingRenames(c.failing));
        ASSERT_FALSE(swapped);
        EXPECT_EQ(swapped.error(), c.message);
        EXPECT_EQ(readFile(c.oldProgramAt), installedText_);
        EXPECT_TRUE(fs::exists(newNeighbour(program_)));
    }
}

// A swap that could put neither program in place leaves the only copy of the launcher at ".old":
// the next update puts it back before it sets anything aside, or refuses.
TEST_F(ExeSwap, TheOnlyCopyOfTheLauncherIsNeverDeleted) {
    const fs::path old = oldNeighbour(program_);
    // A fatal assertion leaves only the lambda, not the test around it. That is why each call is
    // wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto leaveOnlyTheOldCopy = [&] {
        fs::remove(old);
        bw::test::writeScript(program_, "exit 1");
        ASSERT_FALSE(swapProgramFile(program_, download_, failingRenames({2, 3})));
        ASSERT_FALSE(fs::exists(program_));
        ASSERT_EQ(readFile(old), installedText_);
    };
    {
        SCOPED_TRACE("put back, then swapped");
        ASSERT_NO_FATAL_FAILURE(leaveOnlyTheOldCopy());
        const bw::Status swapped = replaceLauncherExe(download_);
        ASSERT_TRUE(swapped) << swapped.error();
        // Both texts together prove the order: the old copy went back to the program's name first
        // and was then set aside again, instead of being overwritten or lost.
        EXPECT_EQ(readFile(program_), "#!/bin/sh\nexit 7\n");
        EXPECT_EQ(readFile(old), installedText_);
    }
    {
        SCOPED_TRACE("can't be put back");
        ASSERT_NO_FATAL_FAILURE(leaveOnlyTheOldCopy());
        // With no program in place, the first rename is the one that puts the old copy back, so
        // failing number 1 stops the swap before anything else moves.
        const bw::Status swapped = swapProgramFile(program_, download_, failingRenames({1}));
        ASSERT_FALSE(swapped);
        EXPECT_EQ(swapped.error(), "can't put the old launcher back in place");
        EXPECT_EQ(readFile(old), installedText_);
        EXPECT_FALSE(fs::exists(program_));
    }
    {
        // A link to itself: there is something at the program's name, but no stat can say what.
        SCOPED_TRACE("can't tell whether a launcher is in place");
        ASSERT_NO_FATAL_FAILURE(leaveOnlyTheOldCopy());
        // The target is a bare file name, which is resolved in the link's own folder and so leads
        // back to the link. Following it fails with an error other than "not found", and the swap
        // must not take that for a free name.
        fs::create_symlink(program_.filename(), program_);
        const bw::Status swapped = replaceLauncherExe(download_);
        ASSERT_FALSE(swapped);
        EXPECT_EQ(swapped.error(), "can't check the installed launcher " + program_.string());
        EXPECT_EQ(readFile(old), installedText_);
        // is_symlink looks at the link itself. fs::exists would follow the loop and throw.
        EXPECT_TRUE(fs::is_symlink(program_));
    }
}

}  // namespace
