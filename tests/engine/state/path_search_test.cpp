// The path search: its tie-breaks and corner rule on small fields, unreachable and already-there
// goals, costs past the int32 range, and agreement with a plain heap that keeps every entry on
// random grids, also on searches long enough to ask the grid's regions, and when going on from one
// search to other goals; the best way near a target, against the cell-by-cell scan it stands in
// for, also through doors, NPCs and exits that open and close, whether the first way found settles
// it or the cells must be counted; and where arriving players are placed.
#include "engine/state/path_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>
#include <random>

#include "engine/state/walk_landmarks.hpp"
#include "engine/state/walk_regions.hpp"
#include "tests/engine/state/literal_search.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

using Cells = std::vector<TilePos>;
using test::referencePath;

// A grid from rows: '#' blocked, 'm' 150, 't' 65535, anything else 100.
WalkGrid gridOf(const std::vector<std::string>& rows) {
    WalkGrid grid;
    grid.height = static_cast<std::int32_t>(rows.size());
    grid.width = static_cast<std::int32_t>(rows.front().size());
    for (const std::string& row : rows)
        for (char c : row) grid.cost.push_back(c == '#' ? 0 : c == 'm' ? 150 : c == 't' ? 65535 : 100);
    return grid;
}

WalkGrid randomGrid(std::mt19937& random, std::int32_t width, std::int32_t height) {
    WalkGrid grid{width, height, {}};
    std::uniform_int_distribution<int> pick(0, 9);
    for (std::int32_t i = 0; i < width * height; ++i) {
        const int roll = pick(random);
        grid.cost.push_back(roll < 3 ? 0 : roll < 5 ? static_cast<std::uint16_t>(100 + 50 * roll) : 100);
    }
    return grid;
}

