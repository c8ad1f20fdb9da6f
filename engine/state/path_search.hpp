// Finding ways across a walk grid: the A* search between two cells with its fixed neighbour order
// and tie-breaks, the cheapest reachable cell near a target, and the free cell nearest a spawn
// point where an arriving player is placed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/state/walk_grid.hpp"

namespace bw {

class WalkLandmarks;

// The cells to enter, in order: the first step first, the goal last, the start left out. An empty
// path means the walker is already there; no path at all is `std::nullopt`.
using Path = std::vector<TilePos>;

// The A* search with work arrays kept between searches: after the first search on a grid, further
// searches on grids no larger allocate nothing (beyond growing `path` for a longer way).
//
// Beside the search a breadth-first flood grows out of the goal, one cell per cell the search
// takes. When the flood runs out before it touches a cell the start can step to, the goal lies
// in a pocket the walker can't get into, and the search stops there instead of walking every cell
// it can reach; when it touches one, the flood stops and the search goes on alone. When both have
// gone a thousand cells and the grid's regions are kept (`keptRegionsOf`), or a few thousand and
// they are made (`regionsOf`), the regions tell whether the goal can be reached at all: if not the
// search stops, if so it goes on without the flood. A way that can't be found thus costs a
// thousand cells and a look for the kept regions on a grid searched before, a few thousand and
// the labelling on a new one, and the way found is the same as without the flood.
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

    // The same, for a goal that a flood out of the start has reached: without the side flood,
    // which only saves work when there is no way.
    bool findReachable(const WalkGrid& grid, TilePos start, TilePos goal, Path& path);

    // How going on from the last search ends: the goal's answer, no way to it, or given up as
    // dearer than a search of its own (only with Allowance::AsTheSearch).
    enum class Near { Found, NoWay, TooDear };
    // Unbounded, or held to about the cells the last search took itself (see the .cpp).
    enum class Allowance { Unbounded, AsTheSearch };

    // After a `find` or `findReachable` that found its way, on the same grid, unchanged, whose every
    // walkable cell costs at least kGroundCost: the way `find` from the same start would give to
    // `goal`, without a search of its own. The last search goes on from where it stopped until it
    // has settled every cell a best way to `goal` can pass (for a goal near the last one, a thin
    // shell beyond it); of those cells, the ones that do lie on a best way are taken in the order
    // the search towards `goal` would take them, which is all that decides which of the best ways
    // it keeps. So a few goals side by side cost about one search, where each its own would cost
    // one apiece. `path` is cleared unless Found.
    Near findNear(const WalkGrid& grid, TilePos goal, Path& path, Allowance allowance = Allowance::Unbounded);

    // What the ways `findNear` may keep to `goal` score (the sum of the costs of the cells they
    // enter), least and most, and the fewest and most steps they take, without taking the way's
    // cells.
    struct Scores {
        std::int64_t least = 0, most = 0;
        std::int32_t fewestSteps = 0, mostSteps = 0;
    };
    Near bestWayScores(const WalkGrid& grid, TilePos goal, Scores& scores, Allowance allowance = Allowance::Unbounded);

    // After a search that found its way: true when a flood out of the walkable `cell`, of at most
    // `limit` cells, meets one the search reached (so the start can get to it); false when it
    // doesn't, which tells nothing.
    bool reachesLast(const WalkGrid& grid, TilePos cell, std::size_t limit);

    // Tells searches apart: changes with every `find` and `findReachable`, so a caller of `findNear`
    // can tell whether the search it goes on from is still the last one.
    std::uint64_t lastSearch() const { return searches_; }

private:
    bool search(const WalkGrid& grid, TilePos start, TilePos goal, Path& path, bool sideFlood);
    // The open list's order as one number: f above h above the cell, each in bits of its own
    // (f < 2^40 even for 262,144 cells at the dearest diagonal; h < 2^18; the cell as y * 512 + x,
    // which orders cells as the row-major index does, < 2^18).
    using Key = unsigned __int128;

    struct Node {
        std::int64_t g = 0;       // best cost from the start so far
        std::int32_t slot = -1;   // place in the heap; kSettled once taken from it
        std::uint32_t stamp = 0;  // the node means something only when it equals `stamp_`
    };

