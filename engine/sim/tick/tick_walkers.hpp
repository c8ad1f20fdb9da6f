// Walkers: every entity with a path takes its next step at the configured walking speed; a step
// onto a cell that has become unwalkable ends the walk, and the step that ends a path runs what
// the walker meant to use there.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs in the world tick on a map, after the companions are given their paths and before the co-op
// departure. `map` is the current map's document, held by the tick until it returns.
//
// Entities walk in list order, taken as the ids at the start (what the stage's own events add or
// remove is looked up again; one added meanwhile waits for the next tick). A step costs
// `ticksPerStep` ticks: the walker steps when its cooldown is 0, else counts it down. A next cell
// whose walk cost is 0 (a wall, a closed door, a living NPC in the way) reports `Blocked` and drops
// the path and what was to be used at its end. A step reports `Moved`, and `Arrived` when it was
// the last; the walker's arrival target is then looked up on the map and used when within
// `interactRange`, else refused as "out of reach". True when a player character left the map on
// the way: the tick must end at once, the other walkers waiting for the next tick.
bool stepWalkers(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events);

}  // namespace bw
