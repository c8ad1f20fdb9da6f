// The other ship's turn after an order of the players' ship: it strikes or runs when its hull is low
// enough, else steers for the range it likes and fires.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Nothing unless a fight is on and going on. A ship that struck only lets the round pass. The round
// counts the turn even when the turn ended the fight.
void otherShipTurn(GameState& state, const ContentDB& db, std::uint32_t actor, EventList& events);

}  // namespace bw
