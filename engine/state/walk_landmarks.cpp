// Breadth-first floods out of the cells nearest the grid's corners, a part at a time.
#include "engine/state/walk_landmarks.hpp"

#include <algorithm>
#include <optional>

#include "engine/state/path_search.hpp"

namespace bw {

bool WalkLandmarks::advance(const WalkGrid& grid, std::size_t cells) {
    if (complete()) return false;
    // True only before the first corner is tried, so the measures and buffers are set up once.
    if (tried_ == 0 && !flooding_) {
        width_ = grid.width;
        height_ = grid.height;
        if (!grid.searchable()) {
            tried_ = kMost;  // no cell to count
            return true;
        }
        // Rows are `kMaxMapSide` apart whatever the grid's width, to match `cellOf`; a cell enters
        // the queue once per flood, so `cellCount` places are enough.
        Steps none;
        none.fill(kUnreached);
        steps_.assign(static_cast<std::size_t>(height_) * kMaxMapSide, none);
        queue_.resize(grid.cellCount());
    }
    // Numbered by `made_`, not by corner, so a corner without a free cell leaves no gap.
    const std::size_t landmark = made_;
    if (!flooding_) {
        const std::size_t corner = tried_++;
        // Corner 2, for example, starts from x 0 and y height - 1.
        const std::optional<TilePos> from =
            nearestFreeCell(grid, {corner % 2 == 0 ? 0 : grid.width - 1, corner < 2 ? 0 : grid.height - 1}, {});
        if (!from) return true;
        steps_[cellOf(*from)][landmark] = 0;
        queue_[0] = static_cast<std::uint32_t>(cellOf(*from));
        head_ = 0;
        tail_ = 1;
        flooding_ = true;
    }
    // Taking the smaller count first keeps a huge `cells` from overflowing the sum.
    const std::size_t stop = head_ + std::min(cells, queue_.size() - head_);
    for (; head_ < tail_ && head_ < stop; ++head_) {
        const std::uint32_t at = queue_[head_];
        const auto x = static_cast<std::int32_t>(at % static_cast<std::uint32_t>(kMaxMapSide));
        const auto y = static_cast<std::int32_t>(at / static_cast<std::uint32_t>(kMaxMapSide));
        // Clipped at `kFarthest`, so a long way never reads as `kUnreached`.
        const auto further = static_cast<std::uint16_t>(std::min<int>(steps_[at][landmark] + 1, kFarthest));
        forEachStep(grid, x, y, [&](bool open, std::int32_t dx, std::int32_t dy) {
            if (!open) return;
            const std::size_t to = cellOf({x + dx, y + dy});
            // Breadth-first order makes the first arrival the shortest, so later ones are dropped.
            if (steps_[to][landmark] != kUnreached) return;
            steps_[to][landmark] = further;
            queue_[tail_++] = static_cast<std::uint32_t>(to);
        });
    }
    if (head_ == tail_) {
        flooding_ = false;
        ++made_;
        if (tried_ == kMost) queue_ = {};  // the last flood is whole: its queue is kept no longer
    }
    return true;
}

}  // namespace bw