TEST(PathSearch, SmallFields) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        TilePos start, goal;
        std::optional<Cells> path;
    };
    const std::vector<Case> cases = {
        {"the diagonal first: of equal f the lower h", {"....", "...."}, {0, 0}, {3, 1}, Cells{{1, 1}, {2, 1}, {3, 1}}},
        {"and back: straight steps first", {"....", "...."}, {3, 1}, {0, 0}, Cells{{2, 0}, {1, 0}, {0, 0}}},
        {"a straight diagonal", {"....", "....", "....", "...."}, {0, 0}, {3, 3}, Cells{{1, 1}, {2, 2}, {3, 3}}},
        {"no cutting past one wall", {".#", ".."}, {0, 0}, {1, 1}, Cells{{0, 1}, {1, 1}}},
        {"no squeezing between two", {".#", "#."}, {0, 0}, {1, 1}, std::nullopt},
        {"shut in a corner by two walls", {".#.", "#..", "..."}, {0, 0}, {2, 0}, std::nullopt},
        {"around a mud row, upper side on a tie", {".....", "mmmmm", "....."}, {0, 1}, {4, 1},
         Cells{{1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {"already there", {"..", ".."}, {1, 1}, {1, 1}, Cells{}},
        {"already there on a blocked cell", {"#."}, {0, 0}, {0, 0}, std::nullopt},
        {"a blocked goal", {"..#"}, {0, 0}, {2, 0}, std::nullopt},
        {"a goal off the grid", {"..."}, {0, 0}, {3, 0}, std::nullopt},
        {"a start off the grid", {"..."}, {-1, 0}, {2, 0}, std::nullopt},
        {"a blocked start still leads out", {"#.."}, {0, 0}, {2, 0}, Cells{{1, 0}, {2, 0}}},
        {"a walled-in goal", {".....", "..###", "..#.#", "..###"}, {0, 0}, {3, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findPath(gridOf(c.rows), c.start, c.goal), c.path) << c.name;
        EXPECT_EQ(referencePath(gridOf(c.rows), c.start, c.goal), c.path) << c.name << " (reference)";
    }
}

TEST(PathSearch, GridsMadeByHandThatDontHoldTogetherGiveNoPath) {
    WalkGrid shortCost = gridOf({"...", "..."});
    shortCost.cost.pop_back();
    EXPECT_EQ(findPath(shortCost, {0, 0}, {1, 1}), std::nullopt);
    WalkGrid tooWide{513, 1, std::vector<std::uint16_t>(513, 100)};
    EXPECT_EQ(findPath(tooWide, {0, 0}, {1, 0}), std::nullopt);
    EXPECT_EQ(nearestFreeCell(tooWide, {0, 0}, {}), std::nullopt);
}

// A single winding corridor through the largest grid, every cell at the dearest cost: the way
// costs about 8.6e9, far past what 32 bits hold.
TEST(PathSearch, CostsAddUpPastTheInt32Range) {
    std::vector<std::string> rows(512, std::string(512, '#'));
    for (std::size_t y = 0; y < 511; y += 2) {
        rows[y] = std::string(512, 't');
        if (y + 1 < 511) rows[y + 1][(y / 2) % 2 == 0 ? 511 : 0] = 't';
    }
    const std::optional<Cells> path = findPath(gridOf(rows), {0, 0}, {0, 510});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->size(), 256u * 512u + 255u - 1u);
    EXPECT_EQ(path->back(), (TilePos{0, 510}));
}

TEST(PathSearch, AgreesWithAHeapThatKeepsEveryEntry) {
    std::mt19937 random(20240611);
    PathSearch reused;  // also shows that one work area serves grids of every size in turn
    Cells path;
    for (int round = 0; round < 400; ++round) {
        std::uniform_int_distribution<std::int32_t> side(1, 24);
        const WalkGrid grid = randomGrid(random, side(random), side(random));
        std::uniform_int_distribution<std::int32_t> x(0, grid.width - 1), y(0, grid.height - 1);
        const TilePos start{x(random), y(random)}, goal{x(random), y(random)};
        const std::optional<Cells> expected = referencePath(grid, start, goal);
        ASSERT_EQ(findPath(grid, start, goal), expected) << "round " << round;
        ASSERT_EQ(reused.find(grid, start, goal, path), expected.has_value()) << "round " << round;
        ASSERT_EQ(path, expected.value_or(Cells{})) << "round " << round;
    }
}

// Searches long enough to ask the grid's regions (thousands of cells before an answer) take the
// literal search's way, and find none exactly when it finds none: wide grids of random walls, some
// cut in two down the middle (with one gap or none), each pair asked twice so that the second time
// the regions are already kept.
TEST(PathSearch, LongSearchesThatAskTheRegionsAgreeWithTheLiteralSearch) {
    std::mt19937 random(46);
    PathSearch reused;
    Cells path;
    for (int round = 0; round < 18; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WalkGrid grid = randomGrid(random, 110, 90);
        if (round % 3 != 2) {
            for (std::int32_t y = 0; y < grid.height; ++y) grid.cost[grid.indexOf({55, y})] = 0;
            if (round % 3 == 1) grid.cost[grid.indexOf({55, 45})] = 100;
        }
        std::uniform_int_distribution<std::int32_t> west(0, 19), east(90, 109), y(0, 89);
        for (int ask = 0; ask < 5; ++ask) {
            const TilePos start{west(random), y(random)}, goal{east(random), y(random)};
            const std::optional<Cells> expected = referencePath(grid, start, goal);
            for (int again = 0; again < 2; ++again) {
                ASSERT_EQ(reused.find(grid, start, goal, path), expected.has_value()) << "ask " << ask;
                ASSERT_EQ(path, expected.value_or(Cells{})) << "ask " << ask;
            }
        }
    }
}

// Going on from a search that found its way gives every other goal exactly the way its own search
// would (the cells it settles in another order may tie), and scores that bound that way's: on random
// grids of mixed costs and on grids of one cost, whose best ways tie the most, for the cells round
// the goal and a few far off, asked in a shuffled order so that each answer goes on from the last.
TEST(PathSearch, GoingOnFromAFoundWayGivesEachGoalItsOwnSearchsWay) {
    std::mt19937 random(1207);
    PathSearch reused;
    Cells path;
    const auto scoreOf = [](const WalkGrid& grid, const Cells& cells) {
        std::int64_t sum = 0;
        for (const TilePos& cell : cells) sum += grid.costAt(cell);
        return sum;
    };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<std::int32_t> side(2, 40);
        WalkGrid grid = randomGrid(random, side(random), side(random));
        if (round % 2 == 1)
            for (std::uint16_t& cost : grid.cost) cost = cost == 0 ? 0 : 100;
        std::uniform_int_distribution<std::int32_t> x(0, grid.width - 1), y(0, grid.height - 1);
        const TilePos start{x(random), y(random)}, goal{x(random), y(random)};
        if (!reused.find(grid, start, goal, path)) continue;
        const std::uint64_t search = reused.lastSearch();

        std::vector<TilePos> others;
        for (std::int32_t dy = -3; dy <= 3; ++dy)
            for (std::int32_t dx = -3; dx <= 3; ++dx) others.push_back({goal.x + dx, goal.y + dy});
        for (int far = 0; far < 4; ++far) others.push_back({x(random), y(random)});
        std::shuffle(others.begin(), others.end(), random);
        // Half the goals are scored before their ways are asked for, half after.
        for (std::size_t i = 0; i < others.size(); ++i) {
            const TilePos other = others[i];
            SCOPED_TRACE("to (" + std::to_string(other.x) + "," + std::to_string(other.y) + ")");
            const std::optional<Cells> expected = grid.contains(other) ? referencePath(grid, start, other) : std::nullopt;
            const bool scoredFirst = i % 2 == 0;
            const PathSearch::Near answer = expected ? PathSearch::Near::Found : PathSearch::Near::NoWay;
            if (!scoredFirst) {
                ASSERT_EQ(reused.findNear(grid, other, path), answer);
                ASSERT_EQ(path, expected.value_or(Cells{}));
            }
            PathSearch::Scores scores;
            ASSERT_EQ(reused.bestWayScores(grid, other, scores), answer);
            if (expected) {
                EXPECT_LE(scores.least, scoreOf(grid, *expected));
                EXPECT_GE(scores.most, scoreOf(grid, *expected));
                EXPECT_LE(scores.fewestSteps, static_cast<std::int32_t>(expected->size()));
                EXPECT_GE(scores.mostSteps, static_cast<std::int32_t>(expected->size()));
            }
            if (scoredFirst) {
                ASSERT_EQ(reused.findNear(grid, other, path), answer);
                ASSERT_EQ(path, expected.value_or(Cells{}));
            }
        }
        EXPECT_EQ(reused.lastSearch(), search);  // all of it went on from the one search
    }
}

// ---- The best way near a target -------------------------------------------------------------

// Every cell of the window searched by the literal search, in reading order, the least score kept.
std::optional<Cells> literalScan(const WalkGrid& grid, TilePos start, TilePos target, std::int32_t range) {
    const std::int32_t r = std::max(range, 1);
    std::optional<Cells> best;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t y = target.y - r; y <= target.y + r; ++y) {
        for (std::int32_t x = target.x - r; x <= target.x + r; ++x) {
            if (TilePos{x, y} == target || grid.costAt({x, y}) <= 0) continue;
            const std::optional<Cells> path = referencePath(grid, start, {x, y});
            if (!path) continue;
            std::int64_t score = 0;
            for (const TilePos& cell : *path) score += grid.costAt(cell);
            if (score < bestScore) {
                bestScore = score;
                best = path;
            }
        }
    }
    return best;
}

