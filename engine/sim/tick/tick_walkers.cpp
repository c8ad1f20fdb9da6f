// One step of every walker on the current map, with what a step sets off.
#include "engine/sim/tick/tick_walkers.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules/interact_target.hpp"
#include "engine/sim/interaction/interaction.hpp"
#include "engine/sim/tick/tick_exit_check.hpp"
#include "engine/sim/tick/tick_watch_check.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {
namespace {

// Only `Stepped` lets `stepWalkers` go on to the exit check, the watch check and the arrival.
enum class StepResult { Waited, Blocked, Stepped };

// The path must not be empty, which `stepWalkers` tests before calling.
StepResult stepOnce(GameState& state, const ContentDB& db, const MapDoc& map, Entity& walker, EventList& events) {
    if (walker.stepCooldown > 0) {
        --walker.stepCooldown;
        return StepResult::Waited;
    }
    // A copy, because the erase below would leave a reference into the path pointing at the wrong
    // cell or at none.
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
    // This tick is part of the step's cost, hence the minus 1: with `ticksPerStep` 3 the cooldown
    // is set to 2, two ticks count it down to 0, and the third takes the next step. A setting of 0
    // or less acts as 1.
    walker.stepCooldown = std::max(db.config.ticksPerStep, 1) - 1;
    events.push_back(Moved{walker.id, from, next});
    if (walker.path.empty()) events.push_back(Arrived{walker.id, next});
    return StepResult::Stepped;
}

// The use planned at the end of a walk, if the thing is still there and within reach.
void arrive(GameState& state, const ContentDB& db, const MapDoc& map, Entity& walker, EventList& events) {
    // Taken out before anything is used, so the same target can't run twice and whatever the
    // interaction sets on the walker is not wiped afterwards. The clear is needed because a
    // moved-from string has no guaranteed content.
    const std::string target = std::move(walker.interactTarget);
    walker.interactTarget.clear();
    const std::uint32_t id = walker.id;
    const PlayerSlot* slot = state.playerOf(id);
    const std::optional<std::uint8_t> player =
        slot ? std::optional<std::uint8_t>(slot->id) : std::nullopt;
    const std::optional<InteractTarget> found = findInteractTarget(state, db, map, target, player);
    // Chebyshev distance counts a diagonal as 1: from (3,4) to (4,5) is within a range of 1.
    if (!found || chebyshevDistance(found->pos, walker.pos) > db.config.interactRange) {
        events.push_back(Refused{id, target, "out of reach"});
        return;
    }
    interactOnArrival(state, db, map, id, *found, target, events);
}

}  // namespace

bool stepWalkers(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events) {
    // What a step sets off may add or remove entities, which moves the rest in the list.
    std::vector<std::uint32_t> ids;
    ids.reserve(state.entities.size());
    for (const Entity& entity : state.entities) ids.push_back(entity.id);

    for (const std::uint32_t id : ids) {
        Entity* walker = state.findEntity(id);
        // Tested at the walker's turn and not when the ids are gathered, since an earlier walker's
        // step may have removed or killed this one, or cleared its path.
        if (walker == nullptr || walker->path.empty() || isDead(*walker)) continue;
        if (stepOnce(state, db, map, *walker, events) != StepResult::Stepped) continue;
        if (!map.exits.empty() && runExitCheck(state, db, map, id, events)) return true;
        if (!state.battle && runWatchCheck(state, db, map, id, events)) continue;  // caught and thrown out
        // The checks were handed the whole state to change, so the pointer from before them is not
        // relied on.
        walker = state.findEntity(id);
        if (walker != nullptr && walker->path.empty() && !walker->interactTarget.empty())
            arrive(state, db, map, *walker, events);
    }
    return false;
}

}  // namespace bw
