// Ammunition spent and thrown weapons used up by an attack.
#include "engine/state/attack_supplies.hpp"

#include <algorithm>

#include "engine/state/item_stacks.hpp"

namespace bw {

void spendAmmo(GameState& state, std::uint32_t attacker, const AttackProfile& profile) {
    Entity* entity = state.findEntity(attacker);
    if (entity == nullptr || profile.ammo.empty() || !entity->inventory || !isPlayerEntity(*entity)) return;
    removeItems(entity->inventory->items, profile.ammo, 1);
}

// Unlike ammunition, a thrown weapon comes off the first stack: the one in hand is thrown first.
void GameState::useUpThrown(std::uint32_t attacker, const AttackProfile& profile) {
    Entity* entity = findEntity(attacker);
    if (!profile.thrown || entity == nullptr || !entity->inventory || entity->inventory->weapon.empty()) return;
    Kit& kit = *entity->inventory;
    takeOneFromFirstStack(kit.items, kit.weapon);
    if (countItem(kit.items, kit.weapon) <= 0) kit.weapon.clear();
}

}  // namespace bw
