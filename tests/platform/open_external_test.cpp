// Folders and web pages reach xdg-open as one argument, without a shell and without a zombie; a
// fake xdg-open first in PATH records what it was given.
#include "platform/open_external.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "tests/platform/run_tool.hpp"
#include "tests/platform/scratch_home.hpp"

namespace fs = std::filesystem;
using namespace bw::platform;

namespace {

class OpenExternal : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        home_.setEnv("PATH", (home_.scratch() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
        bw::test::writeScript(home_.scratch() / "bin" / "xdg-open",
                              "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + record_.string() + ".tmp'\n"
                              "mv '" + record_.string() + ".tmp' '" + record_.string() + "'");
    }

    // What the fake was given, once it has run; and that no child of ours is left to reap.
    std::string recorded() {
        if (!bw::test::waitForFile(record_)) return "(xdg-open never ran)";
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        return bw::test::readFile(record_);
    }

    bw::test::ScratchHome home_;
    fs::path record_ = home_.scratch() / "xdg-open.args";
};

TEST_F(OpenExternal, OnlyHttpsAddressesAreOpened) {
    for (const char* refused : {"http://quillfen.example/", "https:/", "", "-https://x", "HTTPS://quillfen.example/"})
        EXPECT_FALSE(openUrl(refused)) << refused;
    EXPECT_FALSE(fs::exists(record_));

    const std::string page = "https://quillfen.example/games/a b?x=1&y=$(touch pwned);z";
    EXPECT_TRUE(openUrl(page));
    EXPECT_EQ(recorded(), "[" + page + "]\n");
    EXPECT_FALSE(fs::exists(home_.home() / "pwned"));
}

TEST_F(OpenExternal, FolderArrivesAsOneAbsolutePath) {
    const fs::path folder = home_.scratch() / "my games; rm -rf x";
    fs::create_directories(folder);
    openFolder(folder);
    EXPECT_EQ(recorded(), "[" + folder.string() + "]\n");
}

TEST_F(OpenExternal, NoBrowserToAsk) {
    home_.setEnv("PATH", (home_.scratch() / "empty").string());
    EXPECT_FALSE(openUrl("https://quillfen.example/"));
}

}  // namespace
