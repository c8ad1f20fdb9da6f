// The fewest steps from a few cells by the grid's corners to every cell: a lower bound on the
// steps between any two cells that sees the walls between them, where their distance alone
// doesn't. No way from a to b takes fewer steps than |steps(L, a) - steps(L, b)| for any cell L, on
// the grid the steps were counted on and on every grid that only closes cells of it (a walker's
// grid over the map's own), since closing cells makes no way shorter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/state/walk_grid.hpp"

namespace bw {

class WalkLandmarks {
public:
    static constexpr std::size_t kMost = 4;
    // In 16 bits, to keep the largest map's steps to 2 MB. A count past kFarthest is kept as
    // kFarthest, which bounds less but never wrongly: clipped, the steps still change by at most
    // one a step.
    static constexpr std::uint16_t kUnreached = 0xFFFF;
    static constexpr std::uint16_t kFarthest = 0xFFFE;
    // Per landmark, in the order they were made; kUnreached where it can't get to the cell, and in
    // the places of landmarks not made yet.
    using Steps = std::array<std::uint16_t, kMost>;

    // Goes on with the flood of the landmark under way over `grid` (which must be the grid of every
    // earlier call), or starts the next corner's (top left, top right, bottom left, bottom right)
    // out of the walkable cell nearest it, for at most `cells` cells, stopping where a landmark's
    // flood ends. A landmark bounds ways only once its flood is whole. False when every landmark
    // is made already; a grid with no walkable cell gets none.
    bool advance(const WalkGrid& grid, std::size_t cells);

    std::size_t count() const { return made_; }  // the landmarks whose floods are whole
    bool complete() const { return tried_ == kMost && !flooding_; }

    // Whether the steps can bound ways on `grid`: counted on a grid of its measures. That `grid`
    // opens no cell the counted one closes is for the caller to know.
    bool fits(const WalkGrid& grid) const { return made_ > 0 && grid.width == width_ && grid.height == height_; }

    // The steps to the cell at y * kMaxMapSide + x.
    const Steps& at(std::size_t cell) const { return steps_[cell]; }
    static std::size_t cellOf(TilePos cell) {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(kMaxMapSide) + static_cast<std::size_t>(cell.x);
    }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::size_t made_ = 0;   // landmarks whose floods are whole
    std::size_t tried_ = 0;  // corners looked at
    bool flooding_ = false;  // landmark made_ is under way
    std::vector<Steps> steps_;
    std::vector<std::uint32_t> queue_;  // the flood under way: cells at y * kMaxMapSide + x
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace bw
