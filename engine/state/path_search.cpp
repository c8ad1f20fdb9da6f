// The A* path search, the search for the best way near a target, and the placing of arrivals.
#include "engine/state/path_search.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>

#include "engine/state/walk_landmarks.hpp"
#include "engine/state/walk_regions.hpp"

namespace bw {
namespace {

// How far a search goes before it asks whether the grid's regions are kept (comparing the grid
// with the kept ones), and before it has them made (labelling the grid, once), to learn whether
// its goal can be reached at all: well short of a side of the largest map, and each long enough
// that its price is small beside the work done.
constexpr std::size_t kStepsBeforeKeptRegions = 1024;
constexpr std::size_t kStepsBeforeRegions = 4096;

// The same for a breadth-first flood, whose steps are cheaper: an eighth of the grid.
std::size_t floodCellsBeforeRegions(const WalkGrid& grid) {
    return std::max(kStepsBeforeRegions, grid.cellCount() / 8);
}

constexpr std::int64_t kStraight = 100;
constexpr std::int64_t kDiagonalNumerator = 141;  // of 100: a diagonal step costs the cell's cost x 1.41

std::int32_t estimate(std::int32_t x, std::int32_t y, TilePos goal) {
    const std::int32_t dx = std::abs(x - goal.x);
    const std::int32_t dy = std::abs(y - goal.y);
    return std::max(dx, dy) * 100 + std::min(dx, dy) * 41;
}

struct Neighbour {
    std::int32_t x, y;
    std::int64_t step;  // the cost of stepping there: the cell's, or 1.41 times it rounded down
};

// The cells one step from (x, y) can take, with what stepping there costs, in the order that
// settles ties between ways of equal cost (`forEachStep`'s). Between two walkable cells a step is
// allowed both ways.
int neighbours(const WalkGrid& grid, std::int32_t x, std::int32_t y, Neighbour (&out)[8]) {
    const std::uint16_t* here = grid.cost.data() + static_cast<std::ptrdiff_t>(y) * grid.width + x;
    int count = 0;
    forEachStep(grid, x, y, [&](bool open, std::int32_t dx, std::int32_t dy) {
        if (!open) return;
        const std::int64_t cost = here[static_cast<std::ptrdiff_t>(dy) * grid.width + dx];
        out[count++] = {x + dx, y + dy, dx != 0 && dy != 0 ? cost * kDiagonalNumerator / kStraight : cost};
    });
    return count;
}

// Whether the start is on the walkable cell (x, y) or can step onto it (the start needn't be
// walkable): where a flood out of a goal meets the start.
bool startStepsOnto(const WalkGrid& grid, TilePos start, std::int32_t x, std::int32_t y) {
    const std::int32_t dx = x - start.x;
    const std::int32_t dy = y - start.y;
    return std::abs(dx) <= 1 && std::abs(dy) <= 1 &&
           (dx == 0 || dy == 0 || (grid.costAt({x, start.y}) != 0 && grid.costAt({start.x, y}) != 0));
}

}  // namespace

// ---- The open list: a binary heap of keys that carry their cell ----------------------------
// Each open cell stands in the heap once and a cheaper way lowers its key in place. Keys are
// unique (the cell breaks every tie), so cells leave in the same order as from a heap that keeps
// every pushed entry and skips stale ones, with a heap no larger than the grid.

namespace {

constexpr int kCellBits = 18;  // y * 512 + x
constexpr int kEstimateBits = 18;
constexpr std::uint32_t kCellMask = (1u << kCellBits) - 1;
constexpr std::uint32_t kRowShift = 9;
constexpr std::uint32_t kColumnMask = 511;
static_assert(kMaxMapSide == 1 << kRowShift);

using Key = unsigned __int128;

Key keyOf(std::int64_t f, std::int32_t h, std::uint32_t cell) {
    return (static_cast<Key>(f) << (kCellBits + kEstimateBits)) |
           (static_cast<Key>(static_cast<std::uint32_t>(h)) << kCellBits) | cell;
}

std::uint32_t cellOf(Key key) { return static_cast<std::uint32_t>(key) & kCellMask; }

std::uint32_t cellAt(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint32_t>(y) << kRowShift) | static_cast<std::uint32_t>(x);
}

}  // namespace

void PathSearch::siftUp(std::size_t slot, Key key) {
    while (slot > 0) {
        const std::size_t up = (slot - 1) / 2;
        if (heap_[up] <= key) break;
        heap_[slot] = heap_[up];
        nodes_[cellOf(heap_[slot])].slot = static_cast<std::int32_t>(slot);
        slot = up;
    }
    heap_[slot] = key;
    nodes_[cellOf(key)].slot = static_cast<std::int32_t>(slot);
}

// The lesser child is picked without a branch: which one wins is as good as random, and a
// mispredicted jump on every level would cost more than the rest of the search.
void PathSearch::siftDown(std::size_t slot, Key key) {
    for (;;) {
        std::size_t child = slot * 2 + 1;
        if (child >= heapSize_) break;
        if (child + 1 < heapSize_) child += static_cast<std::size_t>(heap_[child + 1] < heap_[child]);
        if (key <= heap_[child]) break;
        heap_[slot] = heap_[child];
        nodes_[cellOf(heap_[slot])].slot = static_cast<std::int32_t>(slot);
        slot = child;
    }
    heap_[slot] = key;
    nodes_[cellOf(key)].slot = static_cast<std::int32_t>(slot);
}

std::uint32_t PathSearch::pop() {
    ++pops_;
    const std::uint32_t top = cellOf(heap_[0]);
    if (--heapSize_ > 0) siftDown(0, heap_[heapSize_]);
    nodes_[top].slot = kSettled;
    return top;
}

// Takes one cell from the flood's queue: Met when the start can step onto it, else its walkable
// neighbours join the queue (under the search's corner rule, which allows a step either way
// between two walkable cells); Exhausted once the queue is empty.
PathSearch::Flood PathSearch::growFlood(const WalkGrid& grid, TilePos start) {
    if (floodHead_ == floodTail_) return Flood::Exhausted;
    const std::uint32_t cell = floodQueue_[floodHead_++];
    const auto x = static_cast<std::int32_t>(cell & kColumnMask);
    const auto y = static_cast<std::int32_t>(cell >> kRowShift);
    if (startStepsOnto(grid, start, x, y)) return Flood::Met;
    Neighbour around[8];
    const int count = neighbours(grid, x, y, around);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t next = cellAt(around[i].x, around[i].y);
        if (flooded_[next] == stamp_) continue;
        flooded_[next] = stamp_;
        floodQueue_[floodTail_++] = next;
    }
    return Flood::Growing;
}

bool PathSearch::find(const WalkGrid& grid, TilePos start, TilePos goal, Path& path) {
    return search(grid, start, goal, path, true);
}

bool PathSearch::findReachable(const WalkGrid& grid, TilePos start, TilePos goal, Path& path) {
    return search(grid, start, goal, path, false);
}

