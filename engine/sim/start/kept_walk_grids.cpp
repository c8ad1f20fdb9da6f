// The map's kept walk grid, the walkers' grids closed over it, and the ways last found on them.
//
// Kept per thread, so threads sharing one database never share any of it: one map grid (the
// current view's, with the landmarks' steps counted on it: a part of a flood for each search near
// a far target until they are whole, 2 MB on the largest map), one walker's grid over it (and
// those the companion stage keeps, see follow_search_memory.cpp), four ways. The map grid goes
// with its view: another database, content map or live copy makes it anew, landmarks and all. A
// walker's grid is the map grid with the cells of living NPCs, closed doors and exits closed, read
// from the state on every call, so a step, a death or a door reaches it on the next call. A way is
// kept under the version of the grid it was found on, which every change of that grid replaces.
#include "engine/sim/start/kept_walk_grids.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/state/line_of_sight.hpp"
#include "engine/state/walk_landmarks.hpp"

namespace bw {
namespace {

// The last version given on this thread; every change of a kept grid takes the next.
thread_local std::uint64_t lastVersion = 0;

struct MapGridEntry {
    std::uint64_t generation = 0;
    MapView view;  // holds the live copy, so that its address stays its own
    WalkGrid grid;
    std::uint64_t made = 0;   // a version of its own, given when it was made
    WalkLandmarks landmarks;  // counted on `grid`, a part of a flood for each search near a far target

    bool matches(const ContentDB& db, const MapView& other) const {
        return generation == db.generation() && view.content == other.content && view.live == other.live;
    }
};

thread_local MapGridEntry mapGrid;

// The most cells of a landmark's flood that one search counts: a fraction of what a way across the
// largest map costs.
constexpr std::size_t kLandmarkCellsASearch = 65536;

// Whether a target lies far enough off for its search to count a landmark: a quarter of the side
// of a square map as large (128 cells on the largest), about where the search's own work reaches
// a flood of the map.
bool farForLandmarks(const WalkGrid& grid, TilePos start, TilePos target) {
    const std::int64_t apart = chebyshevDistance(start, target);
    return 16 * apart * apart >= static_cast<std::int64_t>(grid.cellCount());
}

}  // namespace

const WalkGrid& cachedMapGrid(const ContentDB& db, const MapView& view) {
    if (!mapGrid.matches(db, view)) {
        mapGrid = MapGridEntry{db.generation(), view, WalkGrid{}, ++lastVersion, WalkLandmarks{}};
        if (view.map() != nullptr) mapGrid.grid = buildWalkGrid(db, *view.map());
    }
    return mapGrid.grid;
}

bool ClosedGrid::update(const ContentDB& db, const MapView& view, std::vector<std::size_t>& cells) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    const bool sameView = version_ != 0 && key_.generation == db.generation() && key_.content == view.content &&
                          key_.live == view.live;
    // Asked first, so that a map grid made again for the same view (its grid is the same) is the one
    // this grid counts as closed over, and its landmarks serve.
    const WalkGrid& base = cachedMapGrid(db, view);
    mapGridMade_ = mapGrid.made;
    if (sameView && cells == closed_) return false;
    if (!sameView) {
        version_ = 0;  // matches no view until the copy is whole
        grid_ = base;
        std::uint16_t least = 0;
        for (const std::uint16_t cost : base.cost)
            if (cost != 0 && (least == 0 || cost < least)) least = cost;
        leastCost_ = least != 0 ? least : kGroundCost;
        key_ = ViewKey{db.generation(), view.content, view.live};
    } else {
        for (const std::size_t cell : closed_) grid_.cost[cell] = base.cost[cell];
    }
    for (const std::size_t cell : cells) grid_.cost[cell] = 0;
    closed_.swap(cells);
    version_ = ++lastVersion;
    return true;
}

KeptGrid keptWalkGridFor(const GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker,
                         std::optional<TilePos> goal) {
    thread_local ClosedGrid kept;
    thread_local std::vector<std::size_t> cells;
    thread_local WalkGrid fresh;
    // The kept map grid's view when it is this map's, else the current view when it is.
    MapView view;
    if (mapGrid.generation == db.generation() && mapGrid.view.map() == &map) view = mapGrid.view;
    else view = currentMapDoc(state, db);
    if (view.map() != &map) {
        fresh = walkGridFor(state, db, map, walker, goal);
        return {fresh, kGroundCost, ++lastVersion, 0};
    }
    const WalkGrid& base = cachedMapGrid(db, view);
    cells.clear();
    appendNpcCells(cells, base, state, walker);
    appendDoorAndExitCells(cells, base, state, db, map, goal);
    kept.update(db, view, cells);
    return {kept.grid(), kept.leastCost(), kept.version(), kept.mapGridMade()};
}

namespace {

struct KeptWay {
    std::uint64_t version = 0;  // 0: empty
    bool near = false;
    TilePos start, goal;
    std::int32_t range = 0;
    std::optional<Path> way;

    bool answers(std::uint64_t v, bool n, TilePos s, TilePos g, std::int32_t r) const {
        return version != 0 && version == v && near == n && start == s && goal == g && range == r;
    }
};

// Four: a command's validator and applier, and the ways of the few walkers between.
thread_local std::array<KeptWay, 4> keptWays;
thread_local std::size_t nextWay = 0;  // the oldest, which a new way replaces

template <class Search>
std::optional<Path> keptOrFound(const KeptGrid& grid, bool near, TilePos start, TilePos goal, std::int32_t range,
                                Search search) {
    for (const KeptWay& kept : keptWays)
        if (kept.answers(grid.version, near, start, goal, range)) return kept.way;
    std::optional<Path> way = search();
    KeptWay& slot = keptWays[nextWay];
    nextWay = (nextWay + 1) % keptWays.size();
    slot.version = 0;  // answers nothing until whole
    slot.way = way;
    slot.near = near;
    slot.start = start;
    slot.goal = goal;
    slot.range = range;
    slot.version = grid.version;
    return way;
}

}  // namespace

std::optional<Path> keptFindPath(const KeptGrid& grid, TilePos start, TilePos goal) {
    return keptOrFound(grid, false, start, goal, 0, [&] { return findPath(grid.grid, start, goal); });
}

std::optional<Path> keptFindPathNear(const KeptGrid& grid, TilePos start, TilePos target, std::int32_t range) {
    return keptOrFound(grid, true, start, target, range, [&] {
        const WalkLandmarks* landmarks = nullptr;
        if (grid.mapGridMade != 0 && grid.mapGridMade == mapGrid.made) {
            // A landmark costs a flood of the map, so a searchful of it is counted at a time, for
            // targets far enough off that their searches take about as much, until all are.
            if (!mapGrid.landmarks.complete() && farForLandmarks(mapGrid.grid, start, target))
                mapGrid.landmarks.advance(mapGrid.grid, kLandmarkCellsASearch);
            landmarks = &mapGrid.landmarks;
        }
        return findPathNear(grid.grid, start, target, range, grid.leastCost, landmarks);
    });
}

std::optional<Path> keptWayTo(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& walker,
                              TilePos goal) {
    return keptFindPath(keptWalkGridFor(state, db, map, walker.id, goal), walker.pos, goal);
}

std::optional<Path> keptWayNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                const Entity& walker, TilePos target, std::int32_t range) {
    return keptFindPathNear(keptWalkGridFor(state, db, map, walker.id, std::nullopt), walker.pos, target, range);
}

}  // namespace bw
