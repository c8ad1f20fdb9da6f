// The skill bonuses of worn things (`GameState::updateWornBonuses`), rebuilt after every command so
// that a sheet's `worn` list always matches what its character has on.
#include <array>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/state/equipment_slots.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

void GameState::updateWornBonuses(const ContentDB& db) {
    // A weapon is held, not worn: it gives no bonus.
    static constexpr std::array kWornSlots = {EquipSlot::Armor, EquipSlot::Head, EquipSlot::Trinket};
    for (Entity& entity : entities) {
        if (!entity.sheet) continue;
        std::vector<IdValue> worn;
        if (entity.inventory) {
            for (EquipSlot slot : kWornSlots) {
                // Most slots of most entities are empty: no lookup for them, since this runs for
                // every entity after every command.
                const std::string& id = slotItem(*entity.inventory, slot);
                if (id.empty()) continue;
                const ItemDef* item = db.findItem(id);
                if (item != nullptr && item->armor) mergeIdValues(worn, item->armor->skills);
            }
        }
        if (worn != entity.sheet->worn) entity.sheet->worn = std::move(worn);
    }
}

}  // namespace bw
