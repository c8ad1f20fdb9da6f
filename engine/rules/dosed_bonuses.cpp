// Rebuilding a sheet's chem bonuses.
#include "engine/rules/dosed_bonuses.hpp"

#include <vector>

#include "engine/rules/combat_values.hpp"

namespace bw {
namespace {

const ChemDef* chemPart(const ContentDB& db, std::string_view item) {
    const ItemDef* def = db.findItem(item);
    return def != nullptr && def->chem ? &*def->chem : nullptr;
}

}  // namespace

void rebuildDosed(const ContentDB& db, CharacterSheet& sheet) {
    std::vector<IdValue> dosed;
    for (const ChemDose& dose : sheet.chems)
        if (const ChemDef* chem = chemPart(db, dose.item)) mergeIdValues(dosed, chem->bonuses);
    for (const Habit& habit : sheet.habits) {
        const ChemDef* chem = chemPart(db, habit.item);
        if (chem != nullptr && !isDosedWith(db, sheet, habit.addiction)) mergeIdValues(dosed, chem->withdrawal);
    }
    if (dosed != sheet.dosed) sheet.dosed = std::move(dosed);
}

}  // namespace bw
