// The launcher's desktop entry read back by the desktop-entry rules, by desktop-file-validate and,
// where it is installed, started by GLib's launcher.
#include "platform/desktop_entry.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/desktop_entry_reader.hpp"
#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_home.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;
using bw::test::execWords;

namespace {

// Writes the entry of `program` where the menu looks for it and answers the file.
fs::path writeEntry(const fs::path& program) {
    const fs::path file = startMenuProgramsDir() / launcherEntryName();
    fs::create_directories(file.parent_path());
    // 1048575 bytes is one short of 1024 * 1024. Divided by 1024 that is just under 1024, and the
    // entry's EstimatedSize is expected to be 1023: kibibytes, rounded down.
    const bw::Status saved = createShortcut(file, launcherEntryText({program, "1.1.0", 1048575, "https://quillfen.example/"}), false);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that answers one.
    EXPECT_TRUE(saved) << saved.error();
    return file;
}

TEST(DesktopEntry, OddInstallPathsReadBackExactly) {
    bw::test::ScratchHome home;
    // Blanks, quotes, '%' and everything the Exec quoting escapes.
    const fs::path folder = home.scratch() / "it's \"100%\" $HOME `x` back\\slash";
    // Nothing is created at this path. The test only reads the entry's text, so the program
    // needn't exist.
    const fs::path program = folder / "BRAMWICK Launcher";
    const fs::path file = writeEntry(program);

    const auto validation = bw::test::runTool({"desktop-file-validate", file.string()}, home.scratch() / "validate.out");
    EXPECT_EQ(validation.exitCode, 0) << validation.output;
    // The validator can print warnings and still exit with 0, so its silence is checked as well.
    EXPECT_EQ(validation.output, "");

    const auto entry = bw::test::readDesktopEntry(bw::test::readFile(file));
    // at() throws when a group or key is missing, which fails the test at that spot.
    const auto& main = entry.at("Desktop Entry");
    EXPECT_EQ(main.at("Name"), "BRAMWICK Launcher");
    EXPECT_EQ(main.at("Comment"), "Install and play the BRAMWICK adventures");
    EXPECT_EQ(main.at("Categories"), "Game;");
    EXPECT_EQ(main.at("StartupWMClass"), "BRAMWICK Launcher");
    // Exec is encoded twice, first by its own quoting and then as a string value. A backslash in
    // the path becomes two and then four; readDesktopEntry brings four back to two and execWords
    // two back to one. Path and Icon have only the string layer, so they are compared without
    // execWords.
    EXPECT_EQ(execWords(main.at("Exec")), std::vector<std::string>{program.string()});
    EXPECT_EQ(main.at("Path"), folder.string());
    EXPECT_EQ(main.at("Icon"), (folder / "bramwick_256.png").string());
    const auto& action = entry.at("Desktop Action uninstall");
    EXPECT_EQ(action.at("Name"), "Uninstall BRAMWICK Launcher");
    EXPECT_EQ(execWords(action.at("Exec")), (std::vector<std::string>{program.string(), "--uninstall"}));

    // These values have only the string escaping undone. In UninstallString the path stands
    // between plain quotes, with its own quotes, '$' and backslash unchanged, unlike in Exec.
    const std::map<std::string, std::string> record = {
        {"DisplayName", "BRAMWICK Launcher"},
        {"DisplayVersion", "1.1.0"},
        {"Publisher", "Quillfen Studio"},
        {"DisplayIcon", program.string()},
        {"InstallLocation", folder.string()},
        {"UninstallString", "\"" + program.string() + "\" --uninstall"},
        {"URLInfoAbout", "https://quillfen.example/"},
        {"NoModify", "1"},
        {"NoRepair", "1"},
        {"EstimatedSize", "1023"},
    };
    // Compares the whole group, so a key that is added or dropped fails here too.
    EXPECT_EQ(entry.at("X-Bramwick Uninstall"), record);
}

TEST(DesktopEntry, GLibStartsTheProgram) {
    if (!fs::exists("/usr/bin/gio")) GTEST_SKIP() << "gio isn't installed";
    bw::test::ScratchHome home;
    // GLib checks the program before it expands "%%", so this path leaves '%' out.
    const fs::path program = home.scratch() / "it's \"odd\" $HOME `x` back\\slash" / "BRAMWICK Launcher";
    const fs::path report = home.scratch() / "started";
    // The script reports the path it was started by and its number of arguments. It writes to a
    // temporary name and renames that, so the file waited for below appears only once it is
    // complete.
    bw::test::writeScript(program, "printf '%s|%s' \"$0\" \"$#\" > '" + report.string() + ".tmp'; mv '" +
                                       report.string() + ".tmp' '" + report.string() + "'");
    const fs::path file = writeEntry(program);

    const auto launch = bw::test::runTool({"gio", "launch", file.string()}, home.scratch() / "gio.out");
    EXPECT_EQ(launch.exitCode, 0) << launch.output;
    // The program runs on its own after gio has ended, so gio's exit code doesn't yet mean that
    // the report is there.
    ASSERT_TRUE(bw::test::waitForFile(report));
    // No arguments: the path arrived as one word despite its blanks, with nothing after it.
    EXPECT_EQ(bw::test::readFile(report), program.string() + "|0");
}

TEST(DesktopEntry, FailedWriteLeavesTheOldEntry) {
    bw::test::ScratchHome home;
    const fs::path file = home.scratch() / "bramwick-launcher.desktop";
    bw::test::writeFile(file, "old entry");
    // A folder where the temporary file goes makes the write fail before anything is replaced.
    fs::create_directories(home.scratch() / "bramwick-launcher.desktop.tmp" / "x");
    // The last argument asks for an executable entry, which the final check of this test looks
    // for.
    const bw::Status saved = createShortcut(file, "new entry", true);
    ASSERT_FALSE(saved);
    // The message names the shortcut itself, not the temporary file that was in the way.
    EXPECT_EQ(saved.error(), "couldn't save the shortcut " + file.string());
    EXPECT_EQ(bw::test::readFile(file), "old entry");

    // With the way clear the same call must succeed, so the failed one left nothing behind that
    // blocks it.
    fs::remove_all(home.scratch() / "bramwick-launcher.desktop.tmp");
    ASSERT_TRUE(createShortcut(file, "new entry", true));
    EXPECT_EQ(bw::test::readFile(file), "new entry");
    EXPECT_FALSE(fs::exists(home.scratch() / "bramwick-launcher.desktop.tmp"));
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none);
}

// The menu and desktop folders are shared with other programs: a link left at the temporary name
// is replaced, never written through.
TEST(DesktopEntry, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    bw::test::ScratchHome home;
    const fs::path file = home.scratch() / "bramwick-launcher.desktop";
    const fs::path victim = home.scratch() / "victim";
    bw::test::writeFile(victim, "the victim's own bytes");
    // Opening the temporary name for writing in the plain way would follow this link and put the
    // entry's bytes into the victim.
    ASSERT_EQ(::symlink(victim.c_str(), (home.scratch() / "bramwick-launcher.desktop.tmp").c_str()), 0);
    ASSERT_TRUE(createShortcut(file, "new entry", false));
    EXPECT_EQ(bw::test::readFile(victim), "the victim's own bytes");
    // symlink_status looks at the name itself. If the link had been renamed into place, a plain
    // status would follow it to the victim and still report a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(bw::test::readFile(file), "new entry");
}

}  // namespace
