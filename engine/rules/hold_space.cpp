// Cargo and the hold space left.
#include "engine/rules/hold_space.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/world_variables.hpp"

namespace bw {

bool isCargo(const ContentDB& db, std::string_view item) {
    const std::string& tag = db.config.ship.cargoTag;
    if (tag.empty()) return false;
    const ItemDef* def = db.findItem(item);
    return def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end();
}

// Counts are added with saturation in 64 bits and narrowed once at the end, so huge stacks can't
// wrap round to a small or negative total.
std::int32_t cargoCarried(const GameState& state, const ContentDB& db) {
    std::int64_t carried = 0;
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (!character || !character->inventory) continue;
        for (const KitItem& stack : character->inventory->items)
            if (isCargo(db, stack.item)) carried = saturatedSum(carried, stack.count);
    }
    return clampedInt32(carried);
}

std::int32_t holdSpaceLeft(const GameState& state, const ContentDB& db) {
    const ShipConfig& ship = db.config.ship;
    // Tested before the variable is read, so a ship set up without a tag or a size is never taken
    // for one with a full hold.
    if (ship.cargoTag.empty() || ship.cargoSpace.empty()) return kUnlimitedHold;
    // Widened before subtracting, since the difference of two int32 values may not fit in one. A
    // hold of 20 with 26 units aboard gives -6, which the next line raises to 0.
    const std::int64_t left = static_cast<std::int64_t>(getVar(&state, db, ship.cargoSpace)) - cargoCarried(state, db);
    return clampedInt32(std::max<std::int64_t>(left, 0));
}

}  // namespace bw
