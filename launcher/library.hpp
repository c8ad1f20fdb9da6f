// The library document: the games the launcher offers, with each game's per-platform values
// resolved for one platform key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

namespace bw::launcher {

enum class Availability : std::int32_t { Free = 0, InDevelopment = 1 };

struct GameEntry {
    std::string id;
    std::string title;
    std::string tagline;
    std::string description;
    std::string length;
    std::string cover;  // sprite id in the launcher's atlas
    std::string art;    // sprite id in the launcher's atlas
    Availability availability = Availability::Free;
    std::string manifest;    // https URL for this platform; empty when not offered here
    std::string exe;         // relative to the game's folder, '/'-separated; may be empty
    std::string saveFolder;  // free text, shown only
    std::string page;        // https URL; may be empty
    bool operator==(const GameEntry&) const = default;
};

struct Library {
    std::int32_t schema = 1;
    std::vector<GameEntry> games;  // document order
};

// The whole document or one message for it; no partial library.
Result<Library> parseLibrary(std::string_view text, std::string_view platform);

}  // namespace bw::launcher
