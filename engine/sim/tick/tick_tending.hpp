// Tended ground: a player's character walking over configured ground with the right tool leaves a
// mark on each cell (a lawn mown, a field raked) and counts it once.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs in the world tick on a map, after the battle's step and before the map's triggers, and not
// while a battle is on. Nothing without tending rules or a current map document (taken afresh: the
// stages before may have changed the view).
//
// For each player's character that stands and carries an inventory, the tile under it (the floor
// layer's, else the ground's) is matched against each rule in order: the rule's tile, its tool
// carried (when it names one) and its zone containing the cell (when it names one). A matching
// rule marks the cell with its decal unless this map's cell already has a decal of that shape,
// and raises its count variable by 1. Reports nothing.
void tendGround(GameState& state, const ContentDB& db);

}  // namespace bw