bool PathSearch::search(const WalkGrid& grid, TilePos start, TilePos goal, Path& path, bool sideFlood) {
    path.clear();
    ++searches_;
    found_ = false;
    if (!grid.searchable() || !grid.contains(start) || !grid.contains(goal) || grid.costAt(goal) == 0) return false;
    start_ = start;
    goal_ = goal;

    const auto rows = static_cast<std::size_t>(grid.height);
    if (nodes_.size() < (rows << kRowShift)) {
        nodes_.resize(rows << kRowShift);
        parent_.resize(rows << kRowShift);
        flooded_.resize(rows << kRowShift);
    }
    if (heap_.size() < grid.cellCount()) {
        heap_.resize(grid.cellCount());
        floodQueue_.resize(grid.cellCount());
    }
    if (++stamp_ == 0) {  // after 2^32 searches the stamps start again from a clean slate
        for (Node& node : nodes_) node.stamp = 0;
        std::fill(flooded_.begin(), flooded_.end(), 0);
        stamp_ = 1;
    }
    heapSize_ = 0;
    pops_ = 0;

    const std::uint32_t goalCell = cellAt(goal.x, goal.y);
    const std::uint32_t startCell = cellAt(start.x, start.y);
    const std::int32_t startEstimate = estimate(start.x, start.y, goal);
    nodes_[startCell] = Node{0, -1, stamp_};
    siftUp(heapSize_++, keyOf(startEstimate, startEstimate, startCell));
    if (start == goal) {  // settled at once: a search going on from here starts with its steps
        pop();
        found_ = true;
        goalExpanded_ = false;
        searchPops_ = pops_;
        return true;
    }
    flooded_[goalCell] = stamp_;
    floodQueue_[0] = goalCell;
    floodHead_ = 0;
    floodTail_ = 1;
    Flood flood = sideFlood ? Flood::Growing : Flood::Met;
    std::size_t floodSteps = 0;

    bool reached = false;
    while (heapSize_ > 0) {
        if (flood == Flood::Growing) {
            flood = growFlood(grid, start);
            if (flood == Flood::Exhausted) break;
            // Long enough that the grid's regions cost little beside it: with no way, stop; with
            // one, the flood has nothing more to tell.
            ++floodSteps;
            if ((floodSteps == kStepsBeforeKeptRegions || floodSteps == kStepsBeforeRegions) &&
                flood == Flood::Growing) {
                const WalkRegions* regions =
                    floodSteps == kStepsBeforeRegions ? &regionsOf(grid) : keptRegionsOf(grid);
                if (regions != nullptr && !regions->connected(start, goal)) break;
                if (regions != nullptr) flood = Flood::Met;
            }
        }
        const std::uint32_t current = pop();
        if (current == goalCell) {
            reached = true;
            break;
        }
        expand(grid, current);
    }
    if (!reached) return false;
    found_ = true;
    goalExpanded_ = false;
    searchPops_ = pops_;
    retrace(goalCell, parent_, path);
    return true;
}

void PathSearch::expand(const WalkGrid& grid, std::uint32_t current) {
    Neighbour around[8];
    const int count = neighbours(grid, static_cast<std::int32_t>(current & kColumnMask),
                                 static_cast<std::int32_t>(current >> kRowShift), around);
    const std::int64_t g = nodes_[current].g;
    for (int i = 0; i < count; ++i) {
        const Neighbour& next = around[i];
        const std::uint32_t cell = cellAt(next.x, next.y);
        const std::int64_t reach = g + next.step;
        Node& node = nodes_[cell];
        if (node.stamp != stamp_) {
            node = Node{reach, -1, stamp_};
        } else if (node.slot == kSettled || reach >= node.g) {
            continue;  // an equal cost never replaces a way already found
        }
        node.g = reach;
        parent_[cell] = current;
        const std::int32_t h = estimate(next.x, next.y, goal_);
        siftUp(node.slot < 0 ? heapSize_++ : static_cast<std::size_t>(node.slot), keyOf(reach + h, h, cell));
    }
}

void PathSearch::retrace(std::uint32_t goal, const std::vector<std::uint32_t>& parent, Path& path) const {
    const std::uint32_t startCell = cellAt(start_.x, start_.y);
    std::size_t length = 0;
    for (std::uint32_t cell = goal; cell != startCell; cell = parent[cell]) ++length;
    path.resize(length);
    for (std::uint32_t cell = goal; cell != startCell; cell = parent[cell])
        path[--length] = {static_cast<std::int32_t>(cell & kColumnMask), static_cast<std::int32_t>(cell >> kRowShift)};
}

// ---- Ways to goals near the last one -----------------------------------------------------------
// With an estimate that never overshoots and never falls by more than a step costs (every cell at
// least ground's), a settled cell holds its least cost g and the search's cells leave in order of
// f; so the search may go on past its goal and each cell it settles still holds its least cost.
// A cell's parent is the first settled of its neighbours through which it costs that least; as no
// cell off every best way to the goal gives a cell on one its least cost, the order in which the
// cells on best ways are settled, and so the way kept, follows from those cells alone: each stands
// in the open list once one that may come before it on a best way is settled, and the least key
// leaves first. Every cell on a best way to a goal c has f, towards the last goal, at most
// c's least cost plus the estimate between the two goals: once every such cell is settled, those
// on best ways are told by their costs alone.

// On ground of one cost a goal whose way runs straight to it ties with every way of the same
// steps in another order: the cells of those ways fill a parallelogram, where the search itself
// walked about a line. So the work of going on is held to about what the search took (and at
// least a little), past which a search of the goal's own is cheaper.
constexpr std::size_t kLeastAllowance = 1024;

// The search stopped on its goal before taking the goal's steps; going on starts with them.
void PathSearch::expandGoal(const WalkGrid& grid) {
    if (goalExpanded_) return;
    goalExpanded_ = true;
    expand(grid, cellAt(goal_.x, goal_.y));
}

bool PathSearch::spend(std::size_t work) {
    if (allowance_ < work) return false;
    allowance_ -= work;
    return true;
}

PathSearch::Near PathSearch::settleFor(const WalkGrid& grid, TilePos goal, Allowance allowance) {
    allowance_ = allowance == Allowance::AsTheSearch ? std::max(searchPops_, kLeastAllowance)
                                                      : std::numeric_limits<std::size_t>::max();
    expandGoal(grid);
    const std::uint32_t cell = cellAt(goal.x, goal.y);
    while (!settled(cell)) {
        if (heapSize_ == 0) return Near::NoWay;
        if (!spend(1)) return Near::TooDear;
        expand(grid, pop());
    }
    constexpr int kFShift = kCellBits + kEstimateBits;
    const std::int64_t through = nodes_[cell].g + estimate(goal.x, goal.y, goal_);
    while (heapSize_ > 0 && static_cast<std::int64_t>(heap_[0] >> kFShift) <= through) {
        if (!spend(1)) return Near::TooDear;
        expand(grid, pop());
    }
    return Near::Found;
}

// The cells a step into `cell` may come from on a best way: those a step from costs exactly what
// their least costs differ by; `out` gets them, and their count is returned. Those a step into a
// cell can come from are those it could step to, but for their own cost, as a step is open both
// ways between walkable cells and a start needn't be one.
int PathSearch::bestStepsInto(const WalkGrid& grid, std::uint32_t cell, std::uint32_t (&out)[8]) const {
    const auto x = static_cast<std::int32_t>(cell & kColumnMask);
    const auto y = static_cast<std::int32_t>(cell >> kRowShift);
    const std::uint16_t* here = grid.cost.data() + static_cast<std::ptrdiff_t>(y) * grid.width + x;
    const std::int64_t g = nodes_[cell].g;
    const std::int64_t straight = *here;
    const std::int64_t diagonal = straight * kDiagonalNumerator / kStraight;
    const bool east = x + 1 < grid.width, south = y + 1 < grid.height, west = x > 0, north = y > 0;
    const bool openEast = east && here[1] != 0, openSouth = south && here[grid.width] != 0;
    const bool openWest = west && here[-1] != 0, openNorth = north && here[-grid.width] != 0;
    int count = 0;
    const auto take = [&](bool open, std::int32_t dx, std::int32_t dy, std::int64_t step) {
        if (!open) return;
        const auto from = static_cast<std::uint32_t>(static_cast<std::int32_t>(cell) + dy * (1 << kRowShift) + dx);
        const Node& node = nodes_[from];
        if (node.stamp == stamp_ && node.slot == kSettled && node.g + step == g) out[count++] = from;
    };
    take(east, 1, 0, straight);
    take(south, 0, 1, straight);
    take(west, -1, 0, straight);
    take(north, 0, -1, straight);
    take(openEast && openSouth, 1, 1, diagonal);
    take(openWest && openSouth, -1, 1, diagonal);
    take(openWest && openNorth, -1, -1, diagonal);
    take(openEast && openNorth, 1, -1, diagonal);
    return count;
}

