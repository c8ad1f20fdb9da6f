// Folders from the environment, the running program's identity and the shared path questions.
#include "platform/folders.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "tests/platform/scratch_folder.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;

namespace {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    // A variable that was unset before is unset again, not left as an empty string.
    ~EnvGuard() {
        for (auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // An empty optional clears the variable, while "" sets it to an empty value. The "xdg unset"
    // and "xdg empty" rows depend on that difference.
    void set(const std::string& name, const std::optional<std::string>& value) {
        remember(name);
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

private:
    // Only the first value seen for a name is kept. If HOME went to "/first" and then "/second"
    // with both old values saved, the destructor would restore the original and then put "/first"
    // over it.
    void remember(const std::string& name) {
        for (auto& entry : saved_)
            if (entry.first == name) return;
        // The value is copied into a string because a later setenv or unsetenv may invalidate the
        // pointer that getenv returned.
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The home folder from the user database, expected wherever HOME is unset, empty or relative. It
// gives "/" when the user has no entry, so the expected paths stay absolute.
fs::path databaseHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path("/");
}

TEST(Folders, BaseFolderFollowsTheEnvironment) {
    bw::test::ScratchFolder scratch;
    const std::string home = (scratch / "home").string();
    const std::string xdg = (scratch / "xdg").string();
    struct Case {
        const char* name;
        std::optional<std::string> home, xdg;
        fs::path wantData, wantInstall;
    };
    const fs::path dbHome = databaseHome();
    const Case cases[] = {
        {"xdg absolute", home, xdg, fs::path(xdg) / "Bramwick Launcher",
         fs::path(home) / ".local/lib/Bramwick Launcher"},
        {"xdg unset", home, std::nullopt, fs::path(home) / ".local/share/Bramwick Launcher",
         fs::path(home) / ".local/lib/Bramwick Launcher"},
        {"xdg empty", home, "", fs::path(home) / ".local/share/Bramwick Launcher",
         fs::path(home) / ".local/lib/Bramwick Launcher"},
        {"xdg relative", home, "rel/xdg", fs::path(home) / ".local/share/Bramwick Launcher",
         fs::path(home) / ".local/lib/Bramwick Launcher"},
        {"home unset", std::nullopt, std::nullopt, dbHome / ".local/share/Bramwick Launcher",
         dbHome / ".local/lib/Bramwick Launcher"},
        {"home empty", "", std::nullopt, dbHome / ".local/share/Bramwick Launcher",
         dbHome / ".local/lib/Bramwick Launcher"},
        {"home relative", "somewhere", std::nullopt, dbHome / ".local/share/Bramwick Launcher",
         dbHome / ".local/lib/Bramwick Launcher"},
        {"home unset, xdg set", std::nullopt, xdg, fs::path(xdg) / "Bramwick Launcher",
         dbHome / ".local/lib/Bramwick Launcher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard lives for one round of the loop, so each row starts from the original
        // environment and not from the previous row's.
        EnvGuard env;
        env.set("HOME", c.home);
        env.set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(dataDir(), c.wantData);
        // Only the data folder follows XDG_DATA_HOME. The install folder stays under the home
        // folder even in the rows that set an absolute XDG path.
        EXPECT_EQ(installDir(), c.wantInstall);
        EXPECT_EQ(installedExePath(), c.wantInstall / "BRAMWICK Launcher");
        EXPECT_TRUE(dataDir().is_absolute());
    }
}

// HOME changes between calls within one process, so a folder remembered from the first call would
// still give "/first" and fail here.
TEST(Folders, EnvironmentIsReadAtEveryCall) {
    EnvGuard env;
    env.set("XDG_DATA_HOME", std::nullopt);
    env.set("HOME", "/first");
    EXPECT_EQ(dataDir(), fs::path("/first/.local/share/Bramwick Launcher"));
    env.set("HOME", "/second");
    EXPECT_EQ(dataDir(), fs::path("/second/.local/share/Bramwick Launcher"));
    EXPECT_EQ(installDir(), fs::path("/second/.local/lib/Bramwick Launcher"));
}

TEST(Folders, FixedNames) {
    EXPECT_EQ(platformName(), "linux");
    EXPECT_EQ(installedExeName(), "BRAMWICK Launcher");
    EnvGuard env;
    // Cleared first, so that a value inherited from the shell can't make the check pass. Going
    // through the guard also means the mark set by the next call is undone when the test ends.
    env.set("BRAMWICK_LAUNCHER", std::nullopt);
    markLaunchedByLauncher();
    ASSERT_NE(std::getenv("BRAMWICK_LAUNCHER"), nullptr);
    EXPECT_STREQ(std::getenv("BRAMWICK_LAUNCHER"), "1");
}

// "copy" has the same bytes as "a" but is another file, while the hard link and "./a" reach the
// same one by other names. A missing file never matches, not even when both paths are equal.
TEST(Folders, SameExistingFileComparesIdentity) {
    bw::test::ScratchFolder scratch;
    bw::test::writeFile(scratch / "a", "same bytes");
    bw::test::writeFile(scratch / "copy", "same bytes");
    fs::create_hard_link(scratch / "a", scratch / "link");
    EXPECT_TRUE(sameExistingFile(scratch / "a", scratch / "link"));
    EXPECT_TRUE(sameExistingFile(scratch / "a", scratch / "./a"));
    EXPECT_FALSE(sameExistingFile(scratch / "a", scratch / "copy"));
    EXPECT_FALSE(sameExistingFile(scratch / "a", scratch / "missing"));
    EXPECT_FALSE(sameExistingFile(scratch / "missing", scratch / "missing"));
}

TEST(Folders, CurrentExeIsThisTestProgram) {
    const fs::path self = currentExePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    // Tied to the file name of the built test program: renaming that program means changing this
    // line.
    EXPECT_EQ(self.filename(), "bw_platform_tests");
}

// The installed-copy test runs against a HOME beside the test program, so that a hard link to
// the running file can be made on the same file system.
TEST(Folders, IsInstalledByFileIdentity) {
    const fs::path self = currentExePath();
    bw::test::ScratchFolder scratch(self.parent_path());
    EnvGuard env;
    env.set("HOME", scratch.path().string());
    env.set("XDG_DATA_HOME", std::nullopt);

    EXPECT_FALSE(isInstalled());  // nothing installed
    EXPECT_FALSE(installedExeExists());

    // This also creates the parent folders. The removal below takes away only the last folder, so
    // the copy and the hard link that follow still have a folder to go into.
    fs::create_directories(installedExePath());  // a folder with the program's name
    EXPECT_FALSE(installedExeExists());
    EXPECT_FALSE(isInstalled());
    fs::remove(installedExePath());

    fs::copy_file(self, installedExePath());  // a copy elsewhere is not this program
    EXPECT_TRUE(installedExeExists());
    EXPECT_FALSE(isInstalled());
    fs::remove(installedExePath());

    std::error_code ec;
    // The error code overload keeps a file system without hard links from throwing. The test is
    // then skipped, but only after the checks above have run.
    fs::create_hard_link(self, installedExePath(), ec);
    if (ec) GTEST_SKIP() << "no hard link possible here: " << ec.message();
    EXPECT_TRUE(installedExeExists());
    EXPECT_TRUE(isInstalled());
    EXPECT_TRUE(sameExistingFile(currentExePath(), installedExePath()));
}

TEST(Folders, FreeSpaceClimbsToAnExistingFolder) {
    bw::test::ScratchFolder scratch;
    const std::uint64_t here = freeSpace(scratch.path());
    EXPECT_GT(here, 0u);
    // A games root that isn't made yet is measured on its nearest existing ancestor.
    EXPECT_GT(freeSpace(scratch / "not/made/yet"), 0u);
    // Zero is the answer when the climb finds no existing folder. A relative path whose parts are
    // all missing is not measured on the working folder instead.
    EXPECT_EQ(freeSpace(fs::path()), 0u);
    EXPECT_EQ(freeSpace("no-such-relative-folder/games"), 0u);
}

// The root itself counts as directly under root, and doubled or trailing slashes change nothing. A
// drive letter path is just a relative name here, so it is neither absolute nor under root.
TEST(Folders, AbsoluteAndDirectlyUnderRoot) {
    struct Case {
        const char* path;
        bool absolute, underRoot;
    };
    const Case cases[] = {
        {"/game", true, true},
        {"/game/", true, true},
        {"//game", true, true},
        {"/home/u/Games/game", true, false},
        {"/srv/games", true, false},
        {"/", true, true},
        {"games/game", false, false},
        {"", false, false},
        {"D:\\Games", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isAbsoluteFolder(c.path), c.absolute);
        EXPECT_EQ(isDirectlyUnderRoot(c.path), c.underRoot);
    }
}

}  // namespace
