// The four equipment slots of an inventory by number: the slot a number names and the item a slot
// holds, so rules that speak of "slot 2" never spell out the four members again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/shared/kit.hpp"
#include "engine/content/types/item_def.hpp"

namespace bw {

// 0 weapon, 1 armour, 2 head; 3 and every number above it the trinket.
EquipSlot equipSlotFromIndex(std::uint8_t index);

// The item id the slot holds (empty: nothing). A value outside the enumeration counts as the trinket.
std::string& slotItem(Kit& kit, EquipSlot slot);
const std::string& slotItem(const Kit& kit, EquipSlot slot);

}  // namespace bw
