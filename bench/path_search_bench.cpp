// Time per path search on the largest map (512x512): across an open field, through a maze, and
// to goals that cannot be reached: one walled in, and one on the far side of a wall that cuts the
// map in two. Beside each, a breadth-first flood fill over the same grid with std::queue: the
// least any search that may have to visit every reachable cell costs. Allocations are counted with
// a replaced operator new: after the first search on a map, the reused search allocates nothing.
// A goal that can't be reached costs little once the grid's regions are known: the map cut in two
// at most 1 ms a search after the first on the grid, and at most 5 ms for the first (timed on a
// grid changed before every search, so that its regions are always made anew).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <queue>
#include <random>
#include <vector>

#include "bench/figures_report.hpp"
#include "engine/state/path_search.hpp"

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

// Counting every allocation of the program; the pragma quiets GCC, which can't see that this new
// and this delete are a pair over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::int32_t kSide = 512;

bw::WalkGrid openField() { return bw::WalkGrid{kSide, kSide, std::vector<std::uint16_t>(kSide * kSide, 100)}; }

// A maze carved by a depth-first walk over the odd cells, one corridor wide, with a fixed seed.
bw::WalkGrid maze() {
    bw::WalkGrid grid{kSide, kSide, std::vector<std::uint16_t>(kSide * kSide, 0)};
    std::mt19937 random(512);
    std::vector<bw::TilePos> stack{{1, 1}};
    grid.cost[grid.indexOf({1, 1})] = 100;
    while (!stack.empty()) {
        const bw::TilePos at = stack.back();
        bw::TilePos options[4];
        int count = 0;
        for (const bw::TilePos step : {bw::TilePos{2, 0}, bw::TilePos{0, 2}, bw::TilePos{-2, 0}, bw::TilePos{0, -2}}) {
            const bw::TilePos next{at.x + step.x, at.y + step.y};
            if (next.x > 0 && next.y > 0 && next.x < kSide - 1 && next.y < kSide - 1 && grid.costAt(next) == 0)
                options[count++] = next;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const bw::TilePos next = options[std::uniform_int_distribution<int>(0, count - 1)(random)];
        grid.cost[grid.indexOf({(at.x + next.x) / 2, (at.y + next.y) / 2})] = 100;
        grid.cost[grid.indexOf(next)] = 100;
        stack.push_back(next);
    }
    return grid;
}

// The open field with the goal shut in a ring of walls: the flood out of the goal runs dry at once.
bw::WalkGrid walledGoal() {
    bw::WalkGrid grid = openField();
    for (std::int32_t y = 398; y <= 402; ++y)
        for (std::int32_t x = 398; x <= 402; ++x)
            if (y == 398 || y == 402 || x == 398 || x == 402) grid.cost[grid.indexOf({x, y})] = 0;
    return grid;
}

// The open field cut in two by a wall down the middle: the worst a way that can't be found costs,
// a whole side walked.
bw::WalkGrid halves() {
    bw::WalkGrid grid = openField();
    for (std::int32_t y = 0; y < kSide; ++y) grid.cost[grid.indexOf({kSide / 2, y})] = 0;
    return grid;
}

struct Case {
    bw::WalkGrid grid;
    bw::TilePos start, goal;
};

const Case& caseOf(int which) {
    static const Case cases[4] = {
        {openField(), {0, 0}, {511, 300}},
        {maze(), {1, 1}, {509, 509}},
        {walledGoal(), {0, 0}, {400, 400}},
        {halves(), {0, 0}, {400, 400}},
    };
    return cases[which];
}

const char* const kNames[4] = {"open", "maze", "unreachable: goal walled in", "unreachable: map cut in two"};

void BM_PathSearch(benchmark::State& st) {
    const Case& c = caseOf(static_cast<int>(st.range(0)));
    bw::PathSearch search;
    bw::Path path;
    const bool found = search.find(c.grid, c.start, c.goal, path);  // the first search on the map
    const std::uint64_t before = allocations.load();
    for (auto _ : st) benchmark::DoNotOptimize(search.find(c.grid, c.start, c.goal, path));
    st.counters["allocs_per_search"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(st.iterations());
    st.counters["path_cells"] = static_cast<double>(path.size());
    st.SetLabel(std::string(kNames[st.range(0)]) + (found ? "" : " (no path)"));
}
BENCHMARK(BM_PathSearch)->DenseRange(0, 3)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Each search on a grid changed since the last (a cell far from the way costs a little more, in
// turn one of more costs than grids are kept): every search is the first on its grid, and makes
// the regions anew.
void BM_FirstSearchOnAGrid(benchmark::State& st) {
    Case c = caseOf(static_cast<int>(st.range(0)));
    bw::PathSearch search;
    bw::Path path;
    const std::size_t corner = c.grid.indexOf({kSide - 1, kSide - 1});
    std::uint16_t turn = 0;
    for (auto _ : st) {
        c.grid.cost[corner] = static_cast<std::uint16_t>(100 + turn);
        turn = static_cast<std::uint16_t>((turn + 1) % 16);
        benchmark::DoNotOptimize(search.find(c.grid, c.start, c.goal, path));
    }
    st.SetLabel(kNames[st.range(0)]);
}
BENCHMARK(BM_FirstSearchOnAGrid)->DenseRange(2, 3)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The plain call as the rules make it: its work area is kept per thread; only the returned path
// is allocated.
void BM_FindPath(benchmark::State& st) {
    const Case& c = caseOf(static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(bw::findPath(c.grid, c.start, c.goal));
    const std::uint64_t before = allocations.load();
    for (auto _ : st) benchmark::DoNotOptimize(bw::findPath(c.grid, c.start, c.goal));
    st.counters["allocs_per_search"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(st.iterations());
    st.SetLabel(kNames[st.range(0)]);
}
BENCHMARK(BM_FindPath)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every cell reachable from the start, eight ways with the same corner rule, once.
void BM_StdQueueFloodFill(benchmark::State& st) {
    const Case& c = caseOf(static_cast<int>(st.range(0)));
    const bw::WalkGrid& grid = c.grid;
    std::size_t reached = 0;
    for (auto _ : st) {
        std::vector<bool> seen(grid.cellCount(), false);
        std::queue<bw::TilePos> queue;
        queue.push(c.start);
        seen[grid.indexOf(c.start)] = true;
        reached = 0;
        while (!queue.empty()) {
            const bw::TilePos at = queue.front();
            queue.pop();
            ++reached;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const bw::TilePos next{at.x + dx, at.y + dy};
                    if ((dx == 0 && dy == 0) || grid.costAt(next) == 0 || seen[grid.indexOf(next)]) continue;
                    if (dx != 0 && dy != 0 && (grid.costAt({next.x, at.y}) == 0 || grid.costAt({at.x, next.y}) == 0))
                        continue;
                    seen[grid.indexOf(next)] = true;
                    queue.push(next);
                }
            }
        }
        benchmark::DoNotOptimize(reached);
    }
    st.counters["cells_reached"] = static_cast<double>(reached);
    st.SetLabel(kNames[st.range(0)]);
}
BENCHMARK(BM_StdQueueFloodFill)->DenseRange(0, 3)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using bw::bench::Figure;
    return bw::bench::runWithFigures(
        argc, argv,
        {
            Figure{"open field: a search", "BM_PathSearch/0", "", "ms", 0, false, "open field: flood fill"},
            Figure{"maze: a search", "BM_PathSearch/1", "", "ms", 0, false, "maze: flood fill"},
            Figure{"goal walled in: a search", "BM_PathSearch/2", "", "ms", 0, false, "goal walled in: flood fill"},
            Figure{"map cut in two: a search after the first", "BM_PathSearch/3", "", "ms", 1, false,
                   "map cut in two: flood fill"},
            Figure{"map cut in two: the first search on a grid", "BM_FirstSearchOnAGrid/3", "", "ms", 5, false,
                   "map cut in two: flood fill"},
            Figure{"goal walled in: the first search on a grid", "BM_FirstSearchOnAGrid/2", "", "ms", 0, false,
                   "goal walled in: flood fill"},
            Figure{"open field: flood fill", "BM_StdQueueFloodFill/0", "", "ms", 0, false, ""},
            Figure{"maze: flood fill", "BM_StdQueueFloodFill/1", "", "ms", 0, false, ""},
            Figure{"goal walled in: flood fill", "BM_StdQueueFloodFill/2", "", "ms", 0, false, ""},
            Figure{"map cut in two: flood fill", "BM_StdQueueFloodFill/3", "", "ms", 0, false, ""},
        });
}
