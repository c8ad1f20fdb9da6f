// Equipping and taking off: the slot is the item's own; place-bound clothes swap the ordinary ones
// out and back.
#include "engine/sim/items/equipment_commands.hpp"

#include <algorithm>
#include <utility>

#include "engine/state/equipment_slots.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// A null definition, as for an id the content doesn't know, counts as ordinary clothing, so
// callers can pass a findItem result straight in.
bool placeBound(const ItemDef* def) { return def && !def->onlyOn.empty(); }

// Entries that could never go back into a slot, or would fight the new clothes for this one, go.
void forgetChangedOutOf(const ContentDB& db, Kit& kit, EquipSlot slot) {
    std::erase_if(kit.changedOutOf, [&](const std::string& id) {
        const ItemDef* def = db.findItem(id);
        return !def || !def->equip || *def->equip == slot;
    });
}

}  // namespace

CommandVerdict validateEquip(const CommandContext& context, const Equip& command) {
    const Entity* character = context.character();
    if (!character || !character->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (countItem(character->inventory->items, command.item) <= 0) return CommandVerdict::refuse(refusal::kNotCarrying);
    const ItemDef* def = context.db.findItem(command.item);
    if (!def || !def->equip) return CommandVerdict::refuse("can't be equipped");
    // Being on the world map refuses place-bound clothes even while state.map still equals the map
    // they belong to.
    if (placeBound(def) && (context.state.onWorldMap || context.state.map != def->onlyOn))
        return CommandVerdict::refuse("not out here");
    return CommandVerdict::accept();
}

EventList applyEquip(const ApplyContext& context, const Equip& command) {
    // The unchecked dereferences here lean on validateEquip: the character, its inventory, the
    // item's definition and its slot must all exist.
    Entity& character = *context.character();
    Kit& kit = *character.inventory;
    const ItemDef& def = *context.db.findItem(command.item);
    const EquipSlot slot = *def.equip;
    std::string& held = slotItem(kit, slot);
    if (placeBound(&def)) {
        // This has to run before the push below: what the slot held normally belongs to that same
        // slot, so forgetting afterwards would erase the entry just remembered.
        forgetChangedOutOf(context.db, kit, slot);
        if (!held.empty() && held != command.item && !placeBound(context.db.findItem(held)))
            kit.changedOutOf.push_back(held);
    }
    // Only the slot's id changes; the item stays in kit.items. The old id must have been
    // remembered by now, since this overwrites it.
    held = command.item;
    return {EquipmentChanged{character.id, command.item, slot}};
}

CommandVerdict validateUnequip(const CommandContext& context, const Unequip& command) {
    const Entity* character = context.character();
    if (!character || !character->inventory || slotItem(*character->inventory, equipSlotFromIndex(command.slot)).empty())
        return CommandVerdict::refuse("nothing equipped");
    return CommandVerdict::accept();
}

EventList applyUnequip(const ApplyContext& context, const Unequip& command) {
    Entity& character = *context.character();
    Kit& kit = *character.inventory;
    const EquipSlot slot = equipSlotFromIndex(command.slot);
    std::string& held = slotItem(kit, slot);
    // The slot is emptied here, yet the place-bound test below still needs the id that was in it.
    const std::string takenOff = std::exchange(held, std::string());
    if (placeBound(context.db.findItem(takenOff))) reequipChangedOutOf(context.db, kit);
    // held refers to the slot itself, so the event reports what is there now: empty, or whatever
    // reequipChangedOutOf put back into it.
    return {EquipmentChanged{character.id, held, slot}};
}

}  // namespace bw
