// Finding ways across a walk grid: the A* search between two cells with its fixed neighbour order
// and tie-breaks, the cheapest reachable cell near a target, and the free cell nearest a spawn
// point where an arriving player is placed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/state/walk_grid.hpp"

namespace bw {

// The cells to enter, in order: the first step first, the goal last, the start left out. An empty
// path means the walker is already there; no path at all is `std::nullopt`.
using Path = std::vector<TilePos>;

// The A* search with work arrays kept between searches: after the first search on a grid, further
// searches on grids no larger allocate nothing (beyond growing `path` for a longer way).
//
// Of the open cells the one of least f = g + h is taken first, then of least h (nearer the goal),
// then of least row-major index. Neighbours are tried east, south, west, north, then south-east,
// south-west, north-west, north-east; a diagonal step needs both side cells walkable and costs
// floor(cost x 141 / 100) of the entered cell, a straight step its cost; an equal cost never
// replaces a way already found. Costs add up in 64 bits.
class PathSearch {
public:
    // True with `path` filled (cleared first), or false with `path` cleared when there is none:
    // start or goal off the grid, the goal blocked, or no way through. A blocked start is left.
    bool find(const WalkGrid& grid, TilePos start, TilePos goal, Path& path);

private:
    struct Node {
        std::int64_t g = 0;  // best cost from the start so far
        std::int64_t f = 0;  // g plus the estimate
        std::int32_t h = 0;  // the estimate: at most 511 x 141 on the largest grid
        std::int32_t parent = -1;
        std::int32_t slot = -1;  // place in the heap; kClosed once taken from it
        std::uint32_t stamp = 0;  // the node means something only when it equals `stamp_`
    };

    bool before(std::int32_t a, std::int32_t b) const;
    void siftUp(std::size_t slot);
    void siftDown(std::size_t slot);
    void push(std::int32_t cell);
    std::int32_t pop();

    std::vector<Node> nodes_;
    std::vector<std::int32_t> heap_;  // cell indices; each open cell once, its key lowered in place
    std::size_t heapSize_ = 0;
    std::uint32_t stamp_ = 0;
};

// One search from start to goal on a work area kept per thread.
std::optional<Path> findPath(const WalkGrid& grid, TilePos start, TilePos goal);

// The cheapest way to a walkable cell within `range` (at least 1) of the target, the target itself
// left out, on the walker's grid with every exit closed. A way is scored by the sum of the costs of
// the cells it enters; of equal scores the cell first in reading order (upper rows, then left to
// right) wins. Cells the walker cannot reach are never searched, and a candidate is searched only
// while it can still beat the best way found, so a wide range costs about as much as a narrow one.
std::optional<Path> findPathNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                 const Entity& walker, TilePos target, std::int32_t range);

// Where to place an arrival: the first cell, in breadth-first order east, south, west, north from
// the start clamped into the grid (through blocked and taken cells alike), that is walkable and
// not taken. None on an empty grid or when every walkable cell is taken.
std::optional<TilePos> nearestFreeCell(const WalkGrid& grid, TilePos start, const std::vector<TilePos>& taken);

}  // namespace bw