class PathNear : public ::testing::Test {
protected:
    PathNear() : db(test::worldSource()) {}

    // The scan it stands in for: every cell of the window in reading order, one search each.
    std::optional<Cells> scanned(const GameState& state, const MapDoc& map, const Entity& walker, TilePos target,
                                 std::int32_t range) {
        return literalScan(walkGridFor(state, db, map, walker.id, std::nullopt), walker.pos, target, range);
    }

    ContentDB db;
    GameState state;
};

TEST_F(PathNear, TakesTheCheapestCellAndTheFirstInReadingOrderOnATie) {
    const MapDoc map = test::openMap("m", 10, 10);
    const Entity walker = test::actor(1, "", {5, 5});
    state.entities = {walker};
    // Around (5, 0): (4, 1), (5, 1) and (6, 1) are all four cells away at 400; (4, 1) reads first.
    for (std::int32_t range : {0, 1}) {
        const std::optional<Cells> path = findPathNear(state, db, map, walker, {5, 0}, range);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->size(), 4u);
        EXPECT_EQ(path->back(), (TilePos{4, 1}));
    }
    // Standing next to the target already: an empty way, not none.
    EXPECT_EQ(findPathNear(state, db, map, test::actor(1, "", {5, 1}), {5, 0}, 1), Cells{});
}

