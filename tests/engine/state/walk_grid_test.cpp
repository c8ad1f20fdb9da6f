// Walk costs from tiles, placed objects, standing NPCs and doors, and the grids built from them:
// a map's own grid, and a walker's with the others, closed doors and exits in the way.
#include "engine/state/walk_grid.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/content/loading_findings.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so every test starts from its own
// ContentDB and none depends on the order the tests run in.
class WalkGrids : public ::testing::Test {
protected:
    WalkGrids() : db(test::worldSource()) {}
    ContentDB db;
};

// A column is one character position read through all the layers. Column 0 has mud ground at 150
// and sand floor at 120, so the larger, 150, wins. Column 5 has ground at 100 and the fence at
// 300, giving 300. The same fence in column 2 gives 0, because neither ground nor floor lies under
// it.
TEST_F(WalkGrids, TileCostsTakeTheDearestTileAndNeedGroundOrFloor) {
    MapDoc map = test::gridMap("m", {"mg.?ddw.xt"}, {"..f.#f...."});
    map.layers.floor = {"s.....ssd."};
    map.width = 11;  // the last column has no rows at all
    struct Case {
        const char* name;
        TilePos cell;
        std::int32_t cost;
    };
    const std::vector<Case> cases = {
        {"mud ground under sand floor: the dearer", {0, 0}, 150},
        {"grit is raised to normal ground", {1, 0}, 100},
        {"a walls tile alone stands on nothing", {2, 0}, 0},
        {"a tile the content lacks blocks", {3, 0}, 0},
        {"a brick wall blocks", {4, 0}, 0},
        {"a fence that lets walkers by costs its own", {5, 0}, 300},
        {"blocking water under a floor still blocks", {6, 0}, 0},
        {"a floor alone is enough", {7, 0}, 120},
        {"a key no tile is bound to is no tile", {8, 0}, 100},
        {"tar keeps its full cost here", {9, 0}, 70000},
        {"past the end of the rows", {10, 0}, 0},
        {"off the map", {-1, 0}, 0},
        {"below the map", {0, 1}, 0},
    };
    // Both functions must agree here, since tiles alone decide these costs. What placed objects
    // add to cellWalkCost is tested separately.
    for (const Case& c : cases) {
        EXPECT_EQ(tileWalkCost(db, map, c.cell), c.cost) << c.name;
        EXPECT_EQ(cellWalkCost(db, map, c.cell), c.cost) << c.name;
    }
    const WalkGrid grid = buildWalkGrid(db, map);
    // The grid stores 16-bit costs. A plain cast of 70000 would wrap to 4464 and make tar look
    // cheap, so the cost is held at the largest value that fits.
    EXPECT_EQ(grid.costAt({9, 0}), 65535) << "capped in the grid";
    EXPECT_EQ(grid.costAt({0, 0}), 150);
    // With 11 columns, x = 11 is the first cell off the grid. It must read as blocked, not index
    // past the cost vector.
    EXPECT_EQ(grid.costAt({11, 0}), 0);
}

TEST_F(WalkGrids, ObjectsBlockUnlessTheyAreDoorsOrStepOverable) {
    MapDoc map = test::openMap("m", 5, 1);
    // The door leaves its cell at 100 although nothing has opened it: a map's own grid ignores
    // whether doors are closed, which depends on the game state. The last barrel lies off the 5 x
    // 1 map and must be skipped without touching any cell.
    map.objects = {test::placed("keg", "barrel", {0, 0}), test::placed("mat", "rug", {1, 0}),
                   test::placed("front", "door", {2, 0}), test::placed("lost", "nowhere", {3, 0}),
                   test::placed("far", "barrel", {9, 9})};
    const std::vector<std::int32_t> expected = {0, 100, 100, 0, 100};
    const WalkGrid grid = buildWalkGrid(db, map);
    for (std::int32_t x = 0; x < 5; ++x) {
        EXPECT_EQ(cellWalkCost(db, map, {x, 0}), expected[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(grid.costAt({x, 0}), expected[static_cast<std::size_t>(x)]) << x;
    }
}

TEST_F(WalkGrids, MapsOutsideTheSizeRangeGiveAnEmptyGrid) {
    // Either side outside 1 to 512 is refused. The last pair would also overflow a 32-bit product
    // of width and height.
    for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 5}, {5, 0}, {-1, 5}, {513, 1}, {1, 513}, {std::numeric_limits<std::int32_t>::max(), 2}}) {
        // The map is made as 1 x 1 and resized afterwards, so openMap is never asked to lay out a
        // negative or enormous one.
        MapDoc map = test::openMap("m", 1, 1);
        map.width = w;
        map.height = h;
        const WalkGrid grid = buildWalkGrid(db, map);
        EXPECT_EQ(grid, WalkGrid{}) << w << "x" << h;
        EXPECT_FALSE(grid.searchable());
    }
    // 512 itself is still allowed, on either side; together with 513 above this pins the limit.
    for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{{512, 1}, {1, 512}}) {
        const WalkGrid grid = buildWalkGrid(db, test::openMap("m", w, h));
        EXPECT_EQ(grid.cost.size(), 512u);
        EXPECT_TRUE(grid.searchable());
    }
}

