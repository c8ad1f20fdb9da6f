// The walk grids kept between calls and the ways kept with them never answer for a state or map
// that changed: through NPCs stepping, falling and getting up, doors opening and shutting, other
// walkers and goals, another map and another database, the kept grid is the one made afresh and
// the ways are those searched afresh; and two threads sharing one database, each with its own
// game, each get their own answers. Ways near far targets, led by steps counted on the map's own
// grid, are those searched afresh too, also on another map of the same measures.
#include "engine/sim/start/kept_walk_grids.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sim/tick/follow_search_memory.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// yard (40x24): a brick wall down column 20 with one door in it at (20, 12), an exit at (38, 22);
// the player at (2, 2), a guard at (10, 5). lane (12x3): open dirt.
MapDoc yard() {
    std::vector<std::string> walls(24, std::string(40, '.'));
    for (std::string& row : walls) row[20] = '#';
    walls[12][20] = '.';
    MapDoc map = gridMap("yard", std::vector<std::string>(24, std::string(40, 'd')), walls);
    map.objects = {placed("hatch", "door", {20, 12})};
    MapExit exit;
    exit.id = "out";
    exit.pos = {38, 22};
    exit.worldMap = true;
    map.exits = {exit};
    return map;
}

class KeptWalkGrids : public ::testing::Test {
public:  // the steps below change the fixture's game
    KeptWalkGrids() : db(worldSource()) {
        db.maps.emplace("yard", yard());
        db.maps.emplace("lane", openMap("lane", 12, 3));
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {2, 2}));
        addEntity(state, standingCharacter(5, {10, 5}, "guard"));
    }

    // Every kept answer on the current map against the one made afresh, for both walkers, with no
    // goal and with goals beyond the door, on the exit and on the guard's cell; each asked twice.
    void expectFreshAnswers(const std::string& after) {
        SCOPED_TRACE(after);
        const MapView view = currentMapDoc(state, db);
        ASSERT_NE(view.map(), nullptr);
        const MapDoc& map = *view.map();
        const std::vector<std::optional<TilePos>> goals = {std::nullopt, TilePos{30, 20}, TilePos{38, 22},
                                                           state.findEntity(5)->pos};
        for (const std::uint32_t id : {1u, 5u}) {
            const Entity& walker = *state.findEntity(id);
            for (const std::optional<TilePos>& goal : goals) {
                const WalkGrid fresh = walkGridFor(state, db, map, id, goal);
                EXPECT_EQ(keptWalkGridFor(state, db, map, id, goal).grid, fresh) << "walker " << id;
                if (!goal) continue;
                for (int again = 0; again < 2; ++again) {
                    EXPECT_EQ(keptWayTo(state, db, map, walker, *goal), findPath(fresh, walker.pos, *goal))
                        << "walker " << id << " to " << goal->x << ", " << goal->y;
                    EXPECT_EQ(keptWayNear(state, db, map, walker, *goal, 1),
                              findPathNear(state, db, map, walker, *goal, 1))
                        << "walker " << id << " near " << goal->x << ", " << goal->y;
                }
            }
        }
    }

    Entity& guard() { return *state.findEntity(5); }

    ContentDB db;
    GameState state;
};

TEST_F(KeptWalkGrids, NeverAnswerForAStateOrMapThatChanged) {
    struct Step {
        const char* name;
        std::function<void(KeptWalkGrids&)> change;
    };
    const std::vector<Step> steps = {
        {"the door shut", [](KeptWalkGrids&) {}},
        {"the door opened", [](KeptWalkGrids& t) { t.state.setObjectOpen("yard", "hatch", true); }},
        {"the guard stepped into the doorway", [](KeptWalkGrids& t) { t.guard().pos = {20, 12}; }},
        {"the guard fell there", [](KeptWalkGrids& t) { t.guard().combat->dead = true; }},
        {"the guard got up again", [](KeptWalkGrids& t) { t.guard().combat->dead = false; }},
        {"the guard stepped aside", [](KeptWalkGrids& t) { t.guard().pos = {21, 11}; }},
        {"the player walked through", [](KeptWalkGrids& t) { t.state.findEntity(1)->pos = {25, 12}; }},
        {"the door shut behind", [](KeptWalkGrids& t) { t.state.setObjectOpen("yard", "hatch", false); }},
        {"a second guard on the way", [](KeptWalkGrids& t) { addEntity(t.state, standingCharacter(6, {30, 19}, "guard2")); }},
        {"the second guard gone",
         [](KeptWalkGrids& t) { t.state.entities.erase(t.state.entities.begin() + 2); }},
    };
    for (const Step& step : steps) {
        step.change(*this);
        expectFreshAnswers(step.name);
    }
}

