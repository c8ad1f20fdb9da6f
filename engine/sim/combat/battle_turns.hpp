// The turn-based fight on the current map (`GameState::battle`): who joins it and in which order
// they act, how a turn begins and passes, how rounds end (with enemies that can't get at anybody
// giving up), when it ends in victory or the game's end, and its step of every world tick.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Starts a battle unless one is on: everyone stands up; the players, companions and hostile NPCs
// that stand (not downed, not prisoners) are ordered, the initiator (0: none) first, then by
// reflexes, highest first, then by entity id; co-op scales the enemies once; `BattleStarted`, and
// the first turn begins unless the battle is over at once.
void startBattle(GameState& state, const ContentDB& db, std::uint32_t initiator, EventList& events);

// Ends the battle when one side no longer stands: victory while a player's character stands and no
// hostile NPC does; otherwise, with no player standing, the game is over. True when it ended now.
bool checkBattleEnd(GameState& state, EventList& events);

// The combatant at `turn` gets its AP for the turn (less its penalty, which is spent) and
// `TurnStarted`; nothing for a missing entity or one without a combat record.
void beginTurn(GameState& state, const ContentDB& db, EventList& events);

// Passes the turn to the next in order. Past the last a round ends: enemies that can neither see
// nor reach any player or companion give up and leave the order, the battle may end, and otherwise
// the first in order begins its turn. An empty order ends the battle, not won, and nothing more.
void advanceTurn(GameState& state, const ContentDB& db, EventList& events);

// Erases the entity's first place in the order, keeping the turn with the combatant that holds it.
// When the one erased held the turn and both sides still stand, the next holder's turn begins.
void removeFromBattle(GameState& state, const ContentDB& db, std::uint32_t entity, EventList& events);

// The battle's step of every world tick: with no battle, co-op players who went down get up and a
// hostile NPC that sees a player within its aggro range starts one; with a battle, an NPC or
// companion whose turn it is acts once its delay has run out, a fallen one's turn is passed, and an
// empty order ends the battle as `advanceTurn` ends it.
void battleTick(GameState& state, const ContentDB& db, EventList& events);

}  // namespace bw
