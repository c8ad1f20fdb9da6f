// A new game for one to four players: their characters from the player template and the starting
// kit, the generator seeded, and the party entered onto the start map at the configured spawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

inline constexpr std::int32_t kMaxPlayers = 4;
// The stream of the generator every game is seeded on.
inline constexpr std::uint64_t kGameRngSequence = 54;

// A new game, or the reason none was made.
struct NewGame {
    std::optional<GameState> state;
    std::string error;  // empty with a state
};

// Players 0 to count - 1 get entities 1 to count, facing south. The reason is, first to apply:
// "unknown map '<id>'", "player count must be 1 to 4", or why the start map can't be entered.
NewGame newGame(const ContentDB& db, std::string_view startMap, std::int32_t count, std::uint64_t seed);

}  // namespace bw
