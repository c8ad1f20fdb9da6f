// Connected regions of a walk grid: which walkable cells a walker can get between at all, so that
// a search for a way that can't exist is told so at once instead of walking one side of the map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/state/walk_grid.hpp"

namespace bw {

// The regions of one grid as it was when they were made. Two walkable cells share a region when
// straight steps over walkable cells lead from one to the other; the searches' diagonal steps add
// nothing to that, since a diagonal needs both cells beside it walkable and those are straight
// neighbours of both ends. A grid that isn't searchable has no regions at all.
class WalkRegions {
public:
    WalkRegions() = default;
    explicit WalkRegions(const WalkGrid& grid) { rebuild(grid); }

    // Made again for `grid`, reusing the memory held.
    void rebuild(const WalkGrid& grid);

    // 1 and up for a walkable cell; 0 for a blocked cell or one off the grid.
    std::uint32_t regionOf(TilePos cell) const {
        return contains(cell) ? labels_[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(cell.x)]
                              : 0;
    }

    // The regions a walker standing on `start` can step into: its own, or when the start is
    // blocked (a walker may stand on a cell it couldn't enter) those of its walkable straight
    // neighbours. Unused places are 0; none at all for a start off the grid.
    std::array<std::uint32_t, 4> regionsFrom(TilePos start) const;

    // False only when no way can lead from `start` to `goal` on the grid: the goal is blocked or
    // off the grid, the start is off it, or the goal lies in none of the start's regions.
    bool connected(TilePos start, TilePos goal) const;

private:
    bool contains(TilePos cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_; }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> labels_;  // row-major, one a cell
    std::vector<std::uint32_t> parent_;  // work area of the labelling
};

// Whether `region` is one of `regions` (see WalkRegions::regionsFrom).
inline bool holdsRegion(const std::array<std::uint32_t, 4>& regions, std::uint32_t region) {
    return region != 0 && (regions[0] == region || regions[1] == region || regions[2] == region ||
                           regions[3] == region);
}

// The regions of exactly this grid, for searches that were handed nothing but the grid: made on
// this thread's first call for a grid of these costs and kept, with a copy of the grid, for the
// next few grids asked about. A kept grid is found again only when every cell's cost is equal, so
// an answer never comes from another grid, however the one asked about was made. The reference
// holds until this thread's next call.
const WalkRegions& regionsOf(const WalkGrid& grid);

// The same when they are kept already, without making them: null when not. The regions hold
// until this thread's next `regionsOf`, which may replace them.
const WalkRegions* keptRegionsOf(const WalkGrid& grid);

}  // namespace bw