TEST_F(KeptWalkGrids, AnotherMapOrDatabaseIsMadeAfresh) {
    expectFreshAnswers("on the yard");
    state.map = "lane";
    state.findEntity(1)->pos = {0, 1};
    guard().pos = {6, 1};
    const MapView lane = currentMapDoc(state, db);
    ASSERT_NE(lane.map(), nullptr);
    EXPECT_EQ(keptWalkGridFor(state, db, *lane.map(), 1, std::nullopt).grid,
              walkGridFor(state, db, *lane.map(), 1, std::nullopt));
    EXPECT_EQ(keptWayTo(state, db, *lane.map(), *state.findEntity(1), {11, 1}),
              findPath(walkGridFor(state, db, *lane.map(), 1, TilePos{11, 1}), {0, 1}, {11, 1}));
    // A map that is not the current view's, and one of another database with the same id.
    const MapDoc loose = yard();
    EXPECT_EQ(keptWalkGridFor(state, db, loose, 1, std::nullopt).grid, walkGridFor(state, db, loose, 1, std::nullopt));
    ContentDB other(worldSource());
    MapDoc walled = openMap("lane", 12, 3);
    walled.layers.walls = {"......#.....", "......#.....", "......#....."};
    other.maps.emplace("lane", walled);
    const MapView otherLane = currentMapDoc(state, other);
    ASSERT_NE(otherLane.map(), nullptr);
    EXPECT_EQ(keptWayTo(state, other, *otherLane.map(), *state.findEntity(1), {11, 1}), std::nullopt);
    EXPECT_NE(keptWayTo(state, db, *lane.map(), *state.findEntity(1), {11, 1}), std::nullopt);
}

// The ways near far targets are led by steps counted on the map's own grid. A map of the same
// measures without the yard's wall must never be led by the yard's: they would put a target just
// past where the wall stood a long way round. Asked of that map from another database, of a map
// that is not the current view's, and of a companions' grid made over the open map before the
// yard's steps were counted.
TEST_F(KeptWalkGrids, AnotherMapsWaysNearAreNotLedByTheLastMapsSteps) {
    const MapView view = currentMapDoc(state, db);
    ASSERT_NE(view.map(), nullptr);
    Entity& walker = *state.findEntity(1);
    const auto countTheYards = [&] {
        walker.pos = {2, 2};
        for (const TilePos target : {TilePos{30, 20}, TilePos{35, 3}, TilePos{25, 22}, TilePos{38, 10}, TilePos{30, 5}})
            EXPECT_EQ(keptWayNear(state, db, *view.map(), walker, target, 1),
                      findPathNear(state, db, *view.map(), walker, target, 1));
    };
    const MapDoc openYard = gridMap("yard", std::vector<std::string>(24, std::string(40, 'd')),
                                    std::vector<std::string>(24, std::string(40, '.')));
    const std::vector<TilePos> starts = {{19, 0}, {19, 3}, {18, 20}, {2, 2}};
    const std::vector<TilePos> targets = {{23, 0}, {24, 3}, {30, 20}, {22, 18}};
    const auto expectFresh = [&](const ContentDB& content, const MapDoc& map, const std::string& which) {
        for (const TilePos from : starts) {
            walker.pos = from;
            for (const TilePos target : targets)
                EXPECT_EQ(keptWayNear(state, content, map, walker, target, 1),
                          findPathNear(state, content, map, walker, target, 1))
                    << which << " from " << from.x << ", " << from.y << " near " << target.x << ", " << target.y;
        }
    };

    countTheYards();
    expectFresh(db, openYard, "a map that is not the current view's");
    countTheYards();
    ContentDB other(worldSource());
    other.maps.emplace("yard", openYard);
    const MapView open = currentMapDoc(state, other);
    ASSERT_NE(open.map(), nullptr);
    expectFresh(other, *open.map(), "the open yard of another database");

    const CompanionGrid held = companionGrid(state, other, open);
    countTheYards();
    for (const TilePos from : starts)
        for (const TilePos target : targets)
            EXPECT_EQ(keptFindPathNear(held, from, target, 1), findPathNear(held.grid, from, target, 1, held.leastCost))
                << "the companions' grid from " << from.x << ", " << from.y << " near " << target.x << ", " << target.y;
}

TEST_F(KeptWalkGrids, ThreadsSharingADatabaseKeepTheirOwn) {
    // Each thread's guard stands in the doorway or out of it, turn and turn about, out of step
    // with the other's; each must see its own.
    const auto play = [this](bool startInDoorway, std::vector<std::string>& faults) {
        GameState own = state;
        own.setObjectOpen("yard", "hatch", true);
        const MapView view = currentMapDoc(own, db);
        for (int turn = 0; turn < 40; ++turn) {
            own.findEntity(5)->pos = (turn % 2 == 0) == startInDoorway ? TilePos{20, 12} : TilePos{10, 5};
            const Entity& walker = *own.findEntity(1);
            const std::optional<Path> kept = keptWayTo(own, db, *view.map(), walker, {30, 20});
            if (kept != findPath(walkGridFor(own, db, *view.map(), 1, TilePos{30, 20}), walker.pos, {30, 20}))
                faults.push_back("turn " + std::to_string(turn));
        }
    };
    std::vector<std::string> first, second;
    std::thread one(play, true, std::ref(first));
    std::thread two(play, false, std::ref(second));
    one.join();
    two.join();
    EXPECT_EQ(first, std::vector<std::string>{});
    EXPECT_EQ(second, std::vector<std::string>{});
}

}  // namespace
}  // namespace bw::test