TEST_F(PathNear, NothingWhenNoCellNearTheTargetCanBeReached) {
    MapDoc map = test::gridMap("m", {"dddddd", "ddd###", "ddd#d#", "ddd###"});
    const Entity walker = test::actor(1, "", {0, 0});
    state.entities = {walker};
    EXPECT_EQ(findPathNear(state, db, map, walker, {4, 2}, 1), std::nullopt);
    // The only cell beside the target is reached past (4, 0): a guard standing there shuts the way
    // for everyone but himself, and so does an exit there, which is closed on the way anywhere.
    map = test::gridMap("m", {"dddddd", "ddd#d#", "ddd#d#", "ddd###"});
    EXPECT_EQ(findPathNear(state, db, map, walker, {4, 2}, 1), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}));
    const Entity guard = test::actor(2, "guard", {4, 0});
    state.entities.push_back(guard);
    EXPECT_EQ(findPathNear(state, db, map, walker, {4, 2}, 1), std::nullopt);
    EXPECT_EQ(findPathNear(state, db, map, guard, {4, 2}, 1), (Cells{{4, 1}}));
    state.entities.pop_back();
    MapExit gap;
    gap.pos = {4, 0};
    map.exits = {gap};
    EXPECT_EQ(findPathNear(state, db, map, walker, {4, 2}, 1), std::nullopt);
}

TEST_F(PathNear, GivesTheScansAnswerForEveryRange) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int round = 0; round < 150; ++round) {
        std::vector<std::string> rows(12, std::string(14, 'd'));
        for (std::string& row : rows)
            for (char& c : row) c = "dd##mmgddf"[pick(random)];  // f: dear ground (300)
        MapDoc map = test::gridMap("m", rows);
        std::uniform_int_distribution<std::int32_t> x(0, 13), y(0, 11), range(-1, 6);
        const Entity walker = test::actor(1, "", {x(random), y(random)});
        state.entities = {walker, test::actor(2, "dog", {x(random), y(random)})};
        const TilePos target{x(random), y(random)};
        const std::int32_t r = round % 10 == 0 ? 40 : range(random);
        ASSERT_EQ(findPathNear(state, db, map, walker, target, r), scanned(state, map, walker, target, r))
            << "round " << round << " range " << r;
    }
}

