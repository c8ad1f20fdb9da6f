// Line of sight across walls, doors and everything that doesn't stop it, the same both ways; and
// the way an actor turns to face a cell.
#include "engine/state/line_of_sight.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

class Sight : public ::testing::Test {
protected:
    Sight() : db(test::worldSource()) {
        // Walls: brick at (3,0) and (3,3); a fence at (3,1); a wall tile the content lacks at (1,4).
        map = test::gridMap("m", std::vector<std::string>(5, "dddddd"),
                            {"...#..", "...f..", "......", "...#..", ".?...."});
        // Row 2 has no walls, so there the objects alone decide what is seen: a barrel at x 1, a
        // gate at x 2 and a door at x 4.
        map.objects = {test::placed("keg", "barrel", {1, 2}), test::placed("front", "door", {4, 2}),
                       test::placed("back", "gate", {2, 2})};
    }
    ContentDB db;
    MapDoc map;
    GameState state;
};

TEST_F(Sight, WallsAndClosedDoorsStopIt) {
    struct Case {
        const char* name;
        TilePos a, b;
        bool sees;
    };
    // What counts is the cells between the two ends, so a brick at either end hides nothing and
    // neighbours have nothing between them. From (2,1) to (4,5) and from (1,1) to (5,5) the middle
    // cell is the brick at (3,3).
    const std::vector<Case> cases = {
        {"a brick wall between", {0, 0}, {5, 0}, false},
        {"a fence lets sight through", {0, 1}, {5, 1}, true},
        {"a barrel and an open gate don't stop it", {0, 2}, {3, 2}, true},
        {"a closed door does", {0, 2}, {5, 2}, false},
        {"a wall tile the content lacks does", {0, 4}, {2, 4}, false},
        {"a wall on the far end doesn't", {0, 0}, {3, 0}, true},
        {"nor on the near end", {3, 3}, {5, 3}, true},
        {"neighbours always see each other", {2, 0}, {3, 1}, true},
        {"the same cell", {3, 0}, {3, 0}, true},
        {"a steep line meets the wall at (3, 3)", {2, 1}, {4, 5}, false},
        {"through the corner of a wall", {1, 1}, {5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state.lineOfSight(db, map, c.a, c.b), c.sees) << c.name;
        EXPECT_EQ(state.lineOfSight(db, map, c.b, c.a), c.sees) << c.name << " (reversed)";
    }
    // The open door is recorded in the state under the map id and object id, so the map itself
    // stays as built and the pair blocked above now sees.
    state.setObjectOpen("m", "front", true);
    EXPECT_TRUE(state.lineOfSight(db, map, {0, 2}, {5, 2})) << "once the door is open";
}

TEST_F(Sight, TheSameBothWaysEverywhere) {
    // The fixed seed repeats the same pairs on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(99);
    // The map covers x 0..5 and y 0..4; the ranges reach two cells past every edge to take in
    // lines that start or end outside.
    std::uniform_int_distribution<std::int32_t> x(-2, 7), y(-2, 6);
    for (int i = 0; i < 2000; ++i) {
        const TilePos a{x(random), y(random)}, b{x(random), y(random)};
        ASSERT_EQ(state.lineOfSight(db, map, a, b), state.lineOfSight(db, map, b, a))
            << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}

TEST(Facing, TurnsToTheMainDirection) {
    struct Case {
        TilePos to;
        Facing facing;
    };
    // The axis with the larger difference wins, and a tie goes to east or west: (3,3) is two cells
    // away on both axes and gives West. The actor's own cell gives East.
    const std::vector<Case> cases = {
        {{7, 6}, Facing::East}, {{6, 8}, Facing::South}, {{3, 3}, Facing::West}, {{5, 5}, Facing::East},
        {{5, 2}, Facing::North}, {{4, 6}, Facing::West}, {{6, 4}, Facing::East},
    };
    for (const Case& c : cases)
        EXPECT_EQ(facingToward({5, 5}, c.to), c.facing) << c.to.x << "," << c.to.y;
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
    // The x difference here is 2^32 - 1, which would overflow if subtracted in 32 bits.
    EXPECT_EQ(facingToward({-kFar - 1, 0}, {kFar, 1}), Facing::East) << "differences past the int32 range";
}

}  // namespace
}  // namespace bw
