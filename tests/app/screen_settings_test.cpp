// The settings screen: which chosen folders become the games folder (and which are refused
// without touching anything), CHANGE through a fake folder dialog and DEFAULT, the switches
// saved at once, and what OPEN, THE LOG, the licences and the launcher buttons hand to the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/screen_settings.hpp"
#include "app/screen_uninstall.hpp"
#include "platform/folder_dialog.hpp"
#include "tests/app/screen_harness.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

constexpr PointF kChange{450, 70};
constexpr PointF kDefault{540, 70};
constexpr PointF kLauncherAction{450, 192};
constexpr PointF kOpen{450, 258};
constexpr PointF kTheLog{540, 258};
constexpr PointF kLicences{330, 325};
constexpr PointF kUninstallLink{30, 325};

// A folder that goes, with what it holds, when the test ends.
struct RemovedAtEnd {
    fs::path folder;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

class SettingsScreen : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        app.screen = launcher::SettingsScreen;
        frame();
    }
    void TearDown() override {
        platform::setFolderDialogCommand({});
        ScreenTest::TearDown();
    }
    void clickAt(PointF p) { click(p.x, p.y); }
    std::string savedSettings() { return test::readFile(app.dataFolder / "settings.json"); }
    fs::path folder(const std::string& name) {
        const fs::path f = home.root() / name;
        fs::create_directories(f);
        return f;
    }
};

TEST_F(SettingsScreen, AWritableAbsoluteFolderTakesNewGames) {
    const fs::path chosen = folder("Games");
    for (const std::string& text : {chosen.string(), chosen.string() + "/"}) {
        onFolderChosen(app, text);
        const fs::path root = chosen / "BRAMWICK Games";
        EXPECT_EQ(app.settings.installRoot, root) << text;
        EXPECT_EQ(app.store->gamesRoot(), root);
        EXPECT_EQ(app.status, "New games go in " + root.string() + ". Installed ones stay where they are.");
        EXPECT_FALSE(app.statusIsError);
        EXPECT_EQ(loadSettings(app.dataFolder / "settings.json").installRoot, root);
        EXPECT_FALSE(fs::exists(chosen / ".bramwick-write-test"));
        EXPECT_FALSE(fs::exists(root));  // made by the first install, not here
    }
}

TEST_F(SettingsScreen, UnusableFoldersAreRefusedAndNothingChanges) {
    const fs::path linked = folder("linked");
    const fs::path outside = home.root() / "outside.txt";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, linked / ".bramwick-write-test");
    const fs::path occupied = folder("occupied");
    std::ofstream(occupied / ".bramwick-write-test") << "mine";
    const std::string notUtf8 = (home.root() / "caf\xe9").string();
    fs::create_directories(notUtf8);

    const std::string cases[] = {
        "Games",                              // relative
        (home.root() / "missing").string(),   // not there
        (home.root() / "outside.txt").string(),  // a file
        linked.string(),                      // the probe name is a link: never written through
        occupied.string(),                    // the probe name is taken: never overwritten
        notUtf8,                              // can't go into the settings file
    };
    for (const std::string& chosen : cases) {
        onFolderChosen(app, chosen);
        EXPECT_EQ(app.status, "Can't put games in " + chosen + ": the launcher can't write there.");
        EXPECT_TRUE(app.statusIsError);
        EXPECT_TRUE(app.settings.installRoot.empty()) << chosen;
        EXPECT_FALSE(fs::exists(app.dataFolder / "settings.json")) << chosen;
    }
    EXPECT_EQ(test::readFile(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(linked / ".bramwick-write-test"));
    EXPECT_EQ(test::readFile(occupied / ".bramwick-write-test"), "mine");
    EXPECT_TRUE(fs::is_empty(notUtf8));
}

TEST_F(SettingsScreen, AFailedSaveIsReportedButTheFolderHoldsForThisRun) {
    // A folder with something in it where the file goes: it can't be replaced by the file.
    fs::create_directories(app.dataFolder / "settings.json" / "inside");
    const fs::path chosen = folder("Games");
    onFolderChosen(app, chosen.string());
    EXPECT_TRUE(app.statusIsError);
    EXPECT_NE(app.status.find("settings.json"), std::string::npos) << app.status;
    EXPECT_EQ(app.settings.installRoot, chosen / "BRAMWICK Games");
}

// The dialog stays open while the user uninstalls the launcher; its answer comes during the
// farewell and must not bring the cleaned data folder back.
TEST_F(SettingsScreen, AFolderChosenAfterTheUninstallChangesNothing) {
    const fs::path chosen = folder("Games");
    uninstallLauncher(app);
    ASSERT_FALSE(fs::exists(app.dataFolder));
    onFolderChosen(app, chosen.string());
    EXPECT_FALSE(fs::exists(app.dataFolder));
    EXPECT_TRUE(app.settings.installRoot.empty());
}

