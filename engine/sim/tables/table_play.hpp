// Playing at a gambling table (`tableActionApply`, the TableAction applier): the dice, the wheel and
// the cards, each hand settled in water with the table's tallies and suspicion kept in its world
// variables, and a cheat that may be seen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Carries out an action its validator accepted. Chance is drawn from the state's generator in a fixed
// order: a cheat's chance of being seen, then the wheel's slot, the dice, or the deck's 39 swaps.
EventList tableActionApply(GameState& state, const ContentDB& db, const TableAction& action, std::uint8_t player);

// Settles the hand in play: the payout paid in water, the tallies, suspicion for a big win, the line
// with the hand's result and `HandSettled`.
void settleBet(GameState& state, const ContentDB& db, const GamblingTable& table, std::uint8_t player,
               std::int32_t stake, std::int32_t payout, const std::string& line, EventList& events);

EventList applyTableAction(const ApplyContext& context, const TableAction& command);

}  // namespace bw
