// The regions of a walk grid against the literal search: two cells share a region exactly when a
// way leads from one to the other (from a blocked start too), and the regions kept per thread
// always answer for the grid as it is, however it was changed or made.
#include "engine/state/walk_regions.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/state/literal_search.hpp"

namespace bw {
namespace {

TEST(WalkRegions, CellsShareARegionExactlyWhenTheLiteralSearchFindsAWay) {
    std::mt19937 random(4606);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<std::int32_t> side(1, 20);
        WalkGrid grid{side(random), side(random), {}};
        std::uniform_int_distribution<int> pick(0, 99);
        const int walls = round % 3 == 0 ? 55 : 35;  // some grids broken into many small pockets
        for (std::size_t i = 0; i < grid.cellCount(); ++i)
            grid.cost.push_back(pick(random) < walls ? 0 : static_cast<std::uint16_t>(100 + pick(random)));
        const WalkRegions regions(grid);
        std::uniform_int_distribution<std::int32_t> x(0, grid.width - 1), y(0, grid.height - 1);
        for (int ask = 0; ask < 60; ++ask) {
            const TilePos start{x(random), y(random)}, goal{x(random), y(random)};
            if (start == goal) continue;  // already there is no question of regions
            ASSERT_EQ(regions.connected(start, goal), test::referencePath(grid, start, goal).has_value())
                << "from " << start.x << "," << start.y << (grid.costAt(start) == 0 ? " (blocked)" : "") << " to "
                << goal.x << "," << goal.y;
        }
        EXPECT_FALSE(regions.connected({-1, 0}, {0, 0})) << "a start off the grid";
        EXPECT_FALSE(regions.connected({0, 0}, {grid.width, 0})) << "a goal off the grid";
    }
}

TEST(WalkRegions, KeptRegionsAnswerForTheGridAsItIsNow) {
    // 40 x 30 cut in two down x = 20.
    WalkGrid grid{40, 30, std::vector<std::uint16_t>(1200, 100)};
    for (std::int32_t y = 0; y < 30; ++y) grid.cost[grid.indexOf({20, y})] = 0;
    const TilePos west{2, 2}, east{37, 27}, gap{20, 15};
    EXPECT_FALSE(regionsOf(grid).connected(west, east));

    grid.cost[grid.indexOf(gap)] = 100;  // the same grid, opened in place
    EXPECT_TRUE(regionsOf(grid).connected(west, east));
    const WalkGrid copy = grid;  // equal cell for cell: the kept regions serve it
    EXPECT_TRUE(regionsOf(copy).connected(west, east));

    // More grids in turn than are kept, each answered for itself, then the first again, shut.
    std::vector<WalkGrid> others;
    for (std::int32_t n = 0; n < 6; ++n) {
        WalkGrid other = grid;
        other.cost[grid.indexOf({n, 0})] = 0;
        if (n % 2 == 1) other.cost[grid.indexOf(gap)] = 0;
        others.push_back(other);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t n = 0; n < others.size(); ++n)
            EXPECT_EQ(regionsOf(others[n]).connected(west, east), n % 2 == 0) << "grid " << n << " pass " << pass;
    grid.cost[grid.indexOf(gap)] = 0;
    EXPECT_FALSE(regionsOf(grid).connected(west, east));
    EXPECT_FALSE(regionsOf(WalkGrid{}).connected({0, 0}, {0, 0})) << "an empty grid has no regions";
}

}  // namespace
}  // namespace bw