// The cells on a best way to `goal`, marked by a walk back over the steps that may come before.
bool PathSearch::markBestWays(const WalkGrid& grid, std::uint32_t goal) {
    std::vector<std::uint32_t>& stack = floodQueue_;  // the side flood is over
    std::size_t top = 0;
    onWay_[goal] = wayMark_;
    stack[top++] = goal;
    while (top > 0) {
        if (!spend(1)) return false;
        std::uint32_t before[8];
        const int count = bestStepsInto(grid, stack[--top], before);
        for (int i = 0; i < count; ++i) {
            if (onWay_[before[i]] == wayMark_) continue;
            onWay_[before[i]] = wayMark_;
            stack[top++] = before[i];
        }
    }
    return true;
}

// What the best ways to a cell score, least and most, and how many steps they take, folded from
// those of the cells that may come before it, each cell once for the last search: a walk back,
// depth first, that leaves a cell once every cell before it is done. The way `findNear` keeps is
// one of them, so when least and most are the same (on ground of one cost, nearly always), that
// is its score without taking its cells.
PathSearch::Near PathSearch::bestWayScores(const WalkGrid& grid, TilePos goal, Scores& found, Allowance allowance) {
    if (!found_ || !grid.contains(goal) || grid.costAt(goal) == 0) return Near::NoWay;
    if (goal == start_) {
        found = Scores{};
        return Near::Found;
    }
    const std::uint32_t goalCell = cellAt(goal.x, goal.y);
    if (const Near settling = settleFor(grid, goal, allowance); settling != Near::Found) return settling;
    if (scores_.size() < nodes_.size()) {
        scores_.resize(nodes_.size());
        scored_.assign(nodes_.size(), 0);
    }
    if (scoredSearch_ != searches_) {  // another search's scores: none holds for this one
        scoredSearch_ = searches_;
        if (++scoreMark_ == 0) {
            std::fill(scored_.begin(), scored_.end(), 0);
            scoreMark_ = 1;
        }
        const std::uint32_t startCell = cellAt(start_.x, start_.y);
        scored_[startCell] = scoreMark_;
        scores_[startCell] = Scores{};
    }
    std::vector<ScoreVisit>& stack = scoreStack_;
    stack.clear();
    const auto enter = [&](std::uint32_t cell) {
        if (!spend(1)) return false;
        ScoreVisit& visit = stack.emplace_back();
        visit.cell = cell;
        visit.count = bestStepsInto(grid, cell, visit.before);
        return true;
    };
    // A walk given up leaves the cells it finished scored: each holds for the search as it is.
    if (scored_[goalCell] != scoreMark_ && !enter(goalCell)) return Near::TooDear;
    while (!stack.empty()) {
        ScoreVisit& visit = stack.back();
        // A best way's cells grow dearer along it, so a cell being walked never comes again.
        if (visit.next < visit.count) {
            const std::uint32_t from = visit.before[visit.next++];
            if (scored_[from] != scoreMark_ && !enter(from)) return Near::TooDear;
            continue;
        }
        const std::int64_t own = grid.cost[grid.indexOf({static_cast<std::int32_t>(visit.cell & kColumnMask),
                                                         static_cast<std::int32_t>(visit.cell >> kRowShift)})];
        Scores folded{std::numeric_limits<std::int64_t>::max(), 0, std::numeric_limits<std::int32_t>::max(), 0};
        for (int i = 0; i < visit.count; ++i) {
            const Scores& before = scores_[visit.before[i]];
            folded.least = std::min(folded.least, before.least + own);
            folded.most = std::max(folded.most, before.most + own);
            folded.fewestSteps = std::min(folded.fewestSteps, before.fewestSteps + 1);
            folded.mostSteps = std::max(folded.mostSteps, before.mostSteps + 1);
        }
        scores_[visit.cell] = folded;
        scored_[visit.cell] = scoreMark_;
        stack.pop_back();
    }
    found = scores_[goalCell];
    return Near::Found;
}

bool PathSearch::reachesLast(const WalkGrid& grid, TilePos cell, std::size_t limit) {
    if (!found_ || !grid.contains(cell) || grid.costAt(cell) == 0) return false;
    expandGoal(grid);  // the goal's own steps reach the cells round it
    nextWayMark();
    std::vector<std::uint32_t>& queue = floodQueue_;  // the side flood is over
    std::size_t tail = 0;
    const std::uint32_t first = cellAt(cell.x, cell.y);
    onWay_[first] = wayMark_;
    queue[tail++] = first;
    for (std::size_t head = 0; head < tail; ++head) {
        const std::uint32_t at = queue[head];
        if (nodes_[at].stamp == stamp_) return true;  // the search got here from the start
        Neighbour around[8];
        const int count = neighbours(grid, static_cast<std::int32_t>(at & kColumnMask),
                                     static_cast<std::int32_t>(at >> kRowShift), around);
        for (int i = 0; i < count && tail < limit; ++i) {
            const std::uint32_t next = cellAt(around[i].x, around[i].y);
            if (onWay_[next] == wayMark_) continue;
            onWay_[next] = wayMark_;
            queue[tail++] = next;
        }
    }
    return false;
}

void PathSearch::nextWayMark() {
    if (onWay_.size() < nodes_.size()) {
        onWay_.assign(nodes_.size(), 0);
        wayParent_.resize(nodes_.size());
        wayMark_ = 0;
    }
    if (wayMark_ >= std::numeric_limits<std::uint32_t>::max() - 2) {  // the marks are about to go round
        std::fill(onWay_.begin(), onWay_.end(), 0);
        wayMark_ = 0;
    }
    wayMark_ += 2;
}

PathSearch::Near PathSearch::findNear(const WalkGrid& grid, TilePos goal, Path& path, Allowance allowance) {
    path.clear();
    if (!found_ || !grid.contains(goal) || grid.costAt(goal) == 0) return Near::NoWay;
    if (goal == start_) return Near::Found;
    const std::uint32_t goalCell = cellAt(goal.x, goal.y);
    if (const Near settling = settleFor(grid, goal, allowance); settling != Near::Found) return settling;

    // The cells scored for best ways to this goal and others hold its best ways too, and the
    // others' cells change nothing of the order in which its own are taken.
    nextWayMark();
    const bool scored = scoredSearch_ == searches_ && scored_[goalCell] == scoreMark_;
    if (!scored && !markBestWays(grid, goalCell)) return Near::TooDear;
    const std::uint32_t reached = wayMark_ + 1;
    const auto waiting = [&](std::uint32_t cell) {
        return scored ? scored_[cell] == scoreMark_ && onWay_[cell] != reached : onWay_[cell] == wayMark_;
    };

    // The search towards `goal` over the cells on its best ways: each joins the open list once,
    // with its least cost, from the first settled cell it is a step from at that cost.
    const std::uint32_t startCell = cellAt(start_.x, start_.y);
    const auto keyFor = [&](std::uint32_t cell) {
        const std::int32_t h = estimate(static_cast<std::int32_t>(cell & kColumnMask),
                                        static_cast<std::int32_t>(cell >> kRowShift), goal);
        return keyOf(nodes_[cell].g + h, h, cell);
    };
    wayHeap_.clear();
    wayHeap_.push_back(keyFor(startCell));
    onWay_[startCell] = reached;
    while (!wayHeap_.empty()) {
        if (!spend(1)) return Near::TooDear;
        std::pop_heap(wayHeap_.begin(), wayHeap_.end(), std::greater<>{});
        const std::uint32_t current = cellOf(wayHeap_.back());
        wayHeap_.pop_back();
        if (current == goalCell) {
            retrace(goalCell, wayParent_, path);
            return Near::Found;
        }
        Neighbour around[8];
        const int count = neighbours(grid, static_cast<std::int32_t>(current & kColumnMask),
                                     static_cast<std::int32_t>(current >> kRowShift), around);
        const std::int64_t g = nodes_[current].g;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t cell = cellAt(around[i].x, around[i].y);
            if (!waiting(cell) || g + around[i].step != nodes_[cell].g) continue;
            onWay_[cell] = reached;
            wayParent_[cell] = current;
            wayHeap_.push_back(keyFor(cell));
            std::push_heap(wayHeap_.begin(), wayHeap_.end(), std::greater<>{});
        }
    }
    return Near::NoWay;  // not reached: the cells on best ways always lead from the start
}

