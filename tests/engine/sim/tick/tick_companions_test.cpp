// Companions following their leaders: who is left where it stands, the ring of cells tried and the
// way chosen, a companion in somebody's way, the second ring, a way round a wall, the same choice
// as a search of every ring cell on random ground, and a companion that can't get through finding
// its way as soon as something opens, or as soon as its leader comes near its side of a wall.
#include "engine/sim/tick/tick_companions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/state/line_of_sight.hpp"
#include "engine/state/path_search.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

using Cells = std::vector<TilePos>;

// "park", 10 x 10 of dirt (walls may be laid first); player 0's character (entity 1) at (5,5).
class Companions : public ::testing::Test {
protected:
    Companions() : db(worldSource()) {
        db.maps["park"] = openMap("park", 10, 10);
        state.map = "park";
        addPlayer(state, 0, standingCharacter(1, {5, 5}));
    }

    Entity& companion(std::uint32_t id, TilePos pos, PartyStatus status = PartyStatus::Active) {
        Entity entity = standingCharacter(id, pos);
        entity.companion = true;
        addEntity(state, entity);
        state.party.push_back(PartyMember{"hound", "", "", id, 0, 0, status, false});
        return *state.findEntity(id);
    }

    void walls(std::vector<std::string> rows) { db.maps["park"].layers.walls = std::move(rows); }

    Cells follow(std::uint32_t id) {
        followLeaders(state, db, currentMapDoc(state, db));
        EXPECT_EQ(state.findEntity(id)->stepCooldown, 0);
        return state.findEntity(id)->path;
    }

    // Somebody standing but `self` on the cell or heading for it.
    bool taken(TilePos cell, std::uint32_t self) const {
        return std::any_of(state.entities.begin(), state.entities.end(), [&](const Entity& other) {
            return other.id != self && isStanding(other) &&
                   (other.pos == cell || (!other.path.empty() && other.path.back() == cell));
        });
    }

    // The choice made the plain way, to hold the stage to: every free cell of the first ring (then
    // of the second) in reading order, one search each; the shortest way wins, the first of equal
    // length.
    Cells searchEveryRingCell(std::uint32_t id) const {
        const Entity& self = *state.findEntity(id);
        const TilePos leader = state.findEntity(1)->pos;
        if (chebyshevDistance(self.pos, leader) < 3 && !taken(self.pos, id)) return {};
        const MapDoc& map = *db.findMap(state.map);
        const WalkGrid grid = walkGridFor(state, db, map, id, std::nullopt);
        for (std::int32_t radius = 1; radius <= 2; ++radius) {
            std::optional<Cells> best;
            for (std::int32_t dy = -radius; dy <= radius; ++dy) {
                for (std::int32_t dx = -radius; dx <= radius; ++dx) {
                    const TilePos cell{leader.x + dx, leader.y + dy};
                    if (std::max(std::abs(dx), std::abs(dy)) != radius || cell == self.pos || taken(cell, id) ||
                        state.walkCost(db, map, cell, id) == 0)
                        continue;
                    std::optional<Cells> way = findPathNear(grid, self.pos, cell, 1);
                    if (!way) continue;
                    way->push_back(cell);
                    if (!best || way->size() < best->size()) best = way;
                }
            }
            if (best) {
                if (best->front() == self.pos) best->erase(best->begin());
                return *best;
            }
        }
        return {};
    }

    ContentDB db;
    GameState state;
};

TEST_F(Companions, ACompanionWithinTwoCellsStaysAndOneFartherGoesToTheNearestFreeCellBesideItsLeader) {
    companion(3, {7, 5});
    EXPECT_EQ(follow(3), Cells{}) << "two cells away";

    state.findEntity(3)->pos = {8, 5};
    // Of the ring's cells, (6,4) is the first in reading order two steps away; the way to beside it
    // goes through (7,4), the first of the equally cheap cells next to it.
    EXPECT_EQ(follow(3), (Cells{{7, 4}, {6, 4}}));
}

TEST_F(Companions, OnlyStandingActiveCompanionsWithNoPathAndALeaderFollow) {
    companion(3, {9, 9}, PartyStatus::Left);
    companion(4, {9, 0}).combat->dead = true;
    companion(6, {0, 9}).path = {{0, 8}};
    companion(7, {0, 0}).combat.reset();
    Entity& orphan = companion(8, {9, 5});
    state.party.back().leader = 1;  // no player 1
    (void)orphan;

    followLeaders(state, db, currentMapDoc(state, db));
    EXPECT_EQ(state.findEntity(3)->path, Cells{}) << "left the party";
    EXPECT_EQ(state.findEntity(4)->path, Cells{}) << "dead";
    EXPECT_EQ(state.findEntity(6)->path, (Cells{{0, 8}})) << "already walking";
    EXPECT_EQ(state.findEntity(7)->path, Cells{}) << "not standing without a fighting record";
    EXPECT_EQ(state.findEntity(8)->path, Cells{}) << "its leader's slot is missing";
}

TEST_F(Companions, ACompanionOnTheCellWherePlayersPathEndsMovesAsideThoughNextToItsLeader) {
    companion(3, {6, 5});
    state.findEntity(1)->path = {{6, 5}};
    // (4,4) would take two cells; (5,4) is one step from where it stands, the first such cell.
    EXPECT_EQ(follow(3), (Cells{{5, 4}}));
}

