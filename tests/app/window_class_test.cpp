// The menu entry's StartupWMClass against the class the launcher's window really gets: the real
// program runs on a virtual display and xprop reads its window's WM_CLASS.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "tests/app/app_fixture.hpp"
#include "platform/desktop_entry.hpp"
#include "tests/platform/desktop_entry_reader.hpp"
#include "platform/folders.hpp"
#include "tests/support/run_program.hpp"

namespace bw::launcher {
namespace {

namespace fs = std::filesystem;

bool toolsInstalled() {
    return test::runProgram({"sh", "-c", "command -v xvfb-run && command -v xprop && command -v xwininfo"}) == 0;
}

// Starts the launcher on a virtual display, waits for its window and prints that window's WM_CLASS.
// The window found can be gone before xprop reads it (SDL may replace its first window while it sets
// up a renderer), so a failed read looks again instead of ending the test.
constexpr const char* kShowClass = R"(
"$1" --portable &
launcher=$!
for i in $(seq 600); do  # a minute at least: the window of a sanitised build on a loaded machine
  window=$(xwininfo -root -tree | awk '/"BRAMWICK Launcher [0-9.]*"/ { print $1; exit }')
  if [ -n "$window" ] && shown=$(xprop -id "$window" WM_CLASS 2>/dev/null); then
    case "$shown" in WM_CLASS*=*) echo "$shown"; break ;; esac
  fi
  sleep 0.1
done
kill "$launcher"
wait "$launcher"
)";

TEST(WindowClass, TheMenuEntryNamesTheClassTheWindowGets) {
    if (!toolsInstalled()) GTEST_SKIP() << "needs xvfb-run, xprop and xwininfo (xvfb, x11-utils)";
    test::TempHome home;
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "BRAMWICK Launcher";
    ASSERT_TRUE(fs::exists(program));
    const fs::path script = home.root() / "show-class.sh";
    std::ofstream(script) << kShowClass;
    const fs::path output = home.root() / "class.txt";
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // X11 keeps allocations to the end of the process; the launcher's own leaks are other tests' job.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const pid_t pid = test::startProgram({"timeout", "240", "xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh",
                                          script.string(), program.string()},
                                         -1, fd, true);
    ::unsetenv("ASAN_OPTIONS");
    ::close(fd);
    ASSERT_GT(pid, 0);
    test::waitProgram(pid);
    const std::string shown = test::readFile(output);

    // WM_CLASS(STRING) = "<instance>", "<class>"
    std::smatch found;
    ASSERT_TRUE(std::regex_search(shown, found, std::regex(R"re(WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)")re")))
        << shown;
    const std::string entry = platform::launcherEntryText({platform::installedExePath(), "1.1.0", 0, "https://s/"});
    EXPECT_EQ(test::readDesktopEntry(entry).at("Desktop Entry").at("StartupWMClass"), found[2].str());
}

}  // namespace
}  // namespace bw::launcher
