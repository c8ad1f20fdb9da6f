// The conditions behind the refusals many validators share (command_verdict.hpp holds the texts),
// so each command's checks read as its own ordered list.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/shared/kit.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/line_of_sight.hpp"  // chebyshevDistance

namespace bw {

// A conversation, or a trade, is open and it is this player's.
bool inConversation(const GameState& state, std::uint8_t player);
bool isTrading(const GameState& state, std::uint8_t player);
// Either of them: the player is "busy".
bool isBusy(const GameState& state, std::uint8_t player);

// At least `count` of the item are carried; a count of 0 or less never is.
bool carries(const Kit& kit, std::string_view item, std::int32_t count);

// A battle is on and its turn points at the entity.
bool isTurnOf(const GameState& state, std::uint32_t entity);

// The other player a command names: its character, or null for an index outside 0..255, without a
// slot or without an entity. `namesSelf` is the "that's you" test: a negative index, or the actor's.
const Entity* otherPlayerCharacter(const GameState& state, std::int32_t index);
bool namesSelf(std::int32_t index, std::uint8_t player);

// The checks before a player's own hands act on the map (a task, a lock), in their order: a
// character, alive, no fight on, not busy. The refusal of the first that fails; none when all pass.
std::optional<std::string_view> handsRefusal(const GameState& state, std::uint8_t player);

// Within reach: at most `range` cells apart.
bool withinReach(TilePos a, TilePos b, std::int32_t range);

}  // namespace bw