// A walker's grid closes cells that open and close again: doors, NPCs, exits but the goal. Long
// searches across a map cut by a wall with one gap, through every change in turn, give the literal
// search's answer on the walker's grid as it is then, and a way near the target gives the scan's,
// whatever regions were kept from the case before; each case is asked twice.
TEST_F(PathNear, WaysThroughCellsThatOpenAndCloseAgreeWithTheLiteralSearch) {
    std::vector<std::string> walls(96, std::string(128, '.'));
    for (std::string& row : walls) row[64] = '#';
    const TilePos gap{64, 48}, west{3, 10}, east{124, 80};
    walls[static_cast<std::size_t>(gap.y)][static_cast<std::size_t>(gap.x)] = '.';
    MapDoc map = test::gridMap("m", std::vector<std::string>(96, std::string(128, 'd')), walls);
    const Entity walker = test::actor(1, "", west);
    Entity guard = test::actor(2, "guard", {100, 10});
    struct Case {
        const char* name;
        void (*change)(MapDoc&, GameState&, Entity&);
        TilePos start, goal;
        bool way;  // whether the walker gets through, as the literal search must agree
    };
    const std::vector<Case> cases = {
        {"the gap open", [](MapDoc&, GameState&, Entity&) {}, west, east, true},
        {"a closed door in the gap",
         [](MapDoc& m, GameState&, Entity&) { m.objects = {test::placed("hatch", "door", {64, 48})}; }, west, east,
         false},
        {"the door opened", [](MapDoc&, GameState& s, Entity&) { s.setObjectOpen("m", "hatch", true); }, west, east,
         true},
        {"the door shut again", [](MapDoc&, GameState& s, Entity&) { s.setObjectOpen("m", "hatch", false); }, west,
         east, false},
        {"no door, a guard standing in the gap",
         [](MapDoc& m, GameState&, Entity& guard) {
             m.objects.clear();
             guard.pos = {64, 48};
         },
         west, east, false},
        {"the guard stepped aside", [](MapDoc&, GameState&, Entity& guard) { guard.pos = {70, 10}; }, west, east, true},
        {"the goal itself taken by the guard", [](MapDoc&, GameState&, Entity& guard) { guard.pos = {124, 80}; }, west,
         east, false},
        {"an exit in the gap, crossed on the way elsewhere",
         [](MapDoc& m, GameState&, Entity& guard) {
             guard.pos = {70, 10};
             MapExit exit;
             exit.id = "out";
             exit.pos = {64, 48};
             m.exits = {exit};
         },
         west, east, false},
        {"the exit is the goal", [](MapDoc&, GameState&, Entity&) {}, west, {64, 48}, true},
        {"standing on a shut door in the gap",
         [](MapDoc& m, GameState&, Entity&) {
             m.exits.clear();
             m.objects = {test::placed("hatch", "door", {64, 48})};
         },
         {64, 48}, east, true},
        {"and out the other side", [](MapDoc&, GameState&, Entity&) {}, {64, 48}, west, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(map, state, guard);
        Entity moved = walker;
        moved.pos = c.start;
        state.entities = {moved, guard};
        const WalkGrid grid = walkGridFor(state, db, map, moved.id, c.goal);
        const std::optional<Cells> literal = referencePath(grid, c.start, c.goal);
        EXPECT_EQ(literal.has_value(), c.way);
        const std::optional<Cells> nearScan = scanned(state, map, moved, c.goal, 1);
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(findPath(grid, c.start, c.goal), literal);
            EXPECT_EQ(findPathNear(state, db, map, moved, c.goal, 1), nearScan);
        }
    }
}

TEST_F(PathNear, AHugeRangeOnAWideMapIsCheap) {
    const MapDoc map = test::openMap("m", 512, 512);
    const Entity walker = test::actor(1, "", {10, 10});
    state.entities = {walker};
    // A scan would run 262,143 searches; this takes the few next to the walker.
    const std::optional<Cells> path =
        findPathNear(state, db, map, walker, {300, 300}, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(path, Cells{});  // the walker's own cell is in the window
    const std::optional<Cells> beside = findPathNear(state, db, map, walker, {10, 10}, 600);
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(*beside, (Cells{{9, 9}}));  // the eight around all score 100: the upper-left reads first
}

// The nearest candidate's way is taken at once when no other can beat it, and the cells are
// counted only when one might: on wide grids of rows of rock with gaps, random walls and ground of
// one dearer cost or several, from near and far, the answer is the literal scan's whether the least
// cost is told exactly, told as ground's, or looked for; and so it is for several targets asked of
// one `NearWays`, before and after its cells are counted.
TEST_F(PathNear, TheFirstWayOrTheCountedCellsGiveTheLiteralScansAnswer) {
    std::mt19937 random(50);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int32_t width = 24 + round % 5 * 10, height = 20 + round % 3 * 12;
        const bool even = round % 2 == 0;  // one cost everywhere, as on a map of one ground
        WalkGrid grid{width, height, {}};
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const int roll = pick(random);
                const bool rock = y % 8 == 4 && x % 12 > 2;
                grid.cost.push_back(rock || roll < 8 ? 0 : even ? 101 : roll < 20 ? 300 : roll < 40 ? 150 : 100);
            }
        }
        std::uniform_int_distribution<std::int32_t> x(0, width - 1), y(0, height - 1), range(0, 3);
        const TilePos start{x(random), y(random)};
        for (int ask = 0; ask < 4; ++ask) {
            const TilePos target{x(random), y(random)};
            const std::int32_t r = range(random);
            const std::optional<Cells> expected = literalScan(grid, start, target, r);
            EXPECT_EQ(findPathNear(grid, start, target, r), expected) << "ask " << ask;
            EXPECT_EQ(findPathNear(grid, start, target, r, leastWalkCost(grid)), expected) << "ask " << ask;
            EXPECT_EQ(findPathNear(grid, start, target, r, kGroundCost), expected) << "ask " << ask;
        }
        // Targets round one centre, as a companion weighs the cells beside its leader.
        const TilePos centre{x(random), y(random)};
        NearWays ways(grid, start, centre, 3, leastWalkCost(grid));
        for (std::int32_t dy = -2; dy <= 2; dy += 2) {
            for (std::int32_t dx = -2; dx <= 2; dx += 2) {
                const TilePos target{centre.x + dx, centre.y + dy};
                const std::optional<Cells> expected = literalScan(grid, start, target, 1);
                const std::optional<std::int32_t> least = ways.leastSteps(target, 1);
                EXPECT_EQ(ways.near(target, 1), expected) << dx << ", " << dy;
                if (expected) {
                    ASSERT_TRUE(least.has_value());
                    EXPECT_LE(*least, static_cast<std::int32_t>(expected->size()));
                }
            }
        }
    }
}

