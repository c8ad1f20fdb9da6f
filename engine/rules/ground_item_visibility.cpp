// Visibility of loose items: the co-op owner first, then the placement's condition.
#include "engine/rules/ground_item_visibility.hpp"

#include "engine/content/find_by_id.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

bool isGroundItemVisible(const GameState& state, const ContentDB& db, const GroundItem& item,
                         std::optional<std::uint8_t> player) {
    // An empty `player` differs from any set owner, so a caller without a player never sees a
    // reserved item.
    if (item.forPlayer && player != item.forPlayer) return false;
    return isPlacedItemVisible(state, db, item);
}

bool isPlacedItemVisible(const GameState& state, const ContentDB& db, const GroundItem& item) {
    // Looks in the content map on purpose: the live view drops items whose condition fails, so a
    // search there would find no placement and report the hidden item as visible.
    const MapDoc* map = db.findMap(item.map);
    const ItemPlacement* placement = map ? findById(map->items, item.id) : nullptr;
    if (!placement || !placement->visibleWhen) return true;
    return evaluateCondition(*placement->visibleWhen, conditionContext(state, db));
}

}  // namespace bw