namespace {

// Kept per thread so that the walkers' searches, tick after tick, don't allocate the work arrays
// anew: about 12 MB at most, for the largest map.
PathSearch& threadSearch() {
    thread_local PathSearch search;
    return search;
}

}  // namespace

std::optional<Path> findPath(const WalkGrid& grid, TilePos start, TilePos goal) {
    Path path;
    if (!threadSearch().find(grid, start, goal, path)) return std::nullopt;
    return path;
}

// ---- The best way near a target -------------------------------------------------------------

namespace {

constexpr std::int32_t kUnreached = -1;

// The most cells a flood out of a candidate takes to learn whether it is shut in a pocket.
constexpr std::size_t kPocketCells = 256;
// The most a flood out of a candidate takes to meet the cells a search near it reached, which
// shows the start can get there without counting the steps to it.
constexpr std::size_t kNearReachedCells = 64;

using Box = NearWays::Box;

// The cells within r of the centre, clipped to the grid; 64-bit so a wide range can't overflow.
Box boxAround(const WalkGrid& grid, TilePos centre, std::int64_t r) {
    return Box{static_cast<std::int32_t>(std::max<std::int64_t>(centre.x - r, 0)),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{centre.x} + r, grid.width - 1)),
               static_cast<std::int32_t>(std::max<std::int64_t>(centre.y - r, 0)),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{centre.y} + r, grid.height - 1))};
}

// How many cells of the box, but `skipped` and those `done` says are accounted for, lie in a region
// the start can step into (0 when `regions` says none can be reached); at most `enough`.
template <typename Done>
std::size_t reachableInBox(const WalkRegions& regions, TilePos start, const Box& box, std::optional<TilePos> skipped,
                           Done done, std::size_t enough = std::numeric_limits<std::size_t>::max()) {
    const std::array<std::uint32_t, 4> from = regions.regionsFrom(start);
    std::size_t left = 0;
    for (std::int32_t y = box.top; y <= box.bottom && left < enough; ++y) {
        for (std::int32_t x = box.left; x <= box.right && left < enough; ++x) {
            const TilePos cell{x, y};
            if (cell == skipped || done(cell)) continue;
            if (holdsRegion(from, regions.regionOf(cell))) ++left;
        }
    }
    return left;
}

// Fewest steps from a start to the cells of a box, moving as the search moves (the same diagonal
// rule): a breadth-first flood that stops as soon as every cell it is asked about has its count, so
// a box next to the walker costs a few dozen cells, not the map. Counts are final once set, which
// is why stopping early changes none of them. Work arrays are kept between floods and told apart
// by a stamp, so a flood clears nothing.
class StepCounter {
public:
    // `wanted`: how many cells of the box the caller will ask about (the walkable ones but `skipped`).
    void flood(const WalkGrid& grid, TilePos start, const Box& box, std::optional<TilePos> skipped,
               std::size_t wanted) {
        if (stamp_.size() < grid.cellCount()) {
            stamp_.assign(grid.cellCount(), 0);
            steps_.resize(grid.cellCount());
            current_ = 0;
        }
        if (++current_ == 0) {  // the stamps went round: none may match by accident
            std::fill(stamp_.begin(), stamp_.end(), 0);
            current_ = 1;
        }
        if (queue_.size() < grid.cellCount()) queue_.resize(grid.cellCount());
        if (!grid.contains(start)) return;
        std::size_t left = wanted;
        std::size_t tail = 0;
        const std::int32_t width = grid.width;
        const std::uint16_t* cost = grid.cost.data();
        // Cells stand in the queue as their row-major index; each is stamped when it joins, once.
        const auto reach = [&](std::size_t index, std::int32_t x, std::int32_t y, std::int32_t count) {
            stamp_[index] = current_;
            steps_[index] = count;
            queue_[tail++] = static_cast<std::uint32_t>(index);
            if (cost[index] > 0 && box.holds({x, y}) && TilePos{x, y} != skipped) --left;
        };
        reach(grid.indexOf(start), start.x, start.y, 0);
        const std::size_t askRegionsAt = floodCellsBeforeRegions(grid);
        for (std::size_t head = 0; head < tail && left > 0; ++head) {
            // Far enough to ask whether the cells still waited for can be reached at all: those
            // of other regions never will be, and the flood need not walk on for them.
            if (head == askRegionsAt) left = reachableLeft(grid, start, box, skipped);
            if (left == 0) break;
            const std::size_t at = queue_[head];
            const auto y = static_cast<std::int32_t>(at / static_cast<std::size_t>(width));
            const auto x = static_cast<std::int32_t>(at - static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
            const std::int32_t further = steps_[at] + 1;
            const auto row = static_cast<std::size_t>(width);
            forEachStep(grid, x, y, [&](bool open, std::int32_t dx, std::int32_t dy) {
                if (!open || left == 0) return;
                const std::size_t next = at + static_cast<std::size_t>(dy) * row + static_cast<std::size_t>(dx);
                if (stamp_[next] != current_) reach(next, x + dx, y + dy, further);
            });
        }
    }

    // The cells of the box still waited for that lie in a region the start can step into.
    std::size_t reachableLeft(const WalkGrid& grid, TilePos start, const Box& box,
                              std::optional<TilePos> skipped) const {
        return reachableInBox(regionsOf(grid), start, box, skipped,
                              [&](TilePos cell) { return stamp_[grid.indexOf(cell)] == current_; });
    }

    // kUnreached for a cell the flood never got to: past the last wanted cell, or out of reach.
    std::int32_t stepsTo(std::size_t index) const { return stamp_[index] == current_ ? steps_[index] : kUnreached; }

private:
    std::vector<std::uint32_t> stamp_;  // == current_: steps_ holds this flood's count
    std::vector<std::int32_t> steps_;
    std::vector<std::uint32_t> queue_;
    std::uint32_t current_ = 0;
};

StepCounter& threadStepCounter() {
    thread_local StepCounter counter;
    return counter;
}

// Fewest steps from a start to the cells of a box across the map, found one cell at a time in the
// order of their counts by a search led towards the box: its guide, the Chebyshev distance to the
// box or, with landmarks, what their steps tell where walls lie between, falls by at most one a
// step, so every cell it gives has its final count, and no cell of the box not given yet can be
// reached in fewer steps than `floor()`. Where the flood walks every cell nearer the start than
// the box, this walks about what one way to the box walks; past rows of rock with a few gaps, the
// distance alone lets it spread along each row, and landmarks keep it nearer the way.
class BoxStepSearch {
public:
    // `landmarks`: steps that bound those on `grid` (see WalkLandmarks), for a guide that sees walls.
    void start(const WalkGrid& grid, TilePos start, const Box& box, std::optional<TilePos> skipped,
               const WalkLandmarks* landmarks) {
        grid_ = &grid;
        box_ = box;
        skipped_ = skipped;
        start_ = start;
        landmarks_ = nullptr;
        const std::size_t cells = static_cast<std::size_t>(grid.height) << kRowShift;
        if (nodes_.size() < cells) {
            nodes_.assign(cells, 0);
            current_ = 0;
        }
        if (++current_ > kLastStamp) {  // the stamps went round: none may match by accident
            std::fill(nodes_.begin(), nodes_.end(), 0);
            current_ = 1;
        }
        for (std::vector<std::uint32_t>& level : levels_) level.clear();
        taken_ = 0;
        exhausted_ = !grid.contains(start);
        if (exhausted_) return;
        aimAt(landmarks);
        const std::uint32_t cell = cellAt(start.x, start.y);
        nodes_[cell] = current_ << kStampShift;
        floor_ = guideAt(start.x, start.y, cell);
        levels_[static_cast<std::size_t>(floor_) % kLevels].push_back(cell);
    }

