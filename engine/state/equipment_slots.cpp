// Equipment slots by number.
#include "engine/state/equipment_slots.hpp"

namespace bw {
namespace {

// One body for the read-only and the writable form.
template <class K>
auto& slotIn(K& kit, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return kit.weapon;
        case EquipSlot::Armor: return kit.armor;
        case EquipSlot::Head: return kit.head;
        case EquipSlot::Trinket: break;
    }
    return kit.trinket;
}

}  // namespace

EquipSlot equipSlotFromIndex(std::uint8_t index) {
    return index >= static_cast<std::uint8_t>(EquipSlot::Trinket) ? EquipSlot::Trinket : static_cast<EquipSlot>(index);
}

std::string& slotItem(Kit& kit, EquipSlot slot) { return slotIn(kit, slot); }
const std::string& slotItem(const Kit& kit, EquipSlot slot) { return slotIn(kit, slot); }

}  // namespace bw
