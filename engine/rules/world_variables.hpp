// The current values of the world variables declared in worldstate.json: read with their declared
// defaults, stored with the clamping the declaration asks for.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The stored value; without one (or without a state) the first declaration's default; else 0.
std::int32_t getVar(const GameState* state, const ContentDB& db, std::string_view id);

// Stores the value clamped by the declaration: a bool to 0 or 1, an enum into its value indices,
// then a present `min` raises it and a present `max` lowers it (max wins over a crossed min). False,
// and nothing stored, when no variable of that id is declared.
bool setVar(GameState& state, const ContentDB& db, std::string_view id, std::int32_t value);

}  // namespace bw