    void siftUp(std::size_t slot, Key key);
    void siftDown(std::size_t slot, Key key);
    std::uint32_t pop();
    enum class Flood { Growing, Met, Exhausted };
    Flood growFlood(const WalkGrid& grid, TilePos start);
    // Takes the cell's steps, with the estimate towards `goal_` that orders the open list.
    void expand(const WalkGrid& grid, std::uint32_t cell);
    bool settled(std::uint32_t cell) const { return nodes_[cell].stamp == stamp_ && nodes_[cell].slot == kSettled; }
    // Settles cells until `goal` is and every cell a best way to it can pass is.
    Near settleFor(const WalkGrid& grid, TilePos goal, Allowance allowance);
    bool spend(std::size_t work);  // false once the allowance is used up
    void expandGoal(const WalkGrid& grid);
    bool markBestWays(const WalkGrid& grid, std::uint32_t goal);
    void nextWayMark();
    int bestStepsInto(const WalkGrid& grid, std::uint32_t cell, std::uint32_t (&out)[8]) const;
    void retrace(std::uint32_t goal, const std::vector<std::uint32_t>& parent, Path& path) const;
    static constexpr std::int32_t kSettled = -2;

    // Indexed by y * 512 + x, so that a cell's column and row are a mask and a shift away.
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> parent_;
    std::vector<Key> heap_;  // each open cell once, its key lowered in place
    std::size_t heapSize_ = 0;
    std::uint32_t stamp_ = 0;
    // The flood out of the goal that runs beside the search (see find).
    std::vector<std::uint32_t> flooded_;  // == stamp_: reached
    std::vector<std::uint32_t> floodQueue_;
    std::size_t floodHead_ = 0;
    std::size_t floodTail_ = 0;
    // What `findNear` goes on from: the last search's start and goal, the goal's steps still to be
    // taken when the search stopped on it, and whether it found its way.
    std::uint64_t searches_ = 0;
    std::size_t pops_ = 0;        // cells taken from the open list by the last search
    std::size_t searchPops_ = 0;  // those it took to find its way
    std::size_t allowance_ = 0;   // what the present going-on may still do
    TilePos start_{}, goal_{};
    bool found_ = false;
    bool goalExpanded_ = false;
    // `findNear`'s own: the cells on a best way to its goal (== wayMark_), those its search towards
    // the goal has reached (== wayMark_ + 1), their parents, and its open list.
    std::vector<std::uint32_t> onWay_;
    std::vector<std::uint32_t> wayParent_;
    std::vector<Key> wayHeap_;
    std::uint32_t wayMark_ = 0;
    // `bestWayScores`' own: each settled cell's, once for a search (scored_ == scoreMark_).
    std::vector<Scores> scores_;
    std::vector<std::uint32_t> scored_;
    std::uint32_t scoreMark_ = 0;
    std::uint64_t scoredSearch_ = 0;
    struct ScoreVisit {  // a cell of the walk back, with the cells before it still to look at
        std::uint32_t cell = 0;
        int count = 0, next = 0;
        std::uint32_t before[8];
    };
    std::vector<ScoreVisit> scoreStack_;
};

// One search from start to goal on a work area kept per thread.
std::optional<Path> findPath(const WalkGrid& grid, TilePos start, TilePos goal);

// The cheapest way to a walkable cell within `range` (at least 1) of the target, the target itself
// left out, on the walker's grid with every exit closed. A way is scored by the sum of the costs of
// the cells it enters; of equal scores the cell first in reading order (upper rows, then left to
// right) wins. A candidate is searched only while it can still beat the best way found, so a wide
// range costs about as much as a narrow one. On a grid whose every walkable cell costs at least
// ground's, one candidate is searched and the others go on from that search (`findNear`), which
// costs a thin shell of cells beyond it and the cells of their best ways, not a search apiece;
// a candidate that search didn't come near is first shown reachable and bounded by a search led
// towards the window that counts the fewest steps to its cells one at a time, in the order of
// their counts, only as far as needed to tell which candidate can score least, and candidates shut
// in a small pocket (walkers all round a target) are dropped by a short flood out of them. On
// other grids a flood out of the walker counts the cells to every candidate first (past an eighth
// of the grid asking the grid's regions), and the candidates are searched in the order of what
// their counts allow. Either way a candidate out of reach costs no search of its own, but for the
// one searched first, before any is known to be reachable.
std::optional<Path> findPathNear(const GameState& state, const ContentDB& db, const MapDoc& map,
                                 const Entity& walker, TilePos target, std::int32_t range);

// The same on a grid made beforehand (`walkGridFor` of the walker with no goal), for a caller that
// asks about many targets while nothing on the map moves. `leastCost`: what every walkable cell of
// the grid costs at least, when the caller knows it; without it the grid is looked over for it.
// `landmarks`: steps counted on a grid of which this one only closes cells (the map's own grid
// under a walker's), which let the count towards the window see walls; the answers stay the same.
std::optional<Path> findPathNear(const WalkGrid& grid, TilePos start, TilePos target, std::int32_t range);
std::optional<Path> findPathNear(const WalkGrid& grid, TilePos start, TilePos target, std::int32_t range,
                                 std::int32_t leastCost, const WalkLandmarks* landmarks = nullptr);

// What the cheapest walkable cell of the grid costs; kMaxCellCost on a grid with none.
std::int32_t leastWalkCost(const WalkGrid& grid);