    // The next cell of the box that a walker may end on (walkable, not `skipped`), with its count;
    // none once no such cell is left that the start can get to, or, with `paused()`, once the
    // search has taken `pauseAt` cells in all (called again, it goes on).
    std::optional<std::pair<TilePos, std::int32_t>> next(std::size_t pauseAt = std::numeric_limits<std::size_t>::max()) {
        paused_ = false;
        if (exhausted_) return std::nullopt;
        const WalkGrid& grid = *grid_;
        const auto width = static_cast<std::size_t>(grid.width);
        constexpr std::ptrdiff_t kNodeRow = std::ptrdiff_t{1} << kRowShift;
        const std::size_t askRegionsAt = floodCellsBeforeRegions(grid);
        // Held in locals while the search runs: written through `nodes`, members would be read again.
        std::uint32_t* const nodes = nodes_.data();
        const std::uint32_t current = current_ << kStampShift;
        std::int32_t floor = floor_;
        std::size_t level = static_cast<std::size_t>(floor) % kLevels;
        std::optional<std::pair<TilePos, std::int32_t>> found;
        for (;;) {
            if (taken_ >= pauseAt) {
                paused_ = true;
                break;
            }
            if (levels_[level].empty()) {
                // The entries of least f are all taken: on to the next f, if any entry is left.
                if (levels_[(level + 1) % kLevels].empty() && levels_[(level + 2) % kLevels].empty()) {
                    exhausted_ = true;
                    break;
                }
                ++floor;
                level = (level + 1) % kLevels;
                continue;
            }
            const std::uint32_t cell = levels_[level].back();
            levels_[level].pop_back();
            std::uint32_t& node = nodes[cell];
            const auto x = static_cast<std::int32_t>(cell & kColumnMask);
            const auto y = static_cast<std::int32_t>(cell >> kRowShift);
            const std::int32_t guide = guideAt(x, y, cell);
            const auto steps = static_cast<std::int32_t>(node & kStepsMask);
            if ((node & kClosedBit) != 0 || steps + guide != floor) continue;  // taken, or a dearer entry
            // Far enough to ask whether the cells still waited for can be reached at all: those
            // of other regions never will be. Asked before this cell counts as taken, as it is
            // still to be given.
            ++taken_;
            if (taken_ == kStepsBeforeKeptRegions || taken_ == askRegionsAt) {
                const WalkRegions* regions = taken_ == askRegionsAt ? &regionsOf(grid) : keptRegionsOf(grid);
                if (regions != nullptr && !anyLeftReachable(*regions)) {
                    exhausted_ = true;
                    break;
                }
            }
            node |= kClosedBit;
            const std::int32_t further = steps + 1;
            // A step adds one to the count and moves the guide by one at most: f grows by 0, 1 or 2.
            forEachStep(grid, x, y, [&](bool open, std::int32_t dx, std::int32_t dy) {
                if (!open) return;
                const auto to = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(cell) + dy * kNodeRow + dx);
                // A node of this search stands at or above `current`, as no later stamp is in use. A
                // taken node needs no look of its own: its count is at most one more than this one's.
                std::uint32_t& next = nodes[to];
                if (next >= current && static_cast<std::int32_t>(next & kStepsMask) <= further) return;
                next = current | static_cast<std::uint32_t>(further);
                const auto rise = static_cast<std::size_t>(further + guideAt(x + dx, y + dy, to) - floor);
                levels_[(level + rise) % kLevels].push_back(to);
            });
            if (guide == 0 && grid.cost[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] != 0 &&
                TilePos{x, y} != skipped_) {
                found = std::pair{TilePos{x, y}, further - 1};
                break;
            }
        }
        floor_ = floor;
        return found;
    }

    // No cell of the box that `next` has yet to give can be reached in fewer steps.
    std::int32_t floor() const { return floor_; }
    bool paused() const { return paused_; }
    std::size_t taken() const { return taken_; }

    // Before a look for pockets round one window: the floods of one look share what they took.
    void beginPocketLook(const WalkGrid& grid) {
        const std::size_t cells = static_cast<std::size_t>(grid.height) << kRowShift;
        if (flooded_.size() < cells) {
            flooded_.assign(cells, 0);
            floodStamp_ = 0;
        }
        if (floodStamp_ > std::numeric_limits<std::uint32_t>::max() - (std::uint32_t{1} << 24)) {
            std::fill(flooded_.begin(), flooded_.end(), 0);  // the stamps are near going round
            floodStamp_ = 0;
        }
        firstOfLook_ = floodStamp_ + 1;
    }

    // Whether the walkable `cell` lies in a pocket the start can't get into: a flood out of it
    // runs out within `limit` cells without meeting the start. `touched` gets the cells it took,
    // for which the answer holds too. A flood that comes upon a cell an earlier flood of the look
    // took is not in a pocket (a pocket's flood takes all of it), and stops there, so a look takes
    // each cell once. A few cells tell a cell shut in by walkers round a target, which the count
    // would learn only from the grid's regions, after a thousand cells or more.
    bool walledIn(const WalkGrid& grid, TilePos start, TilePos cell, std::size_t limit, std::vector<TilePos>& touched) {
        touched.clear();
        const std::uint32_t flood = ++floodStamp_;
        std::uint32_t& first = flooded_[cellAt(cell.x, cell.y)];
        if (first >= firstOfLook_) return false;
        first = flood;
        touched.push_back(cell);
        for (std::size_t head = 0; head < touched.size(); ++head) {
            const TilePos at = touched[head];
            if (startStepsOnto(grid, start, at.x, at.y)) return false;
            Neighbour around[8];
            const int count = neighbours(grid, at.x, at.y, around);
            for (int i = 0; i < count; ++i) {
                std::uint32_t& mark = flooded_[cellAt(around[i].x, around[i].y)];
                if (mark == flood) continue;
                if (mark >= firstOfLook_ || touched.size() == limit) return false;
                mark = flood;
                touched.push_back({around[i].x, around[i].y});
            }
        }
        return true;
    }

private:
    // Entries stand by their f = steps + guide, each f in a stack of its own; as every entry's f
    // lies within two of the least, three stacks serve, reused in turn.
    static constexpr std::size_t kLevels = 3;

    // A node in 32 bits, so that the largest map's nodes take 1 MB: the search's stamp above the
    // bit that marks it taken, above its best count so far (fewer than 2^18 cells).
    static constexpr std::uint32_t kStampShift = 19;
    static constexpr std::uint32_t kClosedBit = 1u << 18;
    static constexpr std::uint32_t kStepsMask = kClosedBit - 1;
    static constexpr std::uint32_t kLastStamp = (1u << (32 - kStampShift)) - 1;
    static_assert(std::size_t{kMaxMapSide} * kMaxMapSide <= kStepsMask + 1);