TEST_F(WalkGrids, LivingNpcsOtherThanTheWalkerAndClosedDoorsBlock) {
    MapDoc map = test::openMap("m", 6, 1);
    map.objects = {test::placed("front", "door", {3, 0}), test::placed("back", "gate", {4, 0}),
                   test::placed("side", "door", {5, 0})};
    GameState state;
    // Having a CombatState is not enough to free the cell: the corpse lets walkers by because its
    // dead flag is set, while the guard has the state too and still blocks. The cook has none set
    // here and counts as living.
    Entity dead = test::actor(3, "corpse", {1, 0});
    dead.combat = CombatState{};
    dead.combat->dead = true;
    Entity standing = test::actor(4, "guard", {2, 0});
    standing.combat = CombatState{};
    // The player and the cook share (0, 0), so asking as walker 1 meets the cook, and asking as
    // walker 2 leaves just the player, who does not block.
    state.entities = {test::actor(1, "", {0, 0}), test::actor(2, "cook", {0, 0}), dead, standing};
    // Only this door is opened. The front door and the gate keep the state they start in, closed
    // and open.
    state.setObjectOpen("m", "side", true);

    struct Case {
        const char* name;
        TilePos cell;
        std::uint32_t walker;
        std::int32_t cost;
    };
    const std::vector<Case> cases = {
        {"an NPC blocks the others", {0, 0}, 1, 0},
        {"but not itself", {0, 0}, 2, 100},
        {"a dead NPC lets everyone by", {1, 0}, 1, 100},
        {"an NPC fighting on its feet blocks", {2, 0}, 1, 0},
        {"a closed door blocks", {3, 0}, 1, 0},
        {"a gate that starts open", {4, 0}, 1, 100},
        {"a door opened in the game", {5, 0}, 1, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(state.walkCost(db, map, c.cell, c.walker), c.cost) << c.name;
    EXPECT_TRUE(state.livingNpcAt({0, 0}, 1));
    EXPECT_FALSE(state.livingNpcAt({0, 0}, 2)) << "a player standing there doesn't count";
}

// A walker's grid closes exactly the cells its walkCost calls blocked, and the exits.
TEST_F(WalkGrids, AWalkersGridIsTheMapsWithItsOwnObstaclesAndTheExitsClosed) {
    MapDoc map = test::gridMap("m", {"ddddmd", "dwdddd", "dddgdd", "dddddd"});
    map.objects = {test::placed("front", "door", {1, 0}), test::placed("keg", "barrel", {4, 2}),
                   test::placed("back", "gate", {5, 3})};
    MapExit north;
    north.pos = {2, 0};
    MapExit south;
    south.pos = {3, 3};
    MapExit outside;
    // This exit and the cat at (99, 0) lie off the 6 x 4 grid. Closing their cells unchecked would
    // write beyond its 24 costs.
    outside.pos = {40, 40};
    map.exits = {north, south, outside};
    GameState state;
    state.entities = {test::actor(1, "", {0, 0}), test::actor(2, "cook", {5, 1}), test::actor(3, "cat", {99, 0})};

    // Without a goal both exits on the map close; with the south exit as goal, only the north one
    // does.
    for (const std::optional<TilePos>& goal : {std::optional<TilePos>{}, std::optional<TilePos>{TilePos{3, 3}}}) {
        const WalkGrid grid = walkGridFor(state, db, map, 1, goal);
        ASSERT_EQ(grid.width, 6);
        ASSERT_EQ(grid.height, 4);
        for (std::int32_t y = 0; y < 4; ++y) {
            for (std::int32_t x = 0; x < 6; ++x) {
                const TilePos cell{x, y};
                // A cell never equals an empty optional, so with no goal the last condition holds
                // for every cell and both exits count.
                const bool exit = (cell == north.pos || cell == south.pos) && cell != goal;
                // walkCost knows nothing of exits, so the expected 0 for them is put in here.
                const std::int32_t expected = exit ? 0 : state.walkCost(db, map, cell, 1);
                EXPECT_EQ(grid.costAt(cell), expected) << x << "," << y;
            }
        }
    }
    // The loop compares two functions that could be wrong together, so these lines check fixed
    // numbers as well.
    EXPECT_EQ(walkGridFor(state, db, map, 1, TilePos{3, 3}).costAt({3, 3}), 100) << "the goal exit stays open";
    EXPECT_EQ(walkGridFor(state, db, map, 1, TilePos{3, 3}).costAt({2, 0}), 0) << "the others close";
    EXPECT_EQ(walkGridFor(state, db, map, 2, std::nullopt).costAt({5, 1}), 100) << "the walker's own cell";
}

TEST_F(WalkGrids, TheSampleGamesTownAsItsWalkersSeeIt) {
    // The fixture's extra tiles and items stretch the limits on purpose; only reading must be clean.
    ASSERT_EQ(test::loadingLines(db), std::vector<std::string>{}) << "the test content reads clean";
    const MapDoc* wells = db.findMap("wells");
    ASSERT_NE(wells, nullptr);
    // Sand all over; rocks in the corners, the pump and the lamp post stand in the way.
    const std::vector<std::uint16_t> own = {0,   120, 120, 120, 120, 0,    //
                                            120, 120, 120, 0,   120, 120,  //
                                            120, 0,   120, 120, 120, 120,  //
                                            0,   120, 120, 120, 120, 0};
    // Costs run row after row, so (3, 1) is index 1 * 6 + 3 = 9, one of the two zeros away from
    // the corners.
    EXPECT_EQ(buildWalkGrid(db, *wells), (WalkGrid{6, 4, own}));

    // Osk the warden stands at (4, 2) and the way out is at (0, 2).
    GameState state;
    state.map = "wells";
    state.entities = {test::actor(1, "", {0, 1}), test::actor(2, "osk", {4, 2})};
    std::vector<std::uint16_t> walker = own;
    // Index 16 is Osk's cell and index 12 the exit, closed because no goal is given. The player's
    // own cell (0, 1), index 6, keeps its 120.
    walker[2 * 6 + 4] = 0;
    walker[2 * 6 + 0] = 0;
    EXPECT_EQ(walkGridFor(state, db, *wells, 1, std::nullopt), (WalkGrid{6, 4, walker}));
}

}  // namespace
}  // namespace bw
