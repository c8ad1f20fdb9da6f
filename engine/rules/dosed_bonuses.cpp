// Rebuilding a sheet's chem bonuses.
#include "engine/rules/dosed_bonuses.hpp"

#include <vector>

#include "engine/rules/combat_values.hpp"

namespace bw {

// Builds the list from nothing each time, so calling it again without a change gives the same
// bonuses instead of adding them twice.
void rebuildDosed(const ContentDB& db, CharacterSheet& sheet) {
    std::vector<IdValue> dosed;
    for (const ChemDose& dose : sheet.chems)
        if (const ChemDef* chem = chemOf(db, dose.item)) mergeIdValues(dosed, chem->bonuses);
    for (const Habit& habit : sheet.habits) {
        const ChemDef* chem = chemOf(db, habit.item);
        // The test goes by the habit's addiction, not by its item.
        if (chem != nullptr && !isDosedWith(db, sheet, habit.addiction)) mergeIdValues(dosed, chem->withdrawal);
    }
    if (dosed != sheet.dosed) sheet.dosed = std::move(dosed);
}

}  // namespace bw