    // The fewest steps the box can be from (x, y), `cell`: its Chebyshev distance, or more where
    // a landmark's steps to the cell and to the box's cells tell of walls between. Each bound
    // falls by at most one a step, and so does the greater of them; both are 0 in the box.
    std::int32_t guideAt(std::int32_t x, std::int32_t y, std::uint32_t cell) const {
        const std::int32_t dx = std::max(std::max(box_.left - x, x - box_.right), 0);
        const std::int32_t dy = std::max(std::max(box_.top - y, y - box_.bottom), 0);
        std::int32_t guide = std::max(dx, dy);
        if (landmarks_ == nullptr) return guide;
        // Every cell the search gets to is one a landmark it heeds can reach (see aimAt).
        const WalkLandmarks::Steps& steps = landmarks_->at(cell);
        for (std::size_t k = 0; k < WalkLandmarks::kMost; ++k)
            guide = std::max(guide, std::max(boxLeast_[k] - std::int32_t{steps[k]}, std::int32_t{steps[k]} - boxMost_[k]));
        return guide;
    }

    // The least and most steps of each landmark to the box's cells that may be given: the guide is
    // 0 on those, whatever it is on the others, which the search may walk through. A landmark that
    // reaches none of them bounds nothing, and neither does one that can't reach the start: a
    // walker may stand on a cell it couldn't enter, whose neighbours' bounds may then lie far
    // apart, where the stacks hold entries within two of each other. Every cell the start can get
    // to, any landmark that reaches the start reaches too, as the grid only closes cells of the
    // landmarks' one.
    void aimAt(const WalkLandmarks* landmarks) {
        landmarks_ = landmarks != nullptr && landmarks->fits(*grid_) ? landmarks : nullptr;
        boxLeast_.fill(-kBoundsNothing);  // no count is that far from any cell
        boxMost_.fill(kBoundsNothing);
        if (landmarks_ == nullptr) return;
        for (std::size_t k = 0; k < landmarks_->count(); ++k) {  // a flood under way bounds nothing yet
            std::int32_t least = std::numeric_limits<std::int32_t>::max();
            std::int32_t most = -1;  // none reached
            for (std::int32_t y = box_.top; y <= box_.bottom; ++y) {
                for (std::int32_t x = box_.left; x <= box_.right; ++x) {
                    if (grid_->costAt({x, y}) == 0 || TilePos{x, y} == skipped_) continue;  // never given
                    const std::uint16_t n = landmarks_->at(cellAt(x, y))[k];
                    if (n == WalkLandmarks::kUnreached) continue;
                    least = std::min<std::int32_t>(least, n);
                    most = std::max<std::int32_t>(most, n);
                }
            }
            if (most < 0 || landmarks_->at(cellAt(start_.x, start_.y))[k] == WalkLandmarks::kUnreached) continue;
            boxLeast_[k] = least;
            boxMost_[k] = most;
        }
    }

    bool anyLeftReachable(const WalkRegions& regions) const {
        return reachableInBox(regions, start_, box_, skipped_,
                              [&](TilePos cell) {
                                  const std::uint32_t node = nodes_[cellAt(cell.x, cell.y)];
                                  return node >> kStampShift == current_ && (node & kClosedBit) != 0;
                              },
                              1) > 0;
    }

    const WalkGrid* grid_ = nullptr;
    Box box_;
    const WalkLandmarks* landmarks_ = nullptr;
    static constexpr std::int32_t kBoundsNothing = 1 << 30;
    std::array<std::int32_t, WalkLandmarks::kMost> boxLeast_{}, boxMost_{};
    std::optional<TilePos> skipped_;
    TilePos start_;
    std::vector<std::uint32_t> nodes_;  // indexed by y * 512 + x, as the path search's are
    std::array<std::vector<std::uint32_t>, kLevels> levels_;
    std::vector<std::uint32_t> flooded_;  // the pocket flood that took the cell
    std::uint32_t floodStamp_ = 0;        // the last pocket flood
    std::uint32_t firstOfLook_ = 1;       // the first flood of the present look
    bool paused_ = false;
    std::uint32_t current_ = 0;
    std::int32_t floor_ = 0;
    std::size_t taken_ = 0;
    bool exhausted_ = true;
};

// Kept per thread like the path search's work arrays: about 2 MB for the largest map, and the
// stacks as deep as the widest count has needed.
BoxStepSearch& threadBoxStepSearch() {
    thread_local BoxStepSearch search;
    return search;
}

std::int64_t score(const WalkGrid& grid, const Path& path) {
    std::int64_t sum = 0;
    for (const TilePos& cell : path) sum += grid.costAt(cell);
    return sum;
}

std::int64_t chebyshev(TilePos a, TilePos b) {
    return std::max(std::llabs(std::int64_t{a.x} - b.x), std::llabs(std::int64_t{a.y} - b.y));
}

}  // namespace

struct NearWays::Candidate {
    std::int64_t bound;  // no way to the cell can score less
    std::int64_t order;  // the row-major index, which is the window's reading order: the earlier wins a tie
    TilePos cell;
    bool reachable;  // counted: the start can get there
};

NearWays::NearWays(const WalkGrid& grid, TilePos start, TilePos centre, std::int32_t reach, std::int32_t leastCost)
    : NearWays(grid, start, centre, reach, std::nullopt, leastCost) {}

// A least cost below ground's is not trusted: the bounds stay those of ground, as they always were.
NearWays::NearWays(const WalkGrid& grid, TilePos start, TilePos centre, std::int64_t reach,
                   std::optional<TilePos> skipped, std::int32_t leastCost)
    : grid_(grid),
      start_(start),
      givenLeastCost_(leastCost),
      leastCost_(std::max<std::int64_t>(leastCost, kStraight)),
      trusted_(leastCost >= kStraight),
      skipped_(skipped) {
    if (!grid.searchable() || !grid.contains(start)) return;  // the empty box: nothing is reached
    box_ = boxAround(grid, centre, std::max<std::int64_t>(reach, 0));
    if (!trusted_) countSteps();
}

void NearWays::countSteps() {
    if (counted_) return;
    counted_ = true;
    if (box_.empty()) return;
    const auto wanted = [&](TilePos cell) { return cell != skipped_ && grid_.costAt(cell) > 0; };
    std::size_t count = 0;
    for (std::int32_t y = box_.top; y <= box_.bottom; ++y)
        for (std::int32_t x = box_.left; x <= box_.right; ++x) count += wanted({x, y}) ? 1 : 0;

    StepCounter& counter = threadStepCounter();
    counter.flood(grid_, start_, box_, skipped_, count);
    // Copied out, so that another flood on this thread can't change them under this one.
    steps_.reserve(box_.cellCount());
    for (std::int32_t y = box_.top; y <= box_.bottom; ++y)
        for (std::int32_t x = box_.left; x <= box_.right; ++x)
            steps_.push_back(wanted({x, y}) ? counter.stepsTo(grid_.indexOf({x, y})) : kUnreached);
}

std::int32_t NearWays::stepsTo(TilePos cell) const {
    const auto width = static_cast<std::size_t>(box_.right - box_.left + 1);
    return steps_[static_cast<std::size_t>(cell.y - box_.top) * width + static_cast<std::size_t>(cell.x - box_.left)];
}

NearWays::Box NearWays::windowOf(TilePos target, std::int32_t range) const {
    return boxAround(grid_, target, std::max(range, 1));
}

