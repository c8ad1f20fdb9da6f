// What the companion stage keeps between ticks so that following stays cheap on a large map: the
// companions' grid over the map's kept grid (kept_walk_grids.hpp), the regions a walled-off
// companion is told by, and the searches that found no way. All are kept per thread, like the live
// map views, and none changes an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/walk_grid.hpp"
#include "engine/state/walk_regions.hpp"

namespace bw {

// The grid every companion searches on (one without a placement id): the map's grid with the cells
// of living NPCs, closed doors and every exit closed, as `walkGridFor` gives it; and the least a
// walkable cell of the map's grid costs, which closing cells never lowers (for `NearWays`). Kept
// between calls (kept_walk_grids.hpp); when only some of those cells changed, just they are opened
// or closed again.
using CompanionGrid = KeptGrid;
CompanionGrid companionGrid(const GameState& state, const ContentDB& db, const MapView& view);

// Whether a companion standing on `from` could get to a cell next to the ring around its leader
// at all (to within three cells of `leader`, the farthest the second ring and its neighbours
// reach) if no NPC stood in the way: false when none of those cells shares a region with it on
// the map's grid with closed doors and exits closed. NPCs only ever close cells, so with false no
// search can find a way, wherever anybody steps, until a door opens, the view changes or the
// leader comes near the companion's region. The regions are kept while those cells stay closed.
bool mayReachLeader(const GameState& state, const ContentDB& db, const MapView& view, TilePos from, TilePos leader);

// Everything a companion's search for a way to its leader reads, as bytes: the database and the
// view, the companion and its leader's cells, every other entity's cell, kind, life and the end
// of its path (which close cells or take the cells beside the leader), and the stored open flags
// of this map's objects (doors).
std::string followSearchKey(const GameState& state, const ContentDB& db, const MapView& view,
                            const Entity& companion, const Entity& leader);

// Searches that found no way, under their keys; the oldest are forgotten first. An entry keeps its
// live view alive, so the view's address can't come back for another view while the entry stands.
class FailedFollows {
public:
    static constexpr std::size_t kCapacity = 64;

    bool holds(const std::string& key) const;
    void add(std::string key, std::shared_ptr<const MapDoc> live);

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const MapDoc> live;
    };
    std::vector<Entry> entries_;  // oldest first
};

// This thread's memory of failed searches.
FailedFollows& thisThreadFailedFollows();

}  // namespace bw
