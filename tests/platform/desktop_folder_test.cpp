// The desktop folder from the user-dirs file, and when there is none to offer.
#include "platform/desktop_folder.hpp"

#include <gtest/gtest.h>

#include "tests/platform/scratch_home.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;

namespace {

// The parser gets its text and the home folder as arguments, so the table needs nothing on disk. A
// row with an empty `want` expects the line to give no folder: "$HOMEX/a" merely begins like
// "$HOME", and "Desktop" is neither absolute nor under "$HOME/".
TEST(DesktopFolder, ReadsTheUserDirsFile) {
    const fs::path home = "/home/u";
    struct Case {
        const char* name;
        const char* text;
        fs::path want;
    };
    const Case cases[] = {
        {"home relative", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch"},
        {"absolute", "XDG_DESKTOP_DIR=\"/srv/desk top\"", "/srv/desk top"},
        {"among comments and other folders",
         "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR = \"$HOME/Desk\"\n",
         "/home/u/Desk"},
        {"later line wins", "XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"escaped quote", "XDG_DESKTOP_DIR=\"$HOME/say \\\"hi\\\"\"", "/home/u/say \"hi\""},
        {"home itself", "XDG_DESKTOP_DIR=\"$HOME/\"", "/home/u"},
        {"not a home path", "XDG_DESKTOP_DIR=\"$HOMEX/a\"", ""},
        {"relative", "XDG_DESKTOP_DIR=\"Desktop\"", ""},
        {"unquoted", "XDG_DESKTOP_DIR=$HOME/Desktop", ""},
        {"unclosed quote", "XDG_DESKTOP_DIR=\"$HOME/Desktop", ""},
        {"similar key", "XDG_DESKTOP_DIRS=\"$HOME/x\"", ""},
        {"no desktop line", "XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
    };
    // Path equality compares element by element, so "/home/u/" would not equal "/home/u". The
    // "home itself" row therefore also checks that the trailing slash is dropped.
    for (const Case& c : cases) EXPECT_EQ(desktopDirFromUserDirs(c.text, home), c.want) << c.name;
}

// The steps share one scratch home and build on each other, so their order matters: ~/Desktop
// still exists when the file starts naming Bureau, which is what makes the missing-folder check
// meaningful.
TEST(DesktopFolder, OnlyAnExistingFolderOtherThanHomeIsOffered) {
    bw::test::ScratchHome home;
    const fs::path userDirs = home.home() / ".config" / "user-dirs.dirs";
    EXPECT_EQ(userDesktopDir(), fs::path()) << "no ~/Desktop";
    fs::create_directories(home.home() / "Desktop");
    EXPECT_EQ(userDesktopDir(), home.home() / "Desktop");

    bw::test::writeFile(userDirs, "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(userDesktopDir(), fs::path()) << "named folder missing, ~/Desktop not used instead";
    fs::create_directories(home.home() / "Bureau");
    EXPECT_EQ(userDesktopDir(), home.home() / "Bureau");

    // This names the home folder itself. It exists, so the empty answer shows that existing is not
    // enough to be offered.
    bw::test::writeFile(userDirs, "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    EXPECT_EQ(userDesktopDir(), fs::path()) << "desktop turned off";
}

}  // namespace
