// The path search in its plain first form, written out for the tests to hold the real one to:
// a heap that keeps every entry pushed and skips closed cells, with 64-bit costs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <tuple>
#include <vector>

#include "engine/state/walk_grid.hpp"

namespace bw::test {

// The search under test must take the same way in every case.
inline std::optional<std::vector<TilePos>> referencePath(const WalkGrid& grid, TilePos start, TilePos goal) {
    // A cost of 0 marks a cell that can't be entered. The start's own cost isn't checked, so a
    // walker may leave such a cell. No value means there is no way, while an empty path means
    // already there.
    if (!grid.contains(start) || !grid.contains(goal) || grid.costAt(goal) == 0) return std::nullopt;
    if (start == goal) return std::vector<TilePos>{};
    struct Open {
        std::int64_t f, h, cell;
        // Equal f is settled by the smaller h, then by the lower cell index, so the order of
        // expansion is fully determined and the resulting path is too.
        bool operator>(const Open& o) const { return std::tie(f, h, cell) > std::tie(o.f, o.h, o.cell); }
    };
    // A straight step counts 100 and a diagonal one 141: for dx 3 and dy 1 that is 300 + 41, two
    // straight steps and one diagonal.
    const auto estimate = [&](std::int64_t cell) {
        const std::int64_t dx = std::llabs(cell % grid.width - goal.x), dy = std::llabs(cell / grid.width - goal.y);
        return std::max(dx, dy) * 100 + std::min(dx, dy) * 41;
    };
    const std::size_t n = grid.cellCount();
    std::vector<std::int64_t> g(n, std::numeric_limits<std::int64_t>::max()), parent(n, -1);
    std::vector<bool> closed(n, false);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    const auto startIndex = static_cast<std::int64_t>(grid.indexOf(start));
    const auto goalIndex = static_cast<std::int64_t>(grid.indexOf(goal));
    g[static_cast<std::size_t>(startIndex)] = 0;
    open.push({estimate(startIndex), estimate(startIndex), startIndex});
    // The order matters for the result: an equal cost found later doesn't replace the parent, so
    // the first direction to reach a cell keeps it.
    const int order[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    while (!open.empty()) {
        const Open top = open.top();
        open.pop();
        const auto cur = static_cast<std::size_t>(top.cell);
        // A cell is pushed again whenever a cheaper way to it turns up, so its older entries
        // surface here after it is closed.
        if (closed[cur]) continue;
        closed[cur] = true;
        if (top.cell == goalIndex) break;
        const TilePos at{static_cast<std::int32_t>(top.cell % grid.width),
                         static_cast<std::int32_t>(top.cell / grid.width)};
        for (const auto& d : order) {
            const TilePos next{at.x + d[0], at.y + d[1]};
            // Next may lie off the grid, and this lookup comes before indexOf, so the search
            // relies on costAt giving 0 out there.
            const std::int64_t c = grid.costAt(next);
            if (c == 0) continue;
            const bool diagonal = d[0] != 0 && d[1] != 0;
            // A diagonal step needs both cells beside it open, so paths don't cut corners.
            if (diagonal && (grid.costAt({at.x + d[0], at.y}) == 0 || grid.costAt({at.x, at.y + d[1]}) == 0)) continue;
            const std::size_t ni = grid.indexOf(next);
            if (closed[ni]) continue;
            // The cost is that of the cell entered, multiplied before dividing: a diagonal into a
            // cell of 150 costs 21150 / 100 = 211.
            const std::int64_t reach = g[cur] + (diagonal ? c * 141 / 100 : c);
            if (reach >= g[ni]) continue;
            g[ni] = reach;
            parent[ni] = top.cell;
            open.push({reach + estimate(static_cast<std::int64_t>(ni)), estimate(static_cast<std::int64_t>(ni)),
                       static_cast<std::int64_t>(ni)});
        }
    }
    if (!closed[static_cast<std::size_t>(goalIndex)]) return std::nullopt;
    std::vector<TilePos> path;
    // Walks the parents back from the goal and stops before the start, so after the reversal the
    // path begins with the first step and ends on the goal.
    for (std::int64_t c = goalIndex; c != startIndex; c = parent[static_cast<std::size_t>(c)])
        path.push_back({static_cast<std::int32_t>(c % grid.width), static_cast<std::int32_t>(c / grid.width)});
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace bw::test
