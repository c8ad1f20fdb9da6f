// Watched zones in play. The watch check runs inside the tick's walker stage, right after the exit
// check of each step a player character takes, while no battle is on: a watcher who notices the
// trespasser says so, the faction thinks less of the party, the zone's effects run and the
// character is sent back to the zone's spawn point.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One roll for the walker's step (checkWatchedZone, engine/rules/watched_zones.hpp, says the odds).
// `map` is the current map's document, held by the caller for the whole tick; the zone and its
// spawn point are looked up in it. True when the walker was caught: it now stands on the spawn
// point with no path and nothing to use, and the walker stage skips the rest of its turn (no
// arrival interaction). False for anyone but a player character, and during a battle.
bool runWatchCheck(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker, EventList& events);

}  // namespace bw
