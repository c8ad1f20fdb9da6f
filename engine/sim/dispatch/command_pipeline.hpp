// The door through which a player's command reaches the game state: the global gates, the
// command's own validator, its applier, and the steps that follow every applied command.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

namespace refusal {
inline constexpr std::string_view kOnTheRoad = "on the road";
inline constexpr std::string_view kShipInFight = "the ship's in a fight";
inline constexpr std::string_view kAtTable = "you're at a table";
}  // namespace refusal

// The gates that hold for every command, first to last; a gate refuses the kinds its mask holds.
// On the survey map only the kinds of `kOnTheRoadAllowed` pass, and `ShipOrder` while ships fight.
using CommandMask = std::uint32_t;
template <class... C>
inline constexpr CommandMask kCommandMask = ((CommandMask{1} << kCommandTag<C>) | ...);

inline constexpr CommandMask kOnTheRoadAllowed = kCommandMask<PickPerk, Equip, Unequip, UseItem, TravelTo, CreateCharacter>;
// Refused for every player while ships fight.
inline constexpr CommandMask kShipFightRefused =
    kCommandMask<MoveTo, Interact, Attack, TalkTo, TravelTo, PlaceDecoration, WorkAt, PickLock>;
// Refused for the player seated at a gambling table; the others play on.
inline constexpr CommandMask kAtTableRefused = kCommandMask<MoveTo, Interact, Attack, TalkTo, TravelTo, WorkAt, PickLock>;

// The first gate that refuses the command, else the command's own validator. Reads only.
CommandVerdict validateCommand(const GameState& state, const ContentDB& db, const Command& command,
                               std::uint8_t player);

// The command's applier and nothing else: it trusts that validation passed in this same state.
EventList applyCommandUnchecked(GameState& state, const ContentDB& db, const Command& command, std::uint8_t player);

// Validates; refused, returns no events and changes nothing. Passed, applies, rebuilds the worn
// bonuses and fires the current map's triggers, whose events follow the applier's. The verdict is
// stored in `verdict` when given, whether it passed or not.
EventList applyCommand(GameState& state, const ContentDB& db, const Command& command, std::uint8_t player,
                       CommandVerdict* verdict = nullptr);

}  // namespace bw
