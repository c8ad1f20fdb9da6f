// Self-install into a temporary home: exactly the files it leaves, the entries it writes, a second
// install from the installed copy, and where each failure stops.
#include "platform/self_install.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/desktop_entry.hpp"
#include "tests/platform/desktop_entry_reader.hpp"
#include "tests/platform/failing_renames.hpp"
#include "tests/platform/file_tree.hpp"
#include "tests/platform/install_fixture.hpp"
#include "tests/platform/run_tool.hpp"
#include "platform/sha256/sha256.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;
using bw::test::fileTree;
using bw::test::readFile;
using Tree = std::set<std::string>;

namespace {

// Installs into a temporary home and compares the result on disk with exact trees, bytes and
// messages. Most tests go through the fixture's install(), whose first argument asks for the
// desktop shortcut; the rename test calls placeProgramFile directly so that it can choose which
// rename fails. The path helpers are called inside the tests, not stored in globals, because they
// depend on the home that the fixture sets up. The table-driven tests share one home between their
// cases, so each loop first clears or overwrites what the case before left.
fs::path menuEntry() { return startMenuProgramsDir() / "bramwick-launcher.desktop"; }

class SelfInstall : public bw::test::InstallHome {
protected:
    fs::path desktopEntry() const { return home_.home() / "Desktop" / "bramwick-launcher.desktop"; }

