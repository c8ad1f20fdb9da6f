// Test helpers around child programs: shell scripts written at test time, running a tool with its
// output captured, and waiting for a file that a detached program writes.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/scratch_folder.hpp"
#include "tests/support/wait_until.hpp"

extern char** environ;

namespace bw::test {

// Writes an executable /bin/sh script.
inline void writeScript(const std::filesystem::path& file, const std::string& body) {
    writeFile(file, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a program found in PATH with the arguments and waits for it.
inline ToolRun runTool(const std::vector<std::string>& argv, const std::filesystem::path& outputFile) {
    std::vector<char*> words;
    std::vector<std::string> copy = argv;
    for (auto& w : copy) words.push_back(w.data());
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ToolRun run;
    const int error = posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(outputFile);
    return run;
}

// Waits for a file to appear; detached programs write their answers into one.
inline bool waitForFile(const std::filesystem::path& file) {
    return waitUntil([&] { return std::filesystem::exists(file); });
}

}  // namespace bw::test
