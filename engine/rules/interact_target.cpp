/*
 * Turns a target id into the object, entity or ground item it names, and tells whether an actor is
 * close enough to use it. The lookup tries the three kinds in a fixed order and stops at the first
 * match, filling in the position and corpse flag that the reach test then reads. That position is
 * a snapshot, so a target that may have moved has to be looked up again before its reach is
 * tested.
 */
#include "engine/rules/interact_target.hpp"

#include "engine/content/find_by_id.hpp"
#include "engine/content/types/object_template.hpp"
#include "engine/rules/ground_item_visibility.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

bool isUsableObject(const ObjectTemplate& object) {
    return object.door || object.container || object.sign || object.rest || object.seat || object.task;
}

bool withinInteractReach(TilePos actor, const InteractTarget& target, std::int32_t range) {
    // A corpse or ground item leaves this false, so distance 0 passes the range test below.
    const bool fillsCell = target.placement != nullptr || (target.entity && !target.dead);
    if (fillsCell && actor == target.pos) return false;
    return chebyshevDistance(actor, target.pos) <= range;
}

std::optional<InteractTarget> findInteractTarget(const GameState& state, const ContentDB& db, const MapDoc& map,
                                                 std::string_view target, std::optional<std::uint8_t> player) {
    if (target.empty()) return std::nullopt;
    if (const ObjectPlacement* placement = findById(map.objects, target)) {
        const ObjectTemplate* object = db.findObject(placement->template_);
        // Returning here, rather than going on, is what lets an unusable object hide an entity or
        // item with the same id.
        if (!object || !isUsableObject(*object)) return std::nullopt;
        InteractTarget found;
        found.placement = placement;
        found.object = object;
        found.pos = placement->pos;
        return found;
    }
    for (const Entity& entity : state.entities) {
        if (entity.instance != target) continue;
        InteractTarget found;
        found.entity = entity.id;
        found.pos = entity.pos;
        found.dead = isDead(entity);
        return found;
    }
    for (const GroundItem& item : state.ground) {
        // Items the player can't see are skipped rather than ending the search, so a later visible
        // item with the same id can still be found.
        if (item.map != map.id || item.id != target || !isGroundItemVisible(state, db, item, player)) continue;
        InteractTarget found;
        found.groundItem = item;
        found.pos = item.pos;
        return found;
    }
    return std::nullopt;
}

}  // namespace bw