// A target across a wide grid, past rows of rock with a few gaps that make the ways wind: the
// cells of its window are counted by a search led towards them, which must give the literal scan's
// answer whether the window is open, shut in a small ring of rock (a pocket, found out by a flood
// out of it), shut in a ring too wide for that flood (found out from the grid's regions), or
// reached only through one gap on its far side, and whether the walker stands in the window already;
// and led by landmarks too, also for a walker standing on a cell its grid closes (an exit), open
// or closed where the landmarks were counted.
TEST_F(PathNear, AWindowAcrossAWindingGridGivesTheLiteralScansAnswer) {
    std::mt19937 random(51);
    std::uniform_int_distribution<int> pick(0, 99);
    constexpr std::int32_t width = 150, height = 120;
    enum Kind { Open, SmallRing, WideRing, RingWithAGap, Inside, StartClosedHere, StartClosedBoth };
    const Kind kinds[] = {Open, SmallRing, Open, WideRing, RingWithAGap, Inside};
    for (int round = 0; round < 28; ++round) {
        const Kind kind = round < 24 ? kinds[round % 6] : round % 2 == 0 ? StartClosedHere : StartClosedBoth;
        SCOPED_TRACE("round " + std::to_string(round));
        WalkGrid grid{width, height, {}};
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const int roll = pick(random);
                const bool rock = y % 10 == 5 && (x + y * 7) % 24 > 2;  // a row of rock, gaps staggered
                grid.cost.push_back(rock || roll < 6 ? 0 : round % 2 == 0 ? 100 : roll < 25 ? 250 : 100);
            }
        }
        std::uniform_int_distribution<std::int32_t> x(4, width - 5), nearTop(6, 14), nearBottom(height - 12, height - 3);
        const TilePos target{x(random), nearTop(random)};
        const std::int32_t r = 1 + round / 6 % 3;
        const TilePos start = kind == Inside ? TilePos{target.x + 1, target.y} : TilePos{x(random), nearBottom(random)};
        if (kind == SmallRing || kind == WideRing || kind == RingWithAGap) {
            const std::int32_t ring = kind == WideRing ? 24 : r + 1;
            for (std::int32_t dy = -ring; dy <= ring; ++dy) {
                for (std::int32_t dx = -ring; dx <= ring; ++dx) {
                    const TilePos cell{target.x + dx, target.y + dy};
                    if (!grid.contains(cell)) continue;
                    const bool edge = std::abs(dx) == ring || std::abs(dy) == ring;
                    if (edge) grid.cost[grid.indexOf(cell)] = kind == RingWithAGap && dy == -ring && dx == 0 ? 100 : 0;
                    if (!edge && kind == WideRing) grid.cost[grid.indexOf(cell)] = 100;  // one wide pocket
                }
            }
        }
        if (kind == StartClosedHere || kind == StartClosedBoth) grid.cost[grid.indexOf(start)] = 0;
        const std::optional<Cells> expected = literalScan(grid, start, target, r);
        if (kind == SmallRing || kind == WideRing) {
            EXPECT_EQ(expected, std::nullopt) << "shut in";
        }
        EXPECT_EQ(findPathNear(grid, start, target, r), expected);
        EXPECT_EQ(findPathNear(grid, start, target, r, kGroundCost), expected);
        // Led by landmarks counted on a grid that has open a tenth of the cells this one closes (any
        // grid of which this one only closes cells, as a walker's grid is of the map's): the same
        // answer with none, one, two, three and four, and while a flood is under way.
        WalkGrid opener = grid;
        std::mt19937 opening(static_cast<std::mt19937::result_type>(round));
        for (std::uint16_t& cost : opener.cost)
            if (cost == 0 && opening() % 10 == 0) cost = 100;
        if (kind == StartClosedHere) opener.cost[opener.indexOf(start)] = 100;
        if (kind == StartClosedBoth) opener.cost[opener.indexOf(start)] = 0;
        WalkLandmarks landmarks;
        while (landmarks.advance(opener, 4000))
            EXPECT_EQ(findPathNear(grid, start, target, r, kGroundCost, &landmarks), expected)
                << landmarks.count() << " landmarks";
        EXPECT_EQ(landmarks.count(), WalkLandmarks::kMost);
    }
}