// `findPathNear` from one start to several targets close together, sharing the work, for a caller
// that weighs the ways against each other while nothing on the map moves (a companion choosing a
// cell beside its leader). The way to a cell, once searched, serves every target whose window holds
// it, and on a trusted grid (see below) the first search serves the ways to every other cell, as
// long as no other search runs on the thread between; on other grids the cells to every cell
// within `reach` of `centre` are counted by one flood out of the start, made at once. The grid
// must outlive this. Answers for a target whose window reaches past the counted cells are right
// too, but cost a search of their own.
class NearWays {
public:
    // Inclusive bounds of a block of cells; empty when right < left or bottom < top.
    struct Box {
        std::int32_t left = 0, right = -1, top = 0, bottom = -1;

        bool empty() const { return right < left || bottom < top; }
        bool holds(TilePos cell) const {
            return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom;
        }
        std::size_t cellCount() const {
            return empty() ? 0
                           : static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(bottom - top + 1);
        }
    };

    // `leastCost`: what the cheapest walkable cell of the grid is known to cost, for a caller that
    // knows it (every cell of a grid made from content costs at least kGroundCost): the more it
    // is, the fewer candidate cells a way must be searched to; the answers stay the same. Below
    // kGroundCost it is not trusted: the cells are counted first and bounded as ground, as the
    // searches near a target always did, which is what decides their answers on such a grid.
    NearWays(const WalkGrid& grid, TilePos start, TilePos centre, std::int32_t reach,
             std::int32_t leastCost = kGroundCost);

    // No way `near` gives for the target has fewer cells than this; none only when it gives none.
    std::optional<std::int32_t> leastSteps(TilePos target, std::int32_t range) const;

    // `findPathNear(grid, start, target, range)`.
    std::optional<Path> near(TilePos target, std::int32_t range);

    // The number of cells of that way: for a caller that weighs ways by their length and takes only
    // the winner's cells (which `near` then gives without searching again).
    std::optional<std::size_t> nearSteps(TilePos target, std::int32_t range);

private:
    friend std::optional<Path> findPathNear(const WalkGrid&, TilePos, TilePos, std::int32_t, std::int32_t,
                                            const WalkLandmarks*);

    struct Searched {
        std::size_t cell = 0;  // the goal's row-major index
        bool found = false;
        std::int64_t score = 0;  // the sum of the costs of the cells the way enters
        bool pending = false;    // found and scored, its cells not taken yet (see pathOf)
        std::optional<std::size_t> steps;  // the way's cells, when known
        Path path;
    };
    struct Candidate;

    // `skipped`: a cell no target's window counts, which the flood then needn't wait for; given only
    // by `findPathNear`, for its one target.
    NearWays(const WalkGrid& grid, TilePos start, TilePos centre, std::int64_t reach,
             std::optional<TilePos> skipped, std::int32_t leastCost);
    void countSteps();  // once: the flood out of the start over box_
    std::int32_t stepsTo(TilePos cell) const;  // a cell of box_, once counted
    Box windowOf(TilePos target, std::int32_t range) const;
    bool covers(const Box& window) const;
    // Its place in searched_; `reachable`: the counted steps showed the start can get there.
    std::size_t searchTo(TilePos cell, bool reachable);
    std::optional<std::size_t> searchedBefore(TilePos cell) const;  // its place in searched_
    const Path& pathOf(std::size_t searched);
    std::optional<std::size_t> choose(TilePos target, std::int32_t range);  // its place in searched_
    // The candidates of the window, in the order they are weighed, bounded by the Chebyshev
    // distance or by the counted steps.
    std::vector<Candidate> candidates(const Box& window, TilePos target, bool counted) const;
    std::int64_t landmarkSteps(TilePos cell) const;

    const WalkGrid& grid_;
    TilePos start_;
    std::int32_t givenLeastCost_;
    std::int64_t leastCost_;  // no cell a way enters costs less
    bool trusted_;            // leastCost_ bounds every cell: candidates may be weighed before counting
    std::optional<TilePos> skipped_;
    const WalkLandmarks* landmarks_ = nullptr;  // for the guided count
    Box box_;  // the cells to count, clipped to the grid
    bool counted_ = false;
    std::vector<std::int32_t> steps_;  // per cell of box_, row by row; -1: not reached
    std::vector<Searched> searched_;
    std::optional<std::uint64_t> anchor_;  // this one's search that found a way, while it is the thread's last
};

// Where to place an arrival: the first cell, in breadth-first order east, south, west, north from
// the start clamped into the grid (through blocked and taken cells alike), that is walkable and
// not taken. None on an empty grid or when every walkable cell is taken.
std::optional<TilePos> nearestFreeCell(const WalkGrid& grid, TilePos start, const std::vector<TilePos>& taken);

}  // namespace bw
