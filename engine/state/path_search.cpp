// The A* path search, the search for the best way near a target, and the placing of arrivals.
#include "engine/state/path_search.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace bw {
namespace {

constexpr std::int32_t kClosed = -2;

struct Step {
    std::int32_t dx;
    std::int32_t dy;
};
// The order neighbours are tried in decides between ways of equal cost.
constexpr Step kSteps[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

constexpr std::int64_t kStraight = 100;
constexpr std::int64_t kDiagonalNumerator = 141;  // of 100: a diagonal step costs the cell's cost x 1.41

std::int32_t estimate(std::int32_t x, std::int32_t y, TilePos goal) {
    const std::int32_t dx = std::abs(x - goal.x);
    const std::int32_t dy = std::abs(y - goal.y);
    return std::max(dx, dy) * 100 + std::min(dx, dy) * 41;
}

// A diagonal step may not cut the corner between two cells of which either is blocked.
bool canStep(const WalkGrid& grid, std::int32_t x, std::int32_t y, const Step& step) {
    const std::int32_t nx = x + step.dx;
    const std::int32_t ny = y + step.dy;
    if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) return false;
    if (grid.cost[grid.indexOf({nx, ny})] == 0) return false;
    if (step.dx == 0 || step.dy == 0) return true;
    return grid.cost[grid.indexOf({nx, y})] != 0 && grid.cost[grid.indexOf({x, ny})] != 0;
}

}  // namespace

// ---- The open list: a binary heap of cell indices whose keys live in `nodes_` ------------------
// Each open cell stands in the heap once and a cheaper way lowers its key in place. Keys are
// unique (the cell index breaks every tie), so cells leave in the same order as from a heap that
// keeps every pushed entry and skips stale ones, with a heap no larger than the grid.

bool PathSearch::before(std::int32_t a, std::int32_t b) const {
    const Node& na = nodes_[static_cast<std::size_t>(a)];
    const Node& nb = nodes_[static_cast<std::size_t>(b)];
    if (na.f != nb.f) return na.f < nb.f;
    if (na.h != nb.h) return na.h < nb.h;
    return a < b;
}

void PathSearch::siftUp(std::size_t slot) {
    const std::int32_t cell = heap_[slot];
    while (slot > 0) {
        const std::size_t up = (slot - 1) / 2;
        if (!before(cell, heap_[up])) break;
        heap_[slot] = heap_[up];
        nodes_[static_cast<std::size_t>(heap_[slot])].slot = static_cast<std::int32_t>(slot);
        slot = up;
    }
    heap_[slot] = cell;
    nodes_[static_cast<std::size_t>(cell)].slot = static_cast<std::int32_t>(slot);
}

void PathSearch::siftDown(std::size_t slot) {
    const std::int32_t cell = heap_[slot];
    for (;;) {
        std::size_t child = slot * 2 + 1;
        if (child >= heapSize_) break;
        if (child + 1 < heapSize_ && before(heap_[child + 1], heap_[child])) ++child;
        if (!before(heap_[child], cell)) break;
        heap_[slot] = heap_[child];
        nodes_[static_cast<std::size_t>(heap_[slot])].slot = static_cast<std::int32_t>(slot);
        slot = child;
    }
    heap_[slot] = cell;
    nodes_[static_cast<std::size_t>(cell)].slot = static_cast<std::int32_t>(slot);
}

void PathSearch::push(std::int32_t cell) {
    heap_[heapSize_] = cell;
    siftUp(heapSize_++);
}

std::int32_t PathSearch::pop() {
    const std::int32_t top = heap_[0];
    if (--heapSize_ > 0) {
        heap_[0] = heap_[heapSize_];
        siftDown(0);
    }
    nodes_[static_cast<std::size_t>(top)].slot = kClosed;
    return top;
}

bool PathSearch::find(const WalkGrid& grid, TilePos start, TilePos goal, Path& path) {
    path.clear();
    if (!grid.searchable() || !grid.contains(start) || !grid.contains(goal) || grid.costAt(goal) == 0) return false;
    if (start == goal) return true;

    const std::size_t cells = grid.cellCount();
    if (nodes_.size() < cells) {
        nodes_.resize(cells);
        heap_.resize(cells);
    }
    if (++stamp_ == 0) {  // after 2^32 searches the stamps start again from a clean slate
        for (Node& node : nodes_) node.stamp = 0;
        stamp_ = 1;
    }
    heapSize_ = 0;

    const auto goalIndex = static_cast<std::int32_t>(grid.indexOf(goal));
    const auto startIndex = static_cast<std::int32_t>(grid.indexOf(start));
    Node& first = nodes_[static_cast<std::size_t>(startIndex)];
    first = Node{0, estimate(start.x, start.y, goal), estimate(start.x, start.y, goal), -1, -1, stamp_};
    push(startIndex);

    bool reached = false;
    while (heapSize_ > 0) {
        const std::int32_t current = pop();
        if (current == goalIndex) {
            reached = true;
            break;
        }
        const std::int32_t x = current % grid.width;
        const std::int32_t y = current / grid.width;
        const std::int64_t g = nodes_[static_cast<std::size_t>(current)].g;
        for (const Step& step : kSteps) {
            if (!canStep(grid, x, y, step)) continue;
            const std::int32_t nx = x + step.dx;
            const std::int32_t ny = y + step.dy;
            const auto next = static_cast<std::int32_t>(grid.indexOf({nx, ny}));
            const std::int64_t cost = grid.cost[static_cast<std::size_t>(next)];
            const std::int64_t stepCost = step.dx != 0 && step.dy != 0 ? cost * kDiagonalNumerator / kStraight : cost;
            const std::int64_t reach = g + stepCost;
            Node& node = nodes_[static_cast<std::size_t>(next)];
            if (node.stamp != stamp_) {
                const std::int32_t h = estimate(nx, ny, goal);
                node = Node{reach, reach + h, h, current, -1, stamp_};
                push(next);
            } else if (node.slot != kClosed && reach < node.g) {
                node.g = reach;
                node.f = reach + node.h;
                node.parent = current;
                siftUp(static_cast<std::size_t>(node.slot));
            }
        }
    }
    if (!reached) return false;

    for (std::int32_t cell = goalIndex; cell != startIndex; cell = nodes_[static_cast<std::size_t>(cell)].parent)
        path.push_back({cell % grid.width, cell / grid.width});
    std::reverse(path.begin(), path.end());
    return true;
}