TEST_F(SettingsScreen, ChangeThroughTheDialogThenDefault) {
    const fs::path chosen = folder("My Games");
    const fs::path dialog = home.root() / "dialog.sh";
    test::writeScript(dialog, "#!/bin/sh\necho '" + chosen.string() + "'\n");
    platform::setFolderDialogCommand({dialog.string()});

    clickAt(kDefault);  // disabled while the games go in the data folder
    EXPECT_EQ(app.status, "Welcome.");
    clickAt(kChange);
    ASSERT_TRUE(framesUntil([&] { return !app.settings.installRoot.empty(); }));
    EXPECT_EQ(app.settings.installRoot, chosen / "BRAMWICK Games");
    EXPECT_NE(savedSettings().find("My Games/BRAMWICK Games"), std::string::npos);

    clickAt(kDefault);
    EXPECT_TRUE(app.settings.installRoot.empty());
    EXPECT_EQ(app.store->gamesRoot(), app.dataFolder / "games");
    EXPECT_EQ(app.status, "New games go in the launcher's own folder again.");
    EXPECT_EQ(loadSettings(app.dataFolder / "settings.json").installRoot, fs::path());
}

TEST_F(SettingsScreen, ACancelledOrFailedDialogChangesNothing) {
    for (const char* script : {"exit 1", "exit 4", "echo; exit 0"}) {
        const fs::path dialog = home.root() / "dialog.sh";
        test::writeScript(dialog, std::string("#!/bin/sh\n") + script + "\n");
        platform::setFolderDialogCommand({dialog.string()});
        clickAt(kChange);
        app.folderDialogs.closeAll();  // waits for the answer; a dialog already done isn't touched
        frame();
        EXPECT_EQ(app.status, "Welcome.") << script;
        EXPECT_TRUE(app.settings.installRoot.empty()) << script;
    }
}

// The chooser isn't tied to the launcher's window, so a click on the launcher hides it behind:
// while it is open CHANGE is disabled, so no second chooser can answer on its own, and however
// the open one ends, CHANGE works again.
TEST_F(SettingsScreen, OneChooserAtATime) {
    const fs::path dialog = home.root() / "dialog.sh";
    const fs::path starts = home.root() / "starts.txt";
    const fs::path release = home.root() / "release";
    const fs::path chosen = folder("Chosen");
    const auto startCount = [&] {
        const std::string text = test::readFile(starts);
        return std::count(text.begin(), text.end(), '\n');
    };
    // Drawn as the screen draws a disabled button: the label in dim amber.
    const auto changeDisabled = [&] {
        frame();
        const test::Picture p = picture();
        const int scale = p.w / 640;
        for (int y = 65 * scale; y < 85 * scale; ++y)
            for (int x = 444 * scale; x < 528 * scale; ++x)
                if (p.at(x, y) == colours::dimAmber()) return true;
        return false;
    };

    struct Case {
        const char* name;
        std::string ending;  // how the fake chooser ends once let go; none: closed as at shutdown
    };
    const Case cases[] = {
        {"chosen", "echo '" + chosen.string() + "'"},
        {"cancelled", "exit 1"},
        {"failed", "exit 4"},
        {"closed, as at shutdown", ""},
    };
    std::ptrdiff_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake chooser notes its start, then stays open until the test lets it go.
        test::writeScript(dialog, "#!/bin/sh\necho >> '" + starts.string() + "'\nwhile [ ! -e '" + release.string() +
                                      "' ]; do sleep 0.01; done\n" + c.ending + "\n");
        platform::setFolderDialogCommand({dialog.string()});
        fs::remove(release);
        ASSERT_FALSE(changeDisabled());
        clickAt(kChange);
        ++shown;
        ASSERT_TRUE(test::waitUntil([&] { return startCount() >= shown; }));
        EXPECT_TRUE(changeDisabled());
        clickAt(kChange);
        if (c.ending.empty())
            app.folderDialogs.closeAll();
        else
            std::ofstream(release).put('\n');
        ASSERT_TRUE(framesUntil([&] { return !changeDisabled(); }));
    }
    EXPECT_EQ(app.settings.installRoot, chosen / "BRAMWICK Games");

    // A chooser that can't be started ends at once.
    platform::setFolderDialogCommand({(home.root() / "no-such-dialog").string()});
    clickAt(kChange);
    EXPECT_TRUE(framesUntil([&] { return !changeDisabled(); }));

    app.folderDialogs.closeAll();
    EXPECT_EQ(startCount(), shown) << "a click on the disabled CHANGE opened a chooser";
}

TEST_F(SettingsScreen, SwitchesAreSavedAtOnce) {
    struct Case {
        PointF at;
        bool checkForUpdates, minimize;
    } cases[] = {
        {{27, 92}, false, false},
        {{27, 110}, false, true},
        {{27, 110}, false, false},
        {{27, 92}, true, false},
    };
    for (const Case& c : cases) {
        clickAt(c.at);
        const Settings saved = loadSettings(app.dataFolder / "settings.json");
        EXPECT_EQ(app.settings.checkForUpdates, c.checkForUpdates);
        EXPECT_EQ(app.settings.minimizeWhilePlaying, c.minimize);
        EXPECT_EQ(saved, app.settings);
    }
}

