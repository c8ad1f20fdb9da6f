// Companions catching up with their leaders.
#include "engine/sim/tick/tick_companions.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sim/tick/follow_search_memory.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/path_search.hpp"

namespace bw {
namespace {

// Somebody else who stands on the cell or is walking to it.
bool takenByAnother(const GameState& state, TilePos cell, std::uint32_t self) {
    return std::any_of(state.entities.begin(), state.entities.end(), [&](const Entity& other) {
        if (other.id == self || !isStanding(other)) return false;
        return other.pos == cell || (!other.path.empty() && other.path.back() == cell);
    });
}

// The grid a companion searches on: the one all companions share (they have no placement id, and
// the walker's own grid closes only the cells of living NPCs other than itself), kept between
// ticks; or for a party entity that kept a placement id (which no recruit does), its own.
class FollowGrids {
public:
    FollowGrids(const GameState& state, const ContentDB& db, const MapView& view)
        : state_(state), db_(db), view_(view) {}

    // The grid, and what its cheapest walkable cell costs at least.
    std::pair<const WalkGrid&, std::int32_t> gridOf(const Entity& companion) {
        if (!companion.instance.empty()) {
            own_ = walkGridFor(state_, db_, *view_.map(), companion.id, std::nullopt);
            return {own_, kGroundCost};
        }
        // Nobody moves during the stage: the grid is brought up to date once.
        if (!shared_) shared_.emplace(companionGrid(state_, db_, view_));
        return {shared_->grid, shared_->leastCost};
    }

private:
    const GameState& state_;
    const ContentDB& db_;
    const MapView& view_;
    std::optional<CompanionGrid> shared_;
    WalkGrid own_;
};

// A free cell of the ring around the leader, and the fewest cells a way to it (beside it, then
// onto it) can take.
struct RingCell {
    std::int32_t leastCells;
    std::int32_t order;  // reading order in the ring: the earlier wins a tie
    TilePos cell;
};

// The shortest way to a free cell of the ring around the leader, or none: of equal lengths the
// cell first in reading order. The cells are weighed in the order of the fewest cells their ways
// can take, so that a search is made only for a cell that can still win; the winner is the one a
// search of every cell in reading order would keep.
std::optional<Path> wayToRing(const GameState& state, const ContentDB& db, const MapDoc& map, const WalkGrid& grid,
                              std::int32_t leastCost, const Entity& companion, TilePos centre, std::int32_t radius) {
    NearWays ways(grid, companion.pos, centre, radius + 1, leastCost);
    std::vector<RingCell> cells;
    std::int32_t order = 0;
    for (std::int32_t dy = -radius; dy <= radius; ++dy) {
        for (std::int32_t dx = -radius; dx <= radius; ++dx) {
            if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
            const TilePos cell{centre.x + dx, centre.y + dy};
            ++order;
            if (cell == companion.pos || takenByAnother(state, cell, companion.id)) continue;
            if (state.walkCost(db, map, cell, companion.id) == 0) continue;
            // No cell beside it can be reached: no way at all.
            if (const std::optional<std::int32_t> steps = ways.leastSteps(cell, 1))
                cells.push_back({*steps + 1, order, cell});
        }
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const RingCell& a, const RingCell& b) { return a.leastCells < b.leastCells; });

    // Weighed by their lengths; only the winner's cells are taken.
    std::optional<std::size_t> bestCells;
    std::int32_t bestOrder = 0;
    TilePos bestCell;
    for (const RingCell& ring : cells) {
        if (bestCells && ring.leastCells > static_cast<std::int64_t>(*bestCells)) break;
        if (bestCells && ring.leastCells == static_cast<std::int64_t>(*bestCells) && ring.order > bestOrder) continue;
        const std::optional<std::size_t> steps = ways.nearSteps(ring.cell, 1);
        if (!steps) continue;
        const std::size_t length = *steps + 1;
        if (!bestCells || length < *bestCells || (length == *bestCells && ring.order < bestOrder)) {
            bestCells = length;
            bestOrder = ring.order;
            bestCell = ring.cell;
        }
    }
    if (!bestCells) return std::nullopt;
    std::optional<Path> way = ways.near(bestCell, 1);
    if (way) way->push_back(bestCell);
    return way;
}

void follow(GameState& state, const ContentDB& db, const MapView& view, FollowGrids& grids, Entity& companion,
            const Entity& leader) {
    const bool crowded = takenByAnother(state, companion.pos, companion.id);
    if (chebyshevDistance(companion.pos, leader.pos) < 3 && !crowded) return;

    // Walled off from the cells around the leader: no search can find a way, whoever steps where.
    if (!mayReachLeader(state, db, view, companion.pos, leader.pos)) return;
    FailedFollows& failed = thisThreadFailedFollows();
    std::string key = followSearchKey(state, db, view, companion, leader);
    if (failed.holds(key)) return;
    const MapDoc& map = *view.map();
    const auto [grid, leastCost] = grids.gridOf(companion);
    std::optional<Path> way = wayToRing(state, db, map, grid, leastCost, companion, leader.pos, 1);
    if (!way) way = wayToRing(state, db, map, grid, leastCost, companion, leader.pos, 2);
    if (!way) {
        failed.add(std::move(key), view.live);
        return;
    }
    if (way->front() == companion.pos) way->erase(way->begin());
    companion.path = std::move(*way);
    companion.stepCooldown = 0;
}

}  // namespace

void followLeaders(GameState& state, const ContentDB& db, const MapView& view) {
    if (view.map() == nullptr) return;
    FollowGrids grids(state, db, view);
    // Following changes only paths, never the party or the entity list, so the references hold.
    for (const PartyMember& member : state.party) {
        if (member.status != PartyStatus::Active) continue;
        Entity* companion = state.findEntity(member.entity);
        const Entity* leader = state.playerCharacter(member.leader);
        if (companion == nullptr || leader == nullptr) continue;
        if (!isStanding(*companion) || !companion->path.empty()) continue;
        follow(state, db, view, grids, *companion, *leader);
    }
}

}  // namespace bw
