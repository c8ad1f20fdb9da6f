// The walk grids kept between commands and ticks on each thread: the map's own grid while the map
// view stays the same, the grids of walkers over it brought up to date where an NPC moved or a
// door changed, and the last ways found on them. None changes an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace bw {

// `buildWalkGrid` of the view's map, built again only when the database or the view is another.
// A view is told apart by the database's generation, the content map's address and the live
// copy, which the entry holds so that its address can't come back for another view.
const WalkGrid& cachedMapGrid(const ContentDB& db, const MapView& view);

// The map's grid with a set of cells closed over it, kept for one view: brought up to date by
// opening and closing only the cells that differ from the last set, or copied afresh for another
// view. Each change gives the grid a version never given before on this thread, so a version
// names one content of one grid, and whatever was worked out from it can be kept under it.
class ClosedGrid {
public:
    // To the view's map grid with `cells` (row-major indices; sorted and made unique here) closed.
    // Whether the grid changed.
    bool update(const ContentDB& db, const MapView& view, std::vector<std::size_t>& cells);

    const WalkGrid& grid() const { return grid_; }
    // What a walkable cell of the map's grid costs at least, which closing cells never lowers.
    std::int32_t leastCost() const { return leastCost_; }
    std::uint64_t version() const { return version_; }
    // The making of the map grid it was last brought up to date over (see KeptGrid::mapGridMade).
    std::uint64_t mapGridMade() const { return mapGridMade_; }

private:
    struct ViewKey {
        std::uint64_t generation = 0;
        const MapDoc* content = nullptr;
        std::shared_ptr<const MapDoc> live;
    };
    ViewKey key_;
    WalkGrid grid_;
    std::vector<std::size_t> closed_;  // ascending, each once
    std::int32_t leastCost_ = kGroundCost;
    std::uint64_t version_ = 0;  // 0: never made
    std::uint64_t mapGridMade_ = 0;
};

// A walker's grid as `walkGridFor` gives it, for as long as the next call on this thread.
struct KeptGrid {
    const WalkGrid& grid;
    std::int32_t leastCost;
    std::uint64_t version;
    // Which making of the kept map grid this one closes cells of, while it is still the kept one;
    // 0 for a grid made afresh. Its landmarks (see WalkLandmarks) then guide the searches near a
    // target; they are counted on the map grid a part at a time by far searches, and go with it.
    std::uint64_t mapGridMade;
};

// `walkGridFor(state, db, map, walker, goal)`, kept on this thread between calls and brought up to
// date. `map` is the current map's view's map (`currentMapDoc(state, db).map()`); any other map
// gets a grid made afresh, under a version of its own.
KeptGrid keptWalkGridFor(const GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker,
                         std::optional<TilePos> goal);

// `findPath` and `findPathNear` on a kept grid. The last few answers are kept under the grid's
// version with the question, so that asking again on a grid that has not changed since (an
// applier after its validator) costs no search.
std::optional<Path> keptFindPath(const KeptGrid& grid, TilePos start, TilePos goal);
std::optional<Path> keptFindPathNear(const KeptGrid& grid, TilePos start, TilePos target, std::int32_t range);

// The two as the rules ask them: the walker's way to the goal on its grid with the goal left open,
// and its way to near the target on its grid with every exit closed.
std::optional<Path> keptWayTo(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& walker,
                              TilePos goal);
std::optional<Path> keptWayNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                const Entity& walker, TilePos target, std::int32_t range);

}  // namespace bw