std::optional<Path> findPath(const WalkGrid& grid, TilePos start, TilePos goal) {
    // Kept per thread so that a walker's search each tick doesn't allocate the arrays anew.
    thread_local PathSearch search;
    Path path;
    if (!search.find(grid, start, goal, path)) return std::nullopt;
    return path;
}

// ---- The best way near a target -------------------------------------------------------------

namespace {

constexpr std::int32_t kUnreached = -1;

// Fewest steps from the start to every cell, moving as the search moves (the same diagonal rule);
// kUnreached where the search could never arrive. A blocked start still leads out.
void stepsFrom(const WalkGrid& grid, TilePos start, std::vector<std::int32_t>& steps) {
    steps.assign(grid.cellCount(), kUnreached);
    if (!grid.contains(start)) return;
    std::vector<std::int32_t> queue;
    queue.reserve(grid.cellCount());
    const auto startIndex = static_cast<std::int32_t>(grid.indexOf(start));
    steps[static_cast<std::size_t>(startIndex)] = 0;
    queue.push_back(startIndex);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t current = queue[head];
        const std::int32_t x = current % grid.width;
        const std::int32_t y = current / grid.width;
        for (const Step& step : kSteps) {
            if (!canStep(grid, x, y, step)) continue;
            const std::size_t next = grid.indexOf({x + step.dx, y + step.dy});
            if (steps[next] != kUnreached) continue;
            steps[next] = steps[static_cast<std::size_t>(current)] + 1;
            queue.push_back(static_cast<std::int32_t>(next));
        }
    }
}

struct Candidate {
    std::int64_t bound;  // no way to the cell can score less
    std::int64_t order;  // the row-major index, which is the window's reading order: the earlier wins a tie
    TilePos cell;
};

std::int64_t score(const WalkGrid& grid, const Path& path) {
    std::int64_t sum = 0;
    for (const TilePos& cell : path) sum += grid.costAt(cell);
    return sum;
}

}  // namespace

std::optional<Path> findPathNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                 const Entity& walker, TilePos target, std::int32_t range) {
    const WalkGrid grid = walkGridFor(state, db, map, walker.id, std::nullopt);
    if (!grid.searchable() || !grid.contains(walker.pos)) return std::nullopt;
    const std::int64_t r = std::max(range, 1);
    // The window around the target, clipped to the grid; 64-bit so a wide range can't overflow.
    const std::int64_t left = std::max<std::int64_t>(target.x - r, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{target.x} + r, grid.width - 1);
    const std::int64_t top = std::max<std::int64_t>(target.y - r, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{target.y} + r, grid.height - 1);

    std::vector<std::int32_t> steps;
    stepsFrom(grid, walker.pos, steps);
    std::vector<Candidate> candidates;
    for (std::int64_t y = top; y <= bottom; ++y) {
        for (std::int64_t x = left; x <= right; ++x) {
            const TilePos cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            if (cell == target || grid.costAt(cell) <= 0) continue;
            const std::int32_t n = steps[grid.indexOf(cell)];
            if (n == kUnreached) continue;
            // Every cell entered costs at least 100 and the last costs its own.
            const std::int64_t bound = n == 0 ? 0 : grid.costAt(cell) + kStraight * (n - 1);
            candidates.push_back({bound, static_cast<std::int64_t>(grid.indexOf(cell)), cell});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.order < b.order;
    });

    PathSearch search;
    Path path;
    std::optional<Path> best;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    std::int64_t bestOrder = std::numeric_limits<std::int64_t>::max();
    for (const Candidate& candidate : candidates) {
        if (candidate.bound > bestScore) break;
        if (candidate.bound == bestScore && candidate.order > bestOrder) continue;
        if (!search.find(grid, walker.pos, candidate.cell, path)) continue;
        const std::int64_t s = score(grid, path);
        if (s < bestScore || (s == bestScore && candidate.order < bestOrder)) {
            bestScore = s;
            bestOrder = candidate.order;
            best = path;
        }
    }
    return best;
}

// ---- Placing arrivals -----------------------------------------------------------------------

std::optional<TilePos> nearestFreeCell(const WalkGrid& grid, TilePos start, const std::vector<TilePos>& taken) {
    if (!grid.searchable()) return std::nullopt;
    const TilePos first{std::clamp(start.x, 0, grid.width - 1), std::clamp(start.y, 0, grid.height - 1)};
    constexpr Step kFour[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

    std::vector<bool> seen(grid.cellCount(), false);
    std::vector<TilePos> queue;
    queue.reserve(grid.cellCount());
    queue.push_back(first);
    seen[grid.indexOf(first)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const TilePos cell = queue[head];
        if (grid.costAt(cell) != 0 && std::find(taken.begin(), taken.end(), cell) == taken.end()) return cell;
        for (const Step& step : kFour) {
            const TilePos next{cell.x + step.dx, cell.y + step.dy};
            if (!grid.contains(next) || seen[grid.indexOf(next)]) continue;
            seen[grid.indexOf(next)] = true;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

}  // namespace bw
