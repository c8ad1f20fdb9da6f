// Player-facing texts from content: "{player}" stands for the player's name and a world variable's
// id in braces for its current value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The sheet name of the player's character (the slot of that index, else the first slot); when
// there is none, or it is empty, the configured fallback name (possibly empty).
std::string playerName(const GameState& state, const ContentDB& db, std::uint8_t player);

// Every "{player}" replaced by the name, searching on after each inserted name, so a name that holds
// "{player}" is inserted once and never searched again.
std::string replacePlayerToken(std::string_view text, std::string_view name);

// "{player}" becomes player 0's name (with a state only; without one it is an ordinary token), then,
// in one pass, each '{' up to the next '}' whose name is exactly a declared variable's id becomes the
// variable's current value in decimal; every other token stays as written, braces included. A '{'
// without a later '}' ends the tokens. Never fails, never reports.
std::string expandText(std::string_view text, const GameState* state, const ContentDB& db);

// Only the variable tokens, for printed pages: each '{' with a later '}' opens a token of its own,
// so in "{a{b}" a failed "a{b" still lets "{b}" be read; a token that is exactly a declared
// variable's id becomes its current value in decimal, the rest stay as written. "{player}" is an
// ordinary token here. A '{' without a later '}' ends the tokens.
std::string fillVariableTokens(std::string_view text, const GameState& state, const ContentDB& db);

}  // namespace bw
