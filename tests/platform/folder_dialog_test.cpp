// The folder dialog layer with fake dialog programs: what each way of ending means, the start
// folder and the title handed over, a missing program, and dialogs ended when their owner goes.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/folder_dialog.hpp"
#include "tests/platform/scratch_folder.hpp"
#include "tests/platform/scratch_home.hpp"
#include "tests/support/wait_until.hpp"

namespace bw::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the completion was handed: nothing (failed), or the list, possibly empty (cancelled).
using Answer = std::optional<std::vector<std::string>>;

void record(void* userdata, const char* const* list, int filter) {
    EXPECT_EQ(filter, -1);
    Answer answer;
    if (list) {
        answer.emplace();
        for (; *list; ++list) answer->emplace_back(*list);
    }
    static_cast<std::promise<Answer>*>(userdata)->set_value(std::move(answer));
}

class FolderDialog : public ::testing::Test {
protected:
    void TearDown() override { setFolderDialogCommand({}); }

    // Writes a shell script as the program `name` in the scratch folder.
    fs::path writeProgram(const std::string& name, const std::string& script) {
        const fs::path program = scratch / name;
        test::writeFile(program, "#!/bin/sh\n" + script + "\n");
        fs::permissions(program, fs::perms(0755));
        return program;
    }

    // Runs one dialog whose program is the given shell script, starting in `start`.
    Answer ask(const std::string& script, const std::string& start = "/home/player/Games") {
        setFolderDialogCommand({writeProgram("dialog.sh", script).string()});
        return answerFrom(start);
    }

    // Shows one dialog with the command as it is set and waits for its answer.
    Answer answerFrom(const std::string& start) {
        std::promise<Answer> answer;
        auto future = answer.get_future();
        dialogs.show(record, &answer, start);
        if (future.wait_for(test::kPatience) != std::future_status::ready) {
            ADD_FAILURE() << "the dialog never answered";
            dialogs.closeAll();
        }
        return future.get();
    }

    test::ScratchFolder scratch;
    FolderDialogs dialogs;
};

TEST_F(FolderDialog, TheProgramsEndDecidesTheAnswer) {
    using List = std::vector<std::string>;
    struct Case {
        const char* script;
        Answer expected;
    } cases[] = {
        {"echo /srv/games", List{"/srv/games"}},
        {"printf '/a b/c'", List{"/a b/c"}},  // no line feed at the end: taken as it is
        {"printf '/x\\n\\n'", List{"/x\n"}},   // only the one final line feed goes
        {"exit 1", List{}},                    // cancelled
        {"echo /srv/games; exit 1", List{}},
        {"exit 0", List{}},                    // nothing chosen
        {"echo /srv/games; exit 5", std::nullopt},
        {"kill -9 $$", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(c.script), c.expected) << c.script;
}

TEST_F(FolderDialog, OpensInTheStartFolder) {
    EXPECT_EQ(ask("printf '%s|' \"$@\"", "/home/player/My Games"), Answer(std::vector<std::string>{"--filename=/home/player/My Games/|"}));
}

// The system's own dialog, found on PATH as zenity is: one folder, and a window title that says
// what the folder is for (zenity's own would be "zenity").
TEST_F(FolderDialog, TheSystemDialogAsksForTheGamesFolder) {
    test::ScratchHome home;
    writeProgram("zenity", "printf '%s|' \"$@\"");
    home.setEnv("PATH", scratch.path().string() + ":" + std::getenv("PATH"));
    setFolderDialogCommand({});
    EXPECT_EQ(answerFrom("/home/player/Games"),
              Answer(std::vector<std::string>{"--file-selection|--directory|--title=BRAMWICK Launcher: choose where new games go|"
                                              "--filename=/home/player/Games/|"}));
}

TEST_F(FolderDialog, AMissingProgramFails) {
    setFolderDialogCommand({(scratch / "no-such-dialog").string()});
    std::promise<Answer> answer;
    dialogs.show(record, &answer, "/");
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(test::kPatience), std::future_status::ready);
    EXPECT_EQ(future.get(), std::nullopt);
}

// Ended, they answer as failed dialogs; a dialog that ran its course would have answered
// "nothing chosen" a minute later.
TEST_F(FolderDialog, OpenDialogsEndWithTheirOwner) {
    const fs::path started = scratch / "started";
    setFolderDialogCommand({writeProgram("slow.sh", "echo $$ >> '" + started.string() + "'\nexec sleep 60").string()});
    std::promise<Answer> first, second;
    std::vector<pid_t> pids;
    {
        FolderDialogs owner;
        owner.show(record, &first, "/");
        owner.show(record, &second, "/");
        ASSERT_TRUE(test::waitUntil([&] {
            const std::string text = test::readFile(started);
            if (text.empty() || text.back() != '\n') return false;  // a line still being written
            std::istringstream lines(text);
            pids.clear();
            for (pid_t pid; lines >> pid;) pids.push_back(pid);
            return pids.size() == 2;
        })) << "both dialogs up";
        FolderDialogs moved(std::move(owner));  // the open dialogs go with a move
    }
    for (auto* answer : {&first, &second}) {
        auto future = answer->get_future();
        ASSERT_EQ(future.wait_for(0s), std::future_status::ready);
        EXPECT_EQ(future.get(), std::nullopt);
    }
    for (const pid_t pid : pids) EXPECT_NE(::kill(pid, 0), 0) << "dialog " << pid << " still there";
}

}  // namespace
}  // namespace bw::platform
