// Self-uninstall after a real self-install: exactly what stays in the home, with and without kept
// receipts and games, from the installed copy, and run twice.
#include "platform/self_uninstall.hpp"

#include <gtest/gtest.h>

#include "tests/platform/file_tree.hpp"
#include "tests/platform/install_fixture.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;
using bw::test::fileTree;
using bw::test::writeFile;
using Tree = std::set<std::string>;

namespace {

class SelfUninstall : public bw::test::InstallHome {
protected:
    // Everything the launcher keeps in its data folder, and the games folder empty or with a game.
    void fillDataFolder(bool withGame) {
        const fs::path data = dataDir();
        for (const char* file : {"settings.json", "launcher.log", "launcher.old.log", "library.json", "launcher.lock",
                                 "licenses/LICENSE.txt", "receipts/quest.json", "downloads/quest.zip.part"})
            writeFile(data / file, "x");
        fs::create_directories(data / "games");
        if (withGame) writeFile(data / "games" / "quest" / "quest", "game");
    }

    // What the home holds besides the data folder once the launcher is gone.
    const Tree emptiedHome = {".local/", ".local/lib/", ".local/share/", ".local/share/applications/", "Desktop/"};
};

TEST_F(SelfUninstall, LeavesOnlyWhatIsKept) {
    struct Case {
        const char* name;
        bool keepReceipts, withGame;
        Tree dataLeft;  // empty: the data folder itself is gone
    };
    const Case cases[] = {
        {"nothing kept", false, false, {}},
        {"receipts kept for a game", true, true,
         {"games/", "games/quest/", "games/quest/quest", "receipts/", "receipts/quest.json"}},
        {"a game whose receipt goes", false, true, {"games/", "games/quest/", "games/quest/quest"}},
        {"receipts kept, games folder empty", true, false, {"receipts/", "receipts/quest.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(install(true));
        fillDataFolder(c.withGame);

        EXPECT_TRUE(selfUninstall(c.keepReceipts));
        EXPECT_EQ(fileTree(dataDir()), c.dataLeft);
        EXPECT_EQ(fs::exists(dataDir()), !c.dataLeft.empty());
        Tree home = fileTree(home_.home());
        std::erase_if(home, [](const std::string& p) { return p.starts_with(".local/share/Bramwick Launcher/"); });
        EXPECT_EQ(home, emptiedHome);
        fs::remove_all(dataDir());
    }
}

TEST_F(SelfUninstall, FromTheInstalledCopyTwiceAndWithAStrayDesktopEntry) {
    ASSERT_TRUE(install(false));
    // A desktop entry goes even when this install made none.
    writeFile(home_.home() / "Desktop" / "bramwick-launcher.desktop", "[Desktop Entry]\n");
    // A file of the user's own keeps the data folder.
    writeFile(dataDir() / "notes.txt", "mine");
    fillDataFolder(false);
    if (!runAsInstalledCopy()) GTEST_SKIP() << "no hard link to the test program here";

    EXPECT_TRUE(selfUninstall(false));
    EXPECT_FALSE(fs::exists(installDir())) << "gone at once, though it held the running program";
    EXPECT_EQ(fileTree(dataDir()), Tree{"notes.txt"});
    EXPECT_TRUE(selfUninstall(false)) << "a second run finds nothing and still succeeds";
    EXPECT_EQ(fileTree(home_.home()), (Tree{".local/", ".local/lib/", ".local/share/", ".local/share/Bramwick Launcher/",
                                            ".local/share/Bramwick Launcher/notes.txt", ".local/share/applications/",
                                            "Desktop/"}));
}

}  // namespace
