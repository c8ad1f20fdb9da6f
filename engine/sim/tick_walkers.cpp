// One step of every walker on the current map, with what a step sets off.
#include "engine/sim/tick_walkers.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/state/line_of_sight.hpp"

namespace bw {
namespace {

enum class StepResult { Waited, Blocked, Stepped };

StepResult stepOnce(GameState& state, const ContentDB& db, const MapDoc& map, Entity& walker, EventList& events) {
    if (walker.stepCooldown > 0) {
        --walker.stepCooldown;
        return StepResult::Waited;
    }
    const TilePos next = walker.path.front();
    if (state.walkCost(db, map, next, walker.id) == 0) {
        events.push_back(Blocked{walker.id, walker.pos, next});
        walker.path.clear();
        walker.interactTarget.clear();
        return StepResult::Blocked;
    }
    const TilePos from = walker.pos;
    walker.facing = facingToward(from, next);
    walker.pos = next;
    walker.path.erase(walker.path.begin());
    walker.stepCooldown = std::max(db.config.ticksPerStep, 1) - 1;
    events.push_back(Moved{walker.id, from, next});
    if (walker.path.empty()) events.push_back(Arrived{walker.id, next});
    return StepResult::Stepped;
}

}  // namespace

bool stepWalkers(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events) {
    // What a step sets off may add or remove entities, which moves the rest in the list.
    std::vector<std::uint32_t> ids;
    ids.reserve(state.entities.size());
    for (const Entity& entity : state.entities) ids.push_back(entity.id);

    for (const std::uint32_t id : ids) {
        Entity* walker = state.findEntity(id);
        if (walker == nullptr || walker->path.empty() || isDead(*walker)) continue;
        if (stepOnce(state, db, map, *walker, events) != StepResult::Stepped) continue;
        // The exit under a player's character and the watched zone it stepped into are checked
        // here once their rules are in this tree; leaving the map returns true, a catch skips the
        // arrival below.
    }
    return false;
}

}  // namespace bw