bool NearWays::covers(const Box& window) const {
    return window.empty() || (box_.holds({window.left, window.top}) && box_.holds({window.right, window.bottom}));
}

// Before counting, the fewest cells to a cell are at least its Chebyshev distance, and whether
// the start can get there at all is left to the search.
std::optional<std::int32_t> NearWays::leastSteps(TilePos target, std::int32_t range) const {
    if (!grid_.searchable() || !grid_.contains(start_)) return std::nullopt;
    const Box window = windowOf(target, range);
    if (counted_ && !covers(window)) return 0;  // not counted here: `near` asks afresh
    std::optional<std::int32_t> least;
    for (std::int32_t y = window.top; y <= window.bottom; ++y) {
        for (std::int32_t x = window.left; x <= window.right; ++x) {
            const TilePos cell{x, y};
            if (cell == target) continue;
            std::int32_t n = kUnreached;
            if (counted_) n = stepsTo(cell);
            else if (grid_.costAt(cell) > 0) n = static_cast<std::int32_t>(chebyshev(start_, cell));
            if (n != kUnreached && (!least || n < *least)) least = n;
        }
    }
    return least;
}

std::optional<std::size_t> NearWays::searchedBefore(TilePos cell) const {
    const std::size_t index = grid_.indexOf(cell);
    for (std::size_t at = 0; at < searched_.size(); ++at)
        if (searched_[at].cell == index) return at;
    return std::nullopt;
}

std::size_t NearWays::searchTo(TilePos cell, bool reachable) {
    if (const std::optional<std::size_t> before = searchedBefore(cell)) return *before;
    Searched& done = searched_.emplace_back();
    done.cell = grid_.indexOf(cell);
    // Once a search has found one candidate, the others, which lie close by, go on from it; and
    // the cells of a way whose score is known are taken only if it wins.
    PathSearch& search = threadSearch();
    constexpr auto kAsTheSearch = PathSearch::Allowance::AsTheSearch;
    PathSearch::Near near = PathSearch::Near::TooDear;
    if (reachable && trusted_ && anchor_ == search.lastSearch()) {
        PathSearch::Scores scores;
        near = search.bestWayScores(grid_, cell, scores, kAsTheSearch);
        if (near == PathSearch::Near::Found && scores.least == scores.most) {
            done.found = true;
            done.score = scores.least;
            if (scores.fewestSteps == scores.mostSteps) done.steps = static_cast<std::size_t>(scores.fewestSteps);
            done.pending = true;
            return searched_.size() - 1;
        }
        if (near == PathSearch::Near::Found) near = search.findNear(grid_, cell, done.path, kAsTheSearch);
        done.found = near == PathSearch::Near::Found;
    }
    if (near == PathSearch::Near::TooDear) {  // nothing to go on from, or dearer than a search
        done.found = reachable ? search.findReachable(grid_, start_, cell, done.path)
                               : search.find(grid_, start_, cell, done.path);
        if (done.found) anchor_ = search.lastSearch();
    }
    done.score = score(grid_, done.path);
    done.steps = done.path.size();
    return searched_.size() - 1;
}

const Path& NearWays::pathOf(std::size_t at) {
    Searched& done = searched_[at];
    if (!done.pending) return done.path;
    done.pending = false;
    const TilePos cell{static_cast<std::int32_t>(done.cell % static_cast<std::size_t>(grid_.width)),
                       static_cast<std::int32_t>(done.cell / static_cast<std::size_t>(grid_.width))};
    PathSearch& search = threadSearch();
    // Another search on this thread since: the cell's own, which finds the same way.
    if (anchor_ != search.lastSearch() ||
        search.findNear(grid_, cell, done.path, PathSearch::Allowance::AsTheSearch) != PathSearch::Near::Found) {
        search.findReachable(grid_, start_, cell, done.path);
        anchor_ = search.lastSearch();
    }
    done.steps = done.path.size();
    return done.path;
}

// No way from the start to the cell takes fewer steps, by what the landmarks' steps tell.
std::int64_t NearWays::landmarkSteps(TilePos cell) const {
    if (landmarks_ == nullptr || !landmarks_->fits(grid_)) return 0;
    const WalkLandmarks::Steps& from = landmarks_->at(WalkLandmarks::cellOf(start_));
    const WalkLandmarks::Steps& to = landmarks_->at(WalkLandmarks::cellOf(cell));
    std::int64_t least = 0;
    for (std::size_t k = 0; k < landmarks_->count(); ++k) {
        if (from[k] == WalkLandmarks::kUnreached || to[k] == WalkLandmarks::kUnreached) continue;
        least = std::max<std::int64_t>(least, std::abs(std::int32_t{from[k]} - std::int32_t{to[k]}));
    }
    return least;
}

std::vector<NearWays::Candidate> NearWays::candidates(const Box& window, TilePos target, bool counted) const {
    std::vector<Candidate> found;
    for (std::int32_t y = window.top; y <= window.bottom; ++y) {
        for (std::int32_t x = window.left; x <= window.right; ++x) {
            const TilePos cell{x, y};
            if (cell == target) continue;
            std::int64_t n = 0;
            if (counted) {
                n = stepsTo(cell);
                if (n == kUnreached) continue;
            } else {
                if (grid_.costAt(cell) <= 0) continue;
                n = std::max(chebyshev(start_, cell), landmarkSteps(cell));
            }
            // Every cell entered costs at least the least cost and the last costs its own.
            const std::int64_t bound = n == 0 ? 0 : grid_.costAt(cell) + leastCost_ * (n - 1);
            found.push_back({bound, static_cast<std::int64_t>(grid_.indexOf(cell)), cell, counted});
        }
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.order < b.order;
    });
    return found;
}

std::optional<Path> NearWays::near(TilePos target, std::int32_t range) {
    if (!grid_.searchable() || !grid_.contains(start_)) return std::nullopt;
    if (counted_ && !covers(windowOf(target, range)))
        return findPathNear(grid_, start_, target, range, givenLeastCost_, landmarks_);
    const std::optional<std::size_t> best = choose(target, range);
    return best ? std::optional<Path>(pathOf(*best)) : std::nullopt;
}

std::optional<std::size_t> NearWays::nearSteps(TilePos target, std::int32_t range) {
    if (!grid_.searchable() || !grid_.contains(start_)) return std::nullopt;
    if (counted_ && !covers(windowOf(target, range))) {
        const std::optional<Path> way = findPathNear(grid_, start_, target, range, givenLeastCost_, landmarks_);
        return way ? std::optional<std::size_t>(way->size()) : std::nullopt;
    }
    const std::optional<std::size_t> best = choose(target, range);
    if (!best) return std::nullopt;
    if (searched_[*best].steps) return searched_[*best].steps;
    return pathOf(*best).size();
}

