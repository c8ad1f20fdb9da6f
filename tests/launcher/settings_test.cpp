// settings.json: defaults, per-field fallback, the exact saved text and failed saves.
#include "launcher/settings.hpp"

#include <gtest/gtest.h>

#include "tests/platform/scratch_folder.hpp"

using namespace bw::launcher;
using bw::test::readFile;
using bw::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Checks that loading settings always yields a usable value and that saving reports failure
// through its status. loadSettings has no error to return: a file it can't use gives the defaults,
// and a single bad field gives that field's default. saveSettings writes through a ".tmp" file
// beside the target, so a failed save leaves the earlier file as it was. Each test works on files
// in its own scratch folder.
TEST(Settings, UnusableFilesGiveTheDefaults) {
    bw::test::ScratchFolder scratch;
    // The defaults are checked one by one first; the comparisons below would still pass if a
    // default changed.
    const Settings defaults;
    EXPECT_EQ(defaults.installRoot, fs::path());
    EXPECT_TRUE(defaults.checkForUpdates);
    EXPECT_FALSE(defaults.minimizeWhilePlaying);
    EXPECT_EQ(loadSettings(scratch / "missing.json"), defaults);
    // The cut-off object holds a complete installRoot, but nothing is taken from text that doesn't
    // parse as a whole.
    for (const char* text : {"", "[]", "{\"installRoot\": \"/x\"", "null", "/* c */ {}"}) {
        writeFile(scratch / "settings.json", text);
        EXPECT_EQ(loadSettings(scratch / "settings.json"), defaults) << text;
    }
    fs::create_directory(scratch / "folder.json");
    EXPECT_EQ(loadSettings(scratch / "folder.json"), defaults);
}

TEST(Settings, EachFieldFallsBackOnItsOwn) {
    bw::test::ScratchFolder scratch;
    struct Case {
        const char* text;
        Settings want;
    };
    // The wanted values stand in the order installRoot, checkForUpdates, minimizeWhilePlaying. The
    // numbers and strings given for the two switches mean the opposite of the defaults, so a
    // conversion would show: 0 taken as false would turn checkForUpdates off. Drive paths fall
    // back because they aren't absolute on Linux. In the last row two fields fall back while the
    // third is still read.
    const Case cases[] = {
        {R"({"installRoot": "/srv/games"})", {"/srv/games", true, false}},
        {R"({"installRoot": "/srv/caf\u00e9 games"})", {"/srv/caf\xc3\xa9 games", true, false}},
        {R"({"installRoot": "games"})", {"", true, false}},
        {R"({"installRoot": "D:\\Games"})", {"", true, false}},
        {R"({"installRoot": "D:games"})", {"", true, false}},
        {R"({"installRoot": ""})", {"", true, false}},
        {R"({"installRoot": 5})", {"", true, false}},
        {R"({"checkForUpdates": false, "minimizeWhilePlaying": true})", {"", false, true}},
        {R"({"checkForUpdates": 0, "minimizeWhilePlaying": 1})", {"", true, false}},
        {R"({"checkForUpdates": "false", "minimizeWhilePlaying": "true"})", {"", true, false}},
        {R"({"checkForUpdates": null, "minimizeWhilePlaying": true, "installRoot": "x"})", {"", true, true}},
    };
    for (const Case& c : cases) {
        writeFile(scratch / "settings.json", c.text);
        EXPECT_EQ(loadSettings(scratch / "settings.json"), c.want) << c.text;
    }
}

TEST(Settings, SavesTheExactTextAndReadsItBack) {
    bw::test::ScratchFolder scratch;
    const fs::path file = scratch / "data/settings.json";  // the folder is made on the way
    ASSERT_TRUE(saveSettings(file, Settings{}).ok());
    // An empty installRoot is written out as "" and not left away. Keys are in alphabetical order,
    // and there is no newline at the end.
    EXPECT_EQ(readFile(file),
              "{\n"
              " \"checkForUpdates\": true,\n"
              " \"installRoot\": \"\",\n"
              " \"minimizeWhilePlaying\": false\n"
              "}");

    // Keys the launcher doesn't know are not kept by the next save.
    writeFile(file, R"({"installRoot": "/srv/g\u00e4mes", "checkForUpdates": false, "theme": "dark"})");
    Settings loaded = loadSettings(file);
    // Both switches now differ from the first save, so the second text can't match by leftovers.
    loaded.minimizeWhilePlaying = true;
    ASSERT_TRUE(saveSettings(file, loaded).ok());
    EXPECT_EQ(readFile(file),
              "{\n"
              " \"checkForUpdates\": false,\n"
              " \"installRoot\": \"/srv/g\xc3\xa4mes\",\n"
              " \"minimizeWhilePlaying\": true\n"
              "}");
    EXPECT_EQ(loadSettings(file), loaded);
    EXPECT_FALSE(fs::exists(scratch / "data/settings.json.tmp"));
}

TEST(Settings, FailedSavesKeepTheOldFile) {
    bw::test::ScratchFolder scratch;
    const fs::path file = scratch / "settings.json";
    // None of these values is a default, so a file reset to the defaults would not pass for the
    // old one.
    ASSERT_TRUE(saveSettings(file, Settings{"/srv/games", false, true}).ok());
    const std::string before = readFile(file);

    // A chosen folder whose name isn't UTF-8: a message instead of an exception.
    EXPECT_EQ(saveSettings(file, Settings{"/srv/\xff", true, false}).error(),
              "can't write " + (scratch / "settings.json.tmp").string());
    EXPECT_EQ(readFile(file), before);

    writeFile(scratch / "blocked", "x");
    // The parent is a plain file, so no folder can be made there and the temporary file can't be
    // opened; the message names that file.
    EXPECT_EQ(saveSettings(scratch / "blocked/settings.json", Settings{}).error(),
              "can't write " + (scratch / "blocked/settings.json.tmp").string());
}

}  // namespace