// The window's one walkable cell at the end of a long one-wide corridor, taken just as the count
// asks the grid's regions whether anything it waits for is left (at 1,024 cells taken with the
// regions kept, at an eighth of the grid without): it is still given, and its way is the answer.
TEST_F(PathNear, TheWindowsLastCellTakenAsTheRegionsAreAskedIsStillGiven) {
    constexpr std::int32_t width = 128, height = 400;  // an eighth: 6,400 cells
    for (const std::size_t end : {std::size_t{1022}, std::size_t{1023}, std::size_t{1024}, std::size_t{6399},
                                  std::size_t{6400}}) {
        SCOPED_TRACE("the corridor's last cell is number " + std::to_string(end + 1));
        // A serpentine over the top rows, then straight down; the target is the rock below its end.
        WalkGrid grid{width, height, std::vector<std::uint16_t>(static_cast<std::size_t>(width) * height, 0)};
        Cells corridor;
        const auto rows = static_cast<std::int32_t>((end - 30) / (width + 1));
        for (std::int32_t row = 0; row < rows; ++row) {
            const bool east = row % 2 == 0;
            for (std::int32_t i = 0; i < width; ++i) corridor.push_back({east ? i : width - 1 - i, row * 2});
            if (row + 1 < rows) corridor.push_back({east ? width - 1 : 0, row * 2 + 1});
        }
        for (std::int32_t y = corridor.back().y + 1; corridor.size() <= end; ++y) corridor.push_back({corridor.back().x, y});
        corridor.resize(end + 1);
        for (const TilePos& cell : corridor) grid.cost[grid.indexOf(cell)] = 100;
        const TilePos target{corridor.back().x, corridor.back().y + 1};
        const std::optional<Cells> expected = literalScan(grid, corridor.front(), target, 1);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(findPathNear(grid, corridor.front(), target, 1), expected) << "the regions made on the way";
        (void)regionsOf(grid);
        EXPECT_EQ(findPathNear(grid, corridor.front(), target, 1), expected) << "the regions kept";
        WalkLandmarks landmarks;
        while (landmarks.advance(grid, std::numeric_limits<std::size_t>::max())) {
        }
        EXPECT_EQ(findPathNear(grid, corridor.front(), target, 1, kGroundCost, &landmarks), expected)
            << "led by landmarks";
    }
}

// ---- Placing arrivals -----------------------------------------------------------------------