    // Needs desktop-file-validate in PATH: if it can't be started, runTool leaves the exit code at
    // -1 and the first check fails. The output must be empty too, so a remark that still exits
    // with 0 counts as a failure. The output file lies beside the home, not in it, and so stays
    // out of the home's tree.
    void expectValid(const fs::path& entry) {
        const auto run = bw::test::runTool({"desktop-file-validate", entry.string()}, home_.scratch() / "validate.out");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << entry;
    }
};

// Relative to the install folder, with a trailing '/' on folders. It is compared as a whole set,
// so an extra file fails a test just as a missing one does.
const Tree kInstalledFiles = {"BRAMWICK Launcher", "bramwick_256.png", "licenses/", "licenses/LICENSE.txt",
                              "licenses/OFL-VT323.txt"};

TEST_F(SelfInstall, LeavesTheProgramItsFilesAndBothEntries) {
    const bw::Status installed = install(true);
    ASSERT_TRUE(installed) << installed.error();

    const fs::path program = installedExePath();
    EXPECT_EQ(fileTree(installDir()), kInstalledFiles);
    // The whole home is listed, parent folders included, so that a file left anywhere outside the
    // install folder shows up as well.
    EXPECT_EQ(fileTree(home_.home()),
              (Tree{".local/", ".local/lib/", ".local/lib/Bramwick Launcher/", ".local/lib/Bramwick Launcher/BRAMWICK Launcher",
                    ".local/lib/Bramwick Launcher/bramwick_256.png", ".local/lib/Bramwick Launcher/licenses/",
                    ".local/lib/Bramwick Launcher/licenses/LICENSE.txt",
                    ".local/lib/Bramwick Launcher/licenses/OFL-VT323.txt", ".local/share/", ".local/share/applications/",
                    ".local/share/applications/bramwick-launcher.desktop", "Desktop/",
                    "Desktop/bramwick-launcher.desktop"}));
    // The program being installed is the running test binary, so the copy is checked by digest
    // against that.
    EXPECT_EQ(sha256File(program), sha256File(currentExePath()));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(readFile(installDir() / "licenses" / "LICENSE.txt"), "launcher licence");
    // The hex escape ends at 'P', which is no hex digit, so the text starts with the byte 0x89 and
    // then "PNG".
    EXPECT_EQ(readFile(installDir() / "bramwick_256.png"), "\x89PNG test icon");

    // The desktop copy is the same entry, and runnable, as desktops ask.
    EXPECT_EQ(readFile(desktopEntry()), readFile(menuEntry()));
    EXPECT_NE(fs::status(desktopEntry()).permissions() & fs::perms::owner_exec, fs::perms::none);
    expectValid(menuEntry());
    expectValid(desktopEntry());
    const auto entry = bw::test::readDesktopEntry(readFile(menuEntry()));
    // The install path contains spaces, so this also proves the quoting: the path has to come back
    // as one word, not several.
    EXPECT_EQ(bw::test::execWords(entry.at("Desktop Entry").at("Exec")), std::vector<std::string>{program.string()});
    EXPECT_EQ(bw::test::execWords(entry.at("Desktop Action uninstall").at("Exec")),
              (std::vector<std::string>{program.string(), "--uninstall"}));
    const auto& record = entry.at("X-Bramwick Uninstall");
    EXPECT_EQ(record.at("DisplayVersion"), "1.1.0");
    EXPECT_EQ(record.at("InstallLocation"), installDir().string());
    // Whole KiB, rounded down: a program of 2047 bytes is recorded as 1.
    EXPECT_EQ(record.at("EstimatedSize"), std::to_string(fs::file_size(program) / 1024));
}

TEST_F(SelfInstall, FromTheInstalledCopyRewritesEverythingButCopiesNothing) {
    ASSERT_TRUE(install(true));
    const std::string desktopBefore = readFile(desktopEntry());
    if (!runAsInstalledCopy()) GTEST_SKIP() << "no hard link to the test program here";
    // The link count stands in for the file's identity. The installed path is now a hard link to
    // the test program, so its count is at least 2; a freshly written copy would have 1. It has to
    // be read after runAsInstalledCopy, which changes it.
    const auto identity = fs::hard_link_count(installedExePath());

    // A later version with a changed licence and no desktop shortcut asked for.
    const bw::Status again = install(false, "1.2.0", "changed licence");
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(fileTree(installDir()), kInstalledFiles) << "no .new or .old";
    EXPECT_TRUE(isInstalled());
    EXPECT_EQ(fs::hard_link_count(installedExePath()), identity);
    EXPECT_EQ(readFile(installDir() / "licenses" / "LICENSE.txt"), "changed licence");
    const auto entry = bw::test::readDesktopEntry(readFile(menuEntry()));
    EXPECT_EQ(entry.at("X-Bramwick Uninstall").at("DisplayVersion"), "1.2.0");
    // An entry rewritten by this install would carry version 1.2.0 and differ from the saved text.
    EXPECT_EQ(readFile(desktopEntry()), desktopBefore) << "the desktop isn't touched when not asked";
}

TEST_F(SelfInstall, SetsThePreviousProgramAsideAndReplacesLeftOvers) {
    // With nothing installed, ".old" is what a failed update roll-back left: the only launcher.
    const fs::path program = installedExePath();
    struct Case {
        const char* name;
        bool installed;
        std::string oldAfter;
    };
    const Case cases[] = {
        {"a previous program", true, "previous program"},
        {"nothing installed", false, "older program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves an installed program behind, which the second must not find.
        fs::remove(program);
        if (c.installed) bw::test::writeFile(program, "previous program");
        // += appends to the file name itself, where / would name a child of the program. The
        // temporary path keeps `program` unchanged.
        bw::test::writeFile(fs::path(program) += ".new", "stale copy");
        bw::test::writeFile(fs::path(program) += ".old", "older program");

        ASSERT_TRUE(install(false));
        // With a program installed, that program moves to ".old" and replaces "older program".
        // With none, nothing is set aside and "older program" has to survive.
        EXPECT_EQ(readFile(fs::path(program) += ".old"), c.oldAfter);
        EXPECT_FALSE(fs::exists(fs::path(program) += ".new"));
        EXPECT_EQ(sha256File(program), sha256File(currentExePath()));
        EXPECT_FALSE(fs::exists(desktopEntry()));
    }
}

TEST_F(SelfInstall, FailedLastRenamePutsThePreviousProgramBackOrSaysWhereItIs) {
    const fs::path program = installedExePath();
    const fs::path old = fs::path(program) += ".old";
    const std::string notPlaced = "can't put the launcher in " + installDir().string();
    struct Case {
        const char* name;
        bool installed;         // else the previous launcher is only at ".old"
        std::set<int> failing;  // with a program installed, 2 puts the copy in and 3 puts it back
        std::string message;
        fs::path previousAt;
    };
    // The numbers count rename calls. With nothing installed there is no set-aside rename, so
    // putting the copy in is call 1 instead of 2.
    const Case cases[] = {
        {"put back", true, {2}, notPlaced + " (is it already open?)", program},
        {"can't be put back", true, {2, 3}, notPlaced + " (the old launcher is now " + old.string() + ")", old},
        {"nothing set aside", false, {1}, notPlaced + " (is it already open?)", old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(installDir());
        // The case before may have left the launcher at either path, so both are cleared before
        // one is filled.
        fs::remove(program);
        fs::remove(old);
        bw::test::writeFile(c.installed ? program : old, "previous launcher");
        const bw::Status placed = placeProgramFile(program, bw::test::failingRenames(c.failing));
        ASSERT_FALSE(placed);
        EXPECT_EQ(placed.error(), c.message);
        EXPECT_EQ(readFile(c.previousAt), "previous launcher");
        // The new copy stays after a failure. The loop doesn't remove it, so the later cases also
        // start with a left-over ".new".
        EXPECT_TRUE(fs::is_regular_file(fs::path(program) += ".new"));
    }
}

TEST_F(SelfInstall, EachFailureStopsWithItsMessage) {
    // Each case breaks one step with something in the way (the tests may run as root, so
    // permissions can't be what fails) and names what the steps before it left.
    const fs::path home = home_.home();
    const fs::path folder = installDir();
    const fs::path program = installedExePath();
    struct Case {
        const char* name;
        std::function<void()> obstruct;
        std::string message;
        std::function<void()> leftBehind;
    };
    // The cases follow the order of the install steps, and the leftBehind checks show how far each
    // install got. The lambdas hold references to the paths above and run only inside the loop.
    const Case cases[] = {
        {"install folder can't be made", [&] { bw::test::writeFile(home / ".local" / "lib", ""); },
         "can't make " + folder.string(), [&] { EXPECT_FALSE(fs::exists(menuEntry())); }},
        {"program can't be copied", [&] { fs::create_directories(fs::path(program) += ".new/x"); },
         "can't copy the launcher into " + folder.string(), [&] { EXPECT_FALSE(fs::exists(program)); }},
        {"program can't be put in place",
         [&] {
             fs::create_directories(program / "x");
             // The "x" inside matters: a folder can be renamed onto an empty folder but not onto a
             // filled one. So the folder at `program` can't be set aside, and the new file can't
             // be renamed over it either.
             fs::create_directories(fs::path(program) += ".old/x");
         },
         "can't put the launcher in " + folder.string() + " (is it already open?)",
         [&] { EXPECT_TRUE(fs::is_regular_file(fs::path(program) += ".new")); }},
        {"menu folder can't be made", [&] { bw::test::writeFile(home / ".local" / "share" / "applications", ""); },
         "couldn't add the launcher to the applications menu",
         [&] {
             // The program and its licences are placed before the menu step, and its failure
             // doesn't take them back.
             EXPECT_TRUE(fs::is_regular_file(program));
             EXPECT_TRUE(fs::exists(folder / "licenses" / "LICENSE.txt"));
         }},
        {"desktop entry can't be saved", [&] { fs::create_directories(desktopEntry() / "x"); },
         "couldn't save the shortcut " + desktopEntry().string(),
         [&] {
             EXPECT_TRUE(fs::is_regular_file(menuEntry())) << "the launcher stays uninstallable from the menu";
             // A failed save must not leave its temporary file on the desktop.
             EXPECT_FALSE(fs::exists(fs::path(desktopEntry()) += ".tmp"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home / ".local");
        fs::remove_all(home / "Desktop");
        fs::create_directories(home / "Desktop");
        // Comes after the reset, which would otherwise delete the obstacle.
        c.obstruct();
        // The shortcut is asked for in every case, since the last one fails only at the desktop
        // step.
        const bw::Status result = install(true);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.message);
        c.leftBehind();
    }
}

}  // namespace