TEST_F(SettingsScreen, ButtonsAndLinksHandTheirTargetsToTheSystem) {
    // A stand-in xdg-open that writes down what it was asked to open.
    const fs::path bin = home.root() / "bin";
    const fs::path opened = home.root() / "opened.txt";
    test::writeScript(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> '" + opened.string() + "'\n");
    test::ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));
    test::ScopedEnv base("BW_TEST_SITE_BASE", "https://quillfen.test/");
    app.launcherOffer = Manifest{"1.2.0", "launcher.zip", std::string(64, 'a'), 100, "BRAMWICK Launcher"};

    clickAt(kOpen);
    clickAt(kTheLog);
    clickAt(kLicences);
    clickAt(kLauncherAction);  // not installed here: GET IT ON THE SITE
    clickAt(kUninstallLink);   // only the installed copy offers it
    // Each opener runs on its own, so they may write down in any order.
    std::vector<std::string> expected = {app.dataFolder.string(), (app.dataFolder / "launcher.log").string(),
                                         (app.dataFolder / "licenses").string(), "https://quillfen.test/"};
    std::sort(expected.begin(), expected.end());
    const auto openedLines = [&] {
        std::vector<std::string> lines;
        std::istringstream in(test::readFile(opened));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    ASSERT_TRUE(framesUntil([&] { return openedLines().size() >= expected.size(); }));
    EXPECT_EQ(openedLines(), expected);
    EXPECT_EQ(app.screen, launcher::SettingsScreen);

    std::vector<std::string> names;
    for (const auto& [name, text] : builtInLicences()) {
        names.push_back(name);
        EXPECT_EQ(test::readFile(app.dataFolder / "licenses" / name), text) << name;
    }
    EXPECT_EQ(names.size(), 4u);
}

// UPDATE LAUNCHER on the installed copy moves the running program aside (".old") and puts the new
// one at the installed name. Until RESTART LAUNCHER this run is still the installed launcher: it
// still offers the uninstall, which removes the install folder it runs from.
TEST_F(SettingsScreen, TheInstalledCopyStaysInstalledAfterItsUpdate) {
#ifndef BW_TEST_HOOKS
    GTEST_SKIP() << "needs a build with BW_TEST_HOOKS=ON to point the launcher at the test site";
#endif
    // The installed program is a second name of this test program, in a home beside it, so that
    // the link lies on the same file system.
    const fs::path self = platform::currentExePath();
    const fs::path installHome = self.parent_path() / ("bw-installed-home-" + std::to_string(::getpid()));
    const RemovedAtEnd removeHome{installHome};
    test::ScopedEnv homeEnv("HOME", installHome.string());
    fs::create_directories(platform::installDir());
    std::error_code ec;
    fs::create_hard_link(self, platform::installedExePath(), ec);
    if (ec) GTEST_SKIP() << "no hard link to the test program here: " << ec.message();
    app.installedCopy = platform::isInstalled();  // what start-up finds
    ASSERT_TRUE(app.installedCopy);

    test::HttpsSite site;
    test::ScopedEnv base("BW_TEST_SITE_BASE", site.url(""));
    const std::string zip = test::zipBytes({{"BRAMWICK Launcher", "#!/bin/sh\n"}});
    site.put("launcher/launcher-1.2.0.zip", zip);
    app.launcherOffer = Manifest{"1.2.0", "launcher-1.2.0.zip", platform::sha256Hex(zip), zip.size(), ""};
    frame();
    clickAt(kLauncherAction);  // UPDATE LAUNCHER
    ASSERT_EQ(app.jobKind, JobKind::LauncherUpdate);
    ASSERT_TRUE(framesUntil([&] { return !app.job; }));
    ASSERT_TRUE(app.launcherReady) << app.status;
    ASSERT_FALSE(platform::isInstalled());  // the running image is the ".old" file now

    clickAt(kUninstallLink);
    ASSERT_EQ(app.screen, launcher::UninstallScreen);
    uninstallLauncher(app);
    EXPECT_FALSE(fs::exists(platform::installDir()));
    EXPECT_TRUE(fs::exists(self));
}

TEST_F(SettingsScreen, ARestartThatFailsKeepsTheLauncherRunning) {
    app.launcherReady = true;
    clickAt(kLauncherAction);  // RESTART LAUNCHER, with no installed copy to start
    EXPECT_EQ(app.status, "couldn't start BRAMWICK Launcher");
    EXPECT_TRUE(app.statusIsError);
    EXPECT_FALSE(app.quit);
}

}  // namespace
}  // namespace bw::launcher
