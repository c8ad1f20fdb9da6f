// Leaving a map through an exit. The exit check runs inside the tick's walker stage, right after
// each step of a player character (before the watch check); `takeExit` also serves the co-op
// departure stage. Alone, or in a battle, a character walks out at once; a co-op party leaves
// together once gathered, else the first to arrive starts a wait (tick_departure.hpp).
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Takes the party through the exit: onto the survey map (`EnteredSurveyMap`) or onto the target
// map at its spawn point (`MapChanged` from `map`'s id). Any departure wait ends either way. False,
// with no event, when the target map is unknown; the party then stays where it was.
bool takeExit(GameState& state, const ContentDB& db, const MapDoc& map, const MapExit& exit, EventList& events);

// The exit under the walker, who has just stepped onto its cell. `map` is the current map's
// document, held by the caller for the whole tick. A locked exit (an item nobody of the players
// carries) only says so. True when the party left the map: the tick must end at once, and the
// walker stage stops (the map it was walking is gone). False for anyone but a player character.
bool runExitCheck(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker, EventList& events);

}  // namespace bw
