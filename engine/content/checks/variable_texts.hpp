// World variables as text: a value as the player reads it, and the brace tokens of a text that
// name no declared variable (which expansion would leave standing as written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types/world_state.hpp"

namespace bw {

// An enum's value name when the value indexes its values; otherwise the value in decimal.
std::string varValueText(const WorldVariable& variable, std::int32_t value);

// The names between '{' and the next '}' that no declared variable has as id, in text order with
// repeats and empty names. Each '{' starts a token of its own, so "{a{b}" gives both "a{b" and "b";
// "player" is reported like any name unless a variable has that id.
std::vector<std::string> templateTokens(std::string_view text, const WorldState& worldState);

}  // namespace bw
