// The co-op departure: a stage of the world tick on a map, run after the walkers and before the
// quests. A player waiting on an exit (tick_exit_check.hpp) takes the party through it once the
// configured wait is over or everyone has gathered; the wait ends when that player steps off,
// dies, or a battle begins.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// `map` is the current map's document, held by the caller for the whole tick. True when the party
// left the map: the tick must end at once. Nobody leaves while a conversation or a trade is on,
// though the time may run out meanwhile.
bool runCoopDeparture(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events);

}  // namespace bw
