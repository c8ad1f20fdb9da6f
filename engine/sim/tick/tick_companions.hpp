// Companions following their leaders: one that fell behind, or that stands where somebody else is
// standing or heading, gets a path to a free cell next to its leader.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs in the world tick on a map, right before the walkers, and not while a battle is on. `view`
// is the current map's view, held by the tick until it returns. Reports nothing: the companion
// walks its new path in the walker stage of this same tick (its step cooldown is 0).
//
// For each active party member in party order whose entity stands and has no path, and whose
// leader's character is found: when it is 3 or more cells from the leader (Chebyshev), or another
// standing entity stands on its cell or has a path ending there, the cells around the leader are
// tried, ring 1 and only when that gives no path ring 2, in reading order; a cell taken or aimed
// at by another standing entity, or that the companion cannot walk on, is skipped. The shortest
// way (the cheapest way to beside the cell, then the cell) wins, the first of equal length.
//
// A companion walled off from every cell a way could end on (by walls, closed doors and exits,
// whatever NPCs stand about) does not search at all, until a door opens, the view changes or its
// leader comes near its side. One that searches and finds no way at all does not search again
// while nothing it searched with has changed: the map view, where it and its leader stand, who
// else stands or heads where, and which doors are open. The answer is the same as a fresh search's.
void followLeaders(GameState& state, const ContentDB& db, const MapView& view);

}  // namespace bw
