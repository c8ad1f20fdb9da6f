// The turns the engine plays itself: one action at a time of an NPC or a companion that holds the
// turn (a step of walking toward its target, one attack, or running away once its nerve broke).
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One action of the actor (an NPC or a companion) whose turn it is: the turn passes when there is
// no foe, no map, or nothing more its AP can pay for. Nothing for an id no entity has.
void enemyTurn(GameState& state, const ContentDB& db, std::uint32_t actor, EventList& events);

}  // namespace bw