// Ways near several targets from one start, shared as a companion shares them, give the scan's
// answer and its length whatever runs on the thread between (a search of another way, another
// start's ways), which the ways shared must notice: on random grids of one cost, of costs just
// above ground's, of far dearer cells, and with rows of rock.
TEST(NearWays, GiveTheScansAnswerWhateverRunsBetween) {
    std::mt19937 random(99);
    const auto gridOfKind = [&](int kind, std::int32_t width, std::int32_t height) {
        WalkGrid grid{width, height, {}};
        std::uniform_int_distribution<int> pick(0, 99);
        const int walls = kind % 3 == 0 ? 5 : kind % 3 == 1 ? 20 : 35;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const int roll = pick(random);
                std::uint16_t cost = 100;
                if (kind % 4 == 1) cost = roll < 50 ? 100 : roll < 70 ? 101 : roll < 85 ? 141 : 199;
                if (kind % 4 == 2) cost = roll < 30 ? 100 : roll < 60 ? 250 : roll < 90 ? 1000 : 65535;
                if (kind % 4 == 3) cost = roll < 70 ? 100 : 150;
                if (pick(random) < walls || (kind % 5 == 0 && y % 6 == 3 && x % 9 > 1)) cost = 0;
                grid.cost.push_back(cost);
            }
        }
        return grid;
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<std::int32_t> side(3, 45);
        const WalkGrid grid = gridOfKind(round, side(random), side(random));
        std::uniform_int_distribution<std::int32_t> x(0, grid.width - 1), y(0, grid.height - 1);
        const TilePos start{x(random), y(random)};
        const TilePos centre{x(random), y(random)};
        NearWays ways(grid, start, centre, 3, leastWalkCost(grid));
        NearWays others(grid, {x(random), y(random)}, centre, 3, leastWalkCost(grid));
        std::uniform_int_distribution<int> ask(0, 9), near(-2, 2), range(0, 1);
        for (int n = 0; n < 25; ++n) {
            const TilePos target{centre.x + near(random), centre.y + near(random)};
            const std::int32_t r = range(random);
            SCOPED_TRACE("target (" + std::to_string(target.x) + "," + std::to_string(target.y) + ") range " +
                         std::to_string(r));
            const std::optional<Cells> expected = literalScan(grid, start, target, r);
            const int what = ask(random);
            if (what < 4) {
                ASSERT_EQ(ways.near(target, r), expected);
            } else if (what < 8) {
                ASSERT_EQ(ways.nearSteps(target, r),
                          expected ? std::optional<std::size_t>(expected->size()) : std::nullopt);
            } else if (what == 8) {
                (void)findPath(grid, {x(random), y(random)}, {x(random), y(random)});
            } else {
                (void)others.near({centre.x + near(random), centre.y + near(random)}, 1);
            }
        }
    }
}

TEST(NearestFreeCell, PlacesArrivalsInBreadthFirstOrder) {
    const WalkGrid open = gridOf(std::vector<std::string>(10, std::string(10, '.')));
    Cells taken;
    for (const TilePos& expected : Cells{{5, 5}, {6, 5}, {5, 6}, {4, 5}, {5, 4}, {7, 5}}) {
        const std::optional<TilePos> cell = nearestFreeCell(open, {5, 5}, taken);
        ASSERT_EQ(cell, expected);
        taken.push_back(*cell);
    }
    EXPECT_EQ(nearestFreeCell(open, {-4, 30}, {}), (TilePos{0, 9})) << "a start off the map is clamped";

    // Taken in the middle of a ring of walls: the first free cell past the ring, east first.
    const WalkGrid ring = gridOf({".....", ".###.", ".#.#.", ".###.", "....."});
    EXPECT_EQ(nearestFreeCell(ring, {2, 2}, {{2, 2}}), (TilePos{4, 2}));
    EXPECT_EQ(nearestFreeCell(gridOf({"##", "#."}), {0, 0}, {{1, 1}}), std::nullopt) << "all taken";
    EXPECT_EQ(nearestFreeCell(WalkGrid{}, {0, 0}, {}), std::nullopt);
}

}  // namespace
}  // namespace bw