// With every candidate bounded from below, the one that scores least, first in reading order on a
// tie, is the one a search of every cell would keep; bounds only decide how many are searched.
std::optional<std::size_t> NearWays::choose(TilePos target, std::int32_t range) {
    const Box window = windowOf(target, range);
    std::optional<std::size_t> best;  // in searched_
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    std::int64_t bestOrder = std::numeric_limits<std::int64_t>::max();
    const auto weigh = [&](const Candidate& candidate) {
        const std::size_t at = searchTo(candidate.cell, candidate.reachable);
        const Searched& done = searched_[at];
        if (done.found && (done.score < bestScore || (done.score == bestScore && candidate.order < bestOrder))) {
            bestScore = done.score;
            bestOrder = candidate.order;
            best = at;
        }
    };
    const auto mayBeat = [&](const Candidate& candidate) {
        return candidate.bound < bestScore || (candidate.bound == bestScore && candidate.order < bestOrder);
    };

    if (!counted_) {
        // Every candidate is bounded by its Chebyshev distance (or the landmarks' steps, when they
        // tell more) until the guided count gives its own, cell by cell in the order of their
        // counts, and no bound of a cell not counted yet is below what the count has passed. The
        // one bounded least (first in reading order on a tie) is searched once its count is known,
        // or else the count goes on. Bounds only ever rise, so the candidates wait in a heap under
        // the bound they had when they joined it, and one found to have risen joins it again.
        std::vector<Candidate> open = candidates(window, target, false);
        if (open.empty()) return std::nullopt;
        PathSearch& search = threadSearch();
        const auto windowWidth = static_cast<std::size_t>(window.right - window.left + 1);
        const auto slotOf = [&](TilePos cell) {
            return static_cast<std::size_t>(cell.y - window.top) * windowWidth + static_cast<std::size_t>(cell.x - window.left);
        };
        std::vector<std::size_t> inOpen(window.cellCount(), open.size());  // open.size(): no candidate
        for (std::size_t i = 0; i < open.size(); ++i) inOpen[slotOf(open[i].cell)] = i;
        BoxStepSearch& counter = threadBoxStepSearch();
        counter.start(grid_, start_, window, target, landmarks_);
        bool countsLeft = true;  // false: every candidate not counted yet is out of reach
        // Once the count has gone as far as a pocket flood may without giving what it waits for,
        // the candidates not counted yet are looked at once for pockets they are shut in.
        bool pocketsLooked = false;
        std::vector<bool> shut(open.size(), false);
        std::vector<bool> lookedNear(open.size(), false);  // for the cells the first way's search reached
        bool blindMissed = false;
        const auto lookForPockets = [&] {
            pocketsLooked = true;
            counter.beginPocketLook(grid_);
            std::vector<bool> looked(open.size(), false);
            std::vector<TilePos> touched;
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (looked[i] || open[i].reachable) continue;
                const bool walled = counter.walledIn(grid_, start_, open[i].cell, kPocketCells, touched);
                for (const TilePos& cell : touched) {
                    if (!window.holds(cell)) continue;
                    const std::size_t index = inOpen[slotOf(cell)];
                    if (index == open.size()) continue;
                    looked[index] = true;
                    shut[index] = walled;
                }
            }
        };
        const auto boundOf = [&](const Candidate& candidate, std::int64_t n) {
            return n == 0 ? 0 : grid_.costAt(candidate.cell) + leastCost_ * (n - 1);
        };
        struct Waiting {
            std::int64_t bound, order;
            std::size_t index;
            bool operator>(const Waiting& other) const {
                return bound != other.bound ? bound > other.bound : order > other.order;
            }
        };
        std::vector<Waiting> waiting;
        waiting.reserve(open.size());
        for (std::size_t i = 0; i < open.size(); ++i) waiting.push_back({open[i].bound, open[i].order, i});
        std::make_heap(waiting.begin(), waiting.end(), std::greater<>{});
        while (!waiting.empty()) {
            const Waiting first = waiting.front();
            Candidate& candidate = open[first.index];
            if (!candidate.reachable && (!countsLeft || shut[first.index])) {
                std::pop_heap(waiting.begin(), waiting.end(), std::greater<>{});
                waiting.pop_back();
                continue;
            }
            if (!candidate.reachable) candidate.bound = std::max(candidate.bound, boundOf(candidate, counter.floor()));
            if (candidate.bound > first.bound) {
                std::pop_heap(waiting.begin(), waiting.end(), std::greater<>{});
                waiting.back().bound = candidate.bound;
                std::push_heap(waiting.begin(), waiting.end(), std::greater<>{});
                continue;
            }
            if (!mayBeat(candidate)) break;
            // Until a way is found the first is searched, with no count, as is one weighed already
            // for another target; after, a cell that search reached needs none either, and the
            // others are counted only as far as their bounds ask. Once such a search has found no
            // way, the rest are counted first, so that cells out of reach cost no search apiece.
            const bool weighed = searchedBefore(candidate.cell).has_value();
            if (weighed || (anchor_ != search.lastSearch() && !blindMissed)) {
                std::pop_heap(waiting.begin(), waiting.end(), std::greater<>{});
                waiting.pop_back();
                weigh(candidate);
                if (!weighed && !searched_.back().found) blindMissed = true;
                continue;
            }
            if (!candidate.reachable && !lookedNear[first.index] && anchor_ == search.lastSearch()) {
                lookedNear[first.index] = true;  // the search it looks for stays as it is while counting
                candidate.reachable = search.reachesLast(grid_, candidate.cell, kNearReachedCells);
            }
            if (candidate.reachable) {
                std::pop_heap(waiting.begin(), waiting.end(), std::greater<>{});
                waiting.pop_back();
                weigh(candidate);
                continue;
            }
            const std::optional<std::pair<TilePos, std::int32_t>> counted =
                pocketsLooked ? counter.next() : counter.next(kPocketCells);
            if (!counted && counter.paused()) {
                lookForPockets();
                continue;
            }
            if (!counted) {
                countsLeft = false;
                continue;
            }
            const std::size_t index = inOpen[slotOf(counted->first)];
            if (index < open.size()) {
                open[index].bound = boundOf(open[index], counted->second);
                open[index].reachable = true;
            }
        }
        return best;
    }
    for (const Candidate& candidate : candidates(window, target, true)) {
        if (candidate.bound > bestScore) break;
        if (!mayBeat(candidate)) continue;
        weigh(candidate);
    }
    return best;
}

std::int32_t leastWalkCost(const WalkGrid& grid) {
    std::uint16_t least = kMaxCellCost;
    for (const std::uint16_t cost : grid.cost) least = std::min<std::uint16_t>(least, cost == 0 ? kMaxCellCost : cost);
    return least;
}

std::optional<Path> findPathNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                 const Entity& walker, TilePos target, std::int32_t range) {
    // A grid made from content costs at least ground everywhere.
    return findPathNear(walkGridFor(state, db, map, walker.id, std::nullopt), walker.pos, target, range, kGroundCost);
}

std::optional<Path> findPathNear(const WalkGrid& grid, TilePos start, TilePos target, std::int32_t range) {
    return findPathNear(grid, start, target, range, leastWalkCost(grid));
}

std::optional<Path> findPathNear(const WalkGrid& grid, TilePos start, TilePos target, std::int32_t range,
                                 std::int32_t leastCost, const WalkLandmarks* landmarks) {
    // The target itself is never an answer, so the flood needn't wait for it to be reached.
    NearWays ways(grid, start, target, std::max(range, 1), target, leastCost);
    ways.landmarks_ = landmarks;
    return ways.near(target, range);
}

// ---- Placing arrivals -----------------------------------------------------------------------

std::optional<TilePos> nearestFreeCell(const WalkGrid& grid, TilePos start, const std::vector<TilePos>& taken) {
    if (!grid.searchable()) return std::nullopt;
    const TilePos first{std::clamp(start.x, 0, grid.width - 1), std::clamp(start.y, 0, grid.height - 1)};
    constexpr TilePos kFour[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

    std::vector<bool> seen(grid.cellCount(), false);
    std::vector<TilePos> queue;
    queue.reserve(grid.cellCount());
    queue.push_back(first);
    seen[grid.indexOf(first)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const TilePos cell = queue[head];
        if (grid.costAt(cell) != 0 && std::find(taken.begin(), taken.end(), cell) == taken.end()) return cell;
        for (const TilePos& step : kFour) {
            const TilePos next{cell.x + step.x, cell.y + step.y};
            if (!grid.contains(next) || seen[grid.indexOf(next)]) continue;
            seen[grid.indexOf(next)] = true;
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

}  // namespace bw
