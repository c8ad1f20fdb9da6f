// The conditions behind the shared refusals.
#include "engine/sim/command/command_checks.hpp"

#include <algorithm>
#include <limits>

#include "engine/sim/command/command_verdict.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {

// Read-only tests over the game state, a kit or two cells, which validators combine into refusals.
// The session tests compare the player recorded in the state's one conversation or one trade with
// the player asking, so another player's talk doesn't make this one busy. handsRefusal chains the
// character lookup, the battle test and isBusy, and answers with the text of the first failure.
bool inConversation(const GameState& state, std::uint8_t player) {
    return state.conversation && state.conversation->player == player;
}

bool isTrading(const GameState& state, std::uint8_t player) { return state.trade && state.trade->player == player; }

bool isBusy(const GameState& state, std::uint8_t player) {
    return inConversation(state, player) || isTrading(state, player);
}

bool carries(const Kit& kit, std::string_view item, std::int32_t count) {
    // Without the first test a count of 0 would pass with nothing carried, as 0 >= 0.
    return count > 0 && countItem(kit.items, item) >= count;
}

bool isTurnOf(const GameState& state, std::uint32_t entity) {
    if (!state.battle) return false;
    const Battle& battle = *state.battle;
    // The range tests come first: an empty order, or a turn past its end, answers false instead of
    // indexing out of bounds.
    return battle.turn >= 0 && static_cast<std::size_t>(battle.turn) < battle.order.size() &&
           battle.order[static_cast<std::size_t>(battle.turn)] == entity;
}

const Entity* otherPlayerCharacter(const GameState& state, std::int32_t index) {
    // Unchecked, the cast below would wrap and 256 would name player 0.
    if (index < 0 || index > std::numeric_limits<std::uint8_t>::max()) return nullptr;
    return state.playerCharacter(static_cast<std::uint8_t>(index));
}

bool namesSelf(std::int32_t index, std::uint8_t player) { return index < 0 || index == player; }

std::optional<std::string_view> handsRefusal(const GameState& state, std::uint8_t player) {
    const Entity* character = state.playerCharacter(player);
    if (!character) return refusal::kNoCharacter;
    if (isDead(*character)) return refusal::kDead;
    // Any battle refuses, whoever fights in it.
    if (state.battle) return refusal::kNotDuringFight;
    if (isBusy(state, player)) return refusal::kBusy;
    return std::nullopt;
}

bool withinReach(TilePos a, TilePos b, std::int32_t range) { return chebyshevDistance(a, b) <= range; }

}  // namespace bw
