// The walk grid: what entering each cell of a map costs, from its tiles and placed objects, and
// for one walker also from the NPCs standing about, closed doors and the exits it must not cross.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Normal ground; every walkable cost is at least this, so a straight step costs at least 100 and
// the path search's estimate never overshoots.
inline constexpr std::int32_t kGroundCost = 100;
inline constexpr std::int32_t kMaxCellCost = 65535;

struct WalkGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint16_t> cost;  // width x height entries, row-major (y * width + x); 0 = blocked

    bool contains(TilePos cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    // Only for a cell the grid contains.
    std::size_t indexOf(TilePos cell) const {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cell.x);
    }
    std::size_t cellCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    // 0 outside the grid.
    std::int32_t costAt(TilePos cell) const { return contains(cell) ? cost[indexOf(cell)] : 0; }
    // Whether the searches can walk it: both sides within 1..512 (the largest map) and a cost for
    // every cell. A grid made by hand that isn't gives no path and no arrival cell.
    bool searchable() const {
        return width >= 1 && height >= 1 && width <= kMaxMapSide && height <= kMaxMapSide &&
               cost.size() == cellCount();
    }

    bool operator==(const WalkGrid&) const = default;
};

// The steps from (x, y), a cell of a searchable grid, in the order the searches try them: east,
// south, west, north, then south-east, south-west, north-west, north-east. `step(open, dx, dy)` is
// called for each of the eight; `open`: the cell it leads to is walkable and, for a diagonal, so
// are both cells beside it (no cutting corners).
template <class Step>
void forEachStep(const WalkGrid& grid, std::int32_t x, std::int32_t y, Step&& step) {
    const auto row = static_cast<std::ptrdiff_t>(grid.width);
    const std::uint16_t* here = grid.cost.data() + static_cast<std::ptrdiff_t>(y) * row + x;
    const bool east = x + 1 < grid.width && here[1] != 0;
    const bool south = y + 1 < grid.height && here[row] != 0;
    const bool west = x > 0 && here[-1] != 0;
    const bool north = y > 0 && here[-row] != 0;
    step(east, 1, 0);
    step(south, 0, 1);
    step(west, -1, 0);
    step(north, 0, -1);
    step(east && south && here[row + 1] != 0, 1, 1);
    step(west && south && here[row - 1] != 0, -1, 1);
    step(west && north && here[-row - 1] != 0, -1, -1);
    step(east && north && here[-row + 1] != 0, 1, -1);
}

// The tiles alone: 0 off the map, under a tile that blocks or that the content lacks, and without
// a ground or floor tile; else the dearest tile's `moveCost`, at least 100.
std::int32_t tileWalkCost(const ContentDB& db, const MapDoc& map, TilePos cell);

// The tiles and the objects placed there: a missing template, or one without a door that blocks
// movement, makes the cell 0. Doors never block here.
std::int32_t cellWalkCost(const ContentDB& db, const MapDoc& map, TilePos cell);

// `cellWalkCost` of every cell, capped at 65535. A map whose width or height lies outside
// 1..512 gives an empty grid: nothing on it can be walked to or placed.
WalkGrid buildWalkGrid(const ContentDB& db, const MapDoc& map);

// The grid one walker moves on: living NPCs other than itself and closed doors block, and so does
// every exit but the goal, so that nobody walks over an exit on the way somewhere else.
WalkGrid walkGridFor(const GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker,
                     std::optional<TilePos> goal);

// What `walkGridFor` adds to the map's own grid, closed on a copy of `buildWalkGrid` made earlier:
// for callers that keep the map's grid while the map stays the same.
void closeForWalker(WalkGrid& grid, const GameState& state, const ContentDB& db, const MapDoc& map,
                    std::uint32_t walker, std::optional<TilePos> goal);

// The cells `closeForWalker` closes, appended as row-major indices of `grid` (a cell may come more
// than once), in two parts: those of the living NPCs other than the walker, which move about, and
// those of the closed doors and the exits but the goal, which stay while nobody opens a door.
void appendNpcCells(std::vector<std::size_t>& cells, const WalkGrid& grid, const GameState& state,
                    std::uint32_t walker);
void appendDoorAndExitCells(std::vector<std::size_t>& cells, const WalkGrid& grid, const GameState& state,
                            const ContentDB& db, const MapDoc& map, std::optional<TilePos> goal);

}  // namespace bw
