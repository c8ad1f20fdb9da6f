// The launcher's three settings and their file, settings.json in the data folder.
#pragma once

#include <filesystem>

#include "platform/result.hpp"

namespace bw::launcher {

struct Settings {
    std::filesystem::path installRoot;  // empty: the data folder's games folder; else absolute
    bool checkForUpdates = true;
    bool minimizeWhilePlaying = false;
    bool operator==(const Settings&) const = default;
};

// Never fails: a missing, unreadable or damaged file, and each unusable value, give the defaults.
Settings loadSettings(const std::filesystem::path& file);

// Written by replacement, all three keys every time.
Status saveSettings(const std::filesystem::path& file, const Settings& settings);

}  // namespace bw::launcher