TEST_F(Companions, ACellTakenOrAimedAtByAnotherIsNotAGoal) {
    companion(3, {8, 5});
    addEntity(state, standingCharacter(9, {6, 4}, "guard"));
    companion(4, {0, 0}).path = {{7, 5}, {6, 5}};
    // (6,4) is taken and (6,5) aimed at: (6,6) is the nearest left, through (7,5), the first in
    // reading order of the cells beside it one step away.
    EXPECT_EQ(follow(3), (Cells{{7, 5}, {6, 6}}));
}

TEST_F(Companions, WithEveryCellAroundTheLeaderWalledTheSecondRingIsTried) {
    walls({"..........", "..........", "..........", "..........", "....###...", "....#.#...", "....###...",
           "..........", "..........", ".........."});
    companion(3, {8, 5});
    // (7,4) is the first cell of the second ring in reading order one step away.
    EXPECT_EQ(follow(3), (Cells{{7, 4}}));
}

TEST_F(Companions, ACompanionBehindAWallGoesRoundThroughTheGapToTheNearestCellBesideItsLeader) {
    walls({"..........", "..........", "..........", "..........", "..........", "......##..", "##.#######",
           "..........", "..........", ".........."});
    state.findEntity(1)->pos = {4, 4};
    companion(3, {5, 8});
    const Cells expected = searchEveryRingCell(3);
    EXPECT_EQ(follow(3), expected);
    EXPECT_EQ(expected, (Cells{{4, 7}, {3, 7}, {2, 7}, {2, 6}, {3, 5}}));
}

TEST_F(Companions, TheWayChosenIsTheOneASearchOfEveryRingCellInReadingOrderKeeps) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<std::int32_t> coord(0, 9);
    const auto somewhere = [&] { return TilePos{coord(random), coord(random)}; };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> rows(10, std::string(10, 'd'));
        for (std::string& row : rows)
            for (char& c : row) c = "ddddmmgf##"[pick(random)];
        // A map of its own each round, so that nothing kept of one map is taken for the next.
        const std::string id = "park" + std::to_string(round);
        db.maps[id] = gridMap(id, rows);
        state = GameState{};
        state.map = id;
        addPlayer(state, 0, standingCharacter(1, somewhere()));
        companion(3, somewhere());
        addEntity(state, standingCharacter(9, somewhere(), "guard"));
        const TilePos leader = state.findEntity(1)->pos;
        companion(4, somewhere()).path = {{leader.x + coord(random) % 3 - 1, leader.y + coord(random) % 3 - 1}};

        const Cells expected = searchEveryRingCell(3);
        EXPECT_EQ(follow(3), expected);
    }
}

TEST_F(Companions, ACompanionThatCannotGetThroughFindsItsWayOnceAnythingOpens) {
    // The companion is shut in at the top left, behind a door at (2,1).
    walls({"..#.......", "..........", "###.......", "..........", "..........", "..........", "..........",
           "..........", "..........", ".........."});
    db.maps["park"].objects = {placed("hatch", "door", {2, 1})};
    companion(3, {0, 0});
    EXPECT_EQ(follow(3), Cells{});
    EXPECT_EQ(follow(3), Cells{}) << "asked again with nothing changed";

    state.setObjectOpen("park", "hatch", true);
    EXPECT_FALSE(follow(3).empty()) << "the door opened";

    // Shut again, and a guard in the only gap instead: the way is found once the guard steps off.
    state.findEntity(3)->path.clear();
    state.setObjectOpen("park", "hatch", false);
    EXPECT_EQ(follow(3), Cells{});
    state.setObjectOpen("park", "hatch", true);
    addEntity(state, standingCharacter(9, {2, 1}, "guard"));
    EXPECT_EQ(follow(3), Cells{});
    state.findEntity(9)->pos = {9, 9};
    EXPECT_FALSE(follow(3).empty()) << "the guard stepped aside";
}

// Walled off by a wall with a shut door, the companion has nowhere to go while its leader walks
// the far side, until the leader comes within reach of a cell on the companion's side of the wall,
// or the door opens: at every step the same choice as a search of every ring cell.
TEST_F(Companions, AWalledOffCompanionFollowsExactlyWhenAWayCouldBeFound) {
    walls({"..........", "..........", "..........", "..........", "#####.####", "..........", "..........",
           "..........", "..........", ".........."});
    db.maps["park"].objects = {placed("hatch", "door", {5, 4})};
    companion(3, {1, 1});
    const Cells walk = {{9, 9}, {7, 9}, {5, 9}, {3, 9}, {1, 8}, {0, 7}, {0, 6}, {1, 5}, {3, 6}, {6, 8}, {9, 9}};
    for (int door = 0; door < 2; ++door) {
        for (const TilePos& cell : walk) {
            SCOPED_TRACE("leader at " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                         (door == 1 ? ", door open" : ""));
            state.findEntity(1)->pos = cell;
            state.findEntity(3)->path.clear();
            const Cells expected = searchEveryRingCell(3);
            EXPECT_EQ(follow(3), expected);
            if (cell == TilePos{1, 5} || door == 1) {
                EXPECT_FALSE(expected.empty()) << "a way there is";
            }
        }
        state.setObjectOpen("park", "hatch", true);
    }
}

}  // namespace
}  // namespace bw::test
