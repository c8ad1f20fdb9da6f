// The turn-based fight on the current map (`GameState::battle`): who joins it and in which order
// they act, and when it ends. Declared here for the attack rules; built with the battle turns.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Starts a battle unless one is on, the initiator (0: none) first in the order.
void startBattle(GameState& state, const ContentDB& db, std::uint32_t initiator, EventList& events);

// Ends the battle when one side no longer stands. True when it ended now.
bool checkBattleEnd(GameState& state, EventList& events);

// Erases the entity's first place in the order, keeping the turn with the combatant that holds it.
void removeFromBattle(GameState& state, const ContentDB& db, std::uint32_t entity, EventList& events);

}  // namespace bw
