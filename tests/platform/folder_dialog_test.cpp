// The folder dialog layer with fake dialog programs: what each way of ending means, the start
// folder handed over, a missing program, and dialogs ended when their owner goes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_dialog.hpp"
#include "tests/platform/scratch_folder.hpp"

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

    // Runs one dialog whose program is the given shell script, starting in `start`.
    Answer ask(const std::string& script, const std::string& start = "/home/player/Games") {
        const fs::path program = scratch / "dialog.sh";
        test::writeFile(program, "#!/bin/sh\n" + script + "\n");
        fs::permissions(program, fs::perms(0755));
        setFolderDialogCommand({program.string()});
        std::promise<Answer> answer;
        auto future = answer.get_future();
        dialogs.show(record, &answer, start);
        EXPECT_EQ(future.wait_for(10s), std::future_status::ready);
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

TEST_F(FolderDialog, AMissingProgramFails) {
    setFolderDialogCommand({(scratch / "no-such-dialog").string()});
    std::promise<Answer> answer;
    dialogs.show(record, &answer, "/");
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(future.get(), std::nullopt);
}

TEST_F(FolderDialog, OpenDialogsEndWithTheirOwner) {
    const fs::path program = scratch / "slow.sh";
    test::writeFile(program, "#!/bin/sh\nexec sleep 60\n");
    fs::permissions(program, fs::perms(0755));
    setFolderDialogCommand({program.string()});
    std::promise<Answer> first, second;
    const auto started = std::chrono::steady_clock::now();
    {
        FolderDialogs owner;
        owner.show(record, &first, "/");
        owner.show(record, &second, "/");
        std::this_thread::sleep_for(100ms);  // both dialogs up
        FolderDialogs moved(std::move(owner));  // the open dialogs go with a move
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    for (auto* answer : {&first, &second}) {
        auto future = answer->get_future();
        ASSERT_EQ(future.wait_for(0s), std::future_status::ready);
        EXPECT_EQ(future.get(), std::nullopt);
    }
}

}  // namespace
}  // namespace bw::platform
