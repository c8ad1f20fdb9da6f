// A temporary home for one test: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a scratch
// folder while the test runs and get their old values back afterwards, so the launcher's data,
// install, menu and desktop folders all land there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/scratch_folder.hpp"

namespace bw::test {

class ScratchHome {
public:
    // `homeName` names the home folder inside the scratch folder; odd characters in it reach every
    // path the launcher derives from the home.
    explicit ScratchHome(const std::string& homeName = "home") : home_(scratch_ / homeName) {
        std::filesystem::create_directories(home_);
        setEnv("HOME", home_.string());
        setEnv("XDG_DATA_HOME", (home_ / ".local" / "share").string());
        setEnv("XDG_CONFIG_HOME", (home_ / ".config").string());
    }
    ~ScratchHome() {
        for (const auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& home() const { return home_; }
    const ScratchFolder& scratch() const { return scratch_; }

    // Sets another variable for the test's duration (PATH for a fake tool, for example).
    void setEnv(const std::string& name, const std::string& value) {
        bool known = false;
        for (const auto& entry : saved_) known = known || entry.first == name;
        if (!known) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    ScratchFolder scratch_;
    std::filesystem::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace bw::test
