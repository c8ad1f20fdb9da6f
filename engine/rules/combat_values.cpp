// Maximum HP and AP, chem effects and new combat records. Content can hold any int32 in the sheet
// and in hand-made configuration, so every sum and product is 64-bit and clamped before it is kept.
#include "engine/rules/combat_values.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/perk_effects.hpp"

namespace bw {

const ChemDef* chemOf(const ContentDB& db, std::string_view item) {
    const ItemDef* def = db.findItem(item);
    // Points at the chem inside the item's own record, so nothing is copied and the caller must
    // not outlive that record with it.
    return def != nullptr && def->chem ? &*def->chem : nullptr;
}

std::int32_t attributeModifier(const ContentDB& db, const CharacterSheet& sheet, std::string_view attribute) {
    if (attribute.empty()) return 0;
    // Negative below the pivot: with a pivot of 5, a value of 7 gives 2 and a value of 3 gives -2.
    return clampedInt32(std::int64_t{attributeValue(db, sheet, attribute)} - db.config.progression.attributePivot);
}

std::int32_t maxHp(const ContentDB& db, const CharacterSheet& sheet) {
    const CombatRules& combat = db.config.combat;
    // Each product of two 32-bit numbers fits in 64 bits; two of them side by side may not.
    std::int64_t sum = combat.hpBase;
    sum = saturatedSum(sum, std::int64_t{combat.hpPerConstitution} * attributeValue(db, sheet, db.config.constitutionStat));
    // Level 1 adds nothing, and a sheet at level 0 loses one hpPerLevel. The level is widened
    // before the subtraction so the lowest int32 can't overflow.
    sum = saturatedSum(sum, std::int64_t{combat.hpPerLevel} * (std::int64_t{sheet.level} - 1));
    sum = saturatedSum(sum, perkTotals(db, sheet, "").maxHp);
    // The percentage comes last and so scales the perks' share too. A bonus of 50 makes it 150 per
    // cent, turning 40 HP into 60.
    if (sheet.bonusHpPercent != 0) return clampedPercent(sum, std::int64_t{sheet.bonusHpPercent} + 100);
    return clampedInt32(sum);
}

std::int32_t maxAp(const ContentDB& db, const CharacterSheet& sheet) {
    const CombatRules& combat = db.config.combat;
    // The halving drops the remainder: reflexes of 7 add 3, the same as 6.
    const std::int64_t base = std::int64_t{combat.apBase} + attributeValue(db, sheet, db.config.reflexStat) / 2;
    // Written out instead of std::clamp, whose behaviour is undefined when the lower bound exceeds
    // the upper, as configuration could make it here.
    const std::int64_t held = base < combat.apMin ? combat.apMin : std::min<std::int64_t>(base, combat.apMax);
    // Perks and chems are added after the base is held, so they can lift the total past apMax: 10
    // held plus 2 from a perk gives 12.
    std::int64_t ap = std::int64_t{perkTotals(db, sheet, "").maxAp} + chemEffects(db, sheet).ap + held;
    if (sheet.parched > 0) ap -= db.config.upkeep.parchedAp;
    return std::max(1, clampedInt32(ap));
}

ChemEffects chemEffects(const ContentDB& db, const CharacterSheet& sheet) {
    ChemEffects effects;
    // Doses are counted one by one, so two of the same chem add its AP and reduction twice.
    for (const ChemDose& dose : sheet.chems) {
        if (const ChemDef* chem = chemOf(db, dose.item)) {
            effects.ap = clampedSum(effects.ap, chem->ap);
            effects.reduction = clampedSum(effects.reduction, chem->reduction);
        }
    }
    for (const Habit& habit : sheet.habits) {
        const ChemDef* chem = chemOf(db, habit.item);
        // Any working chem with the same addiction holds withdrawal off, not just the habit's own
        // item. withdrawalAp is added as it stands, so content expresses a loss as a negative
        // number.
        if (chem != nullptr && !isDosedWith(db, sheet, habit.addiction))
            effects.ap = clampedSum(effects.ap, chem->withdrawalAp);
    }
    return effects;
}

bool isDosedWith(const ContentDB& db, const CharacterSheet& sheet, std::string_view addiction) {
    return std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ChemDose& dose) {
        const ChemDef* chem = chemOf(db, dose.item);
        return chem != nullptr && chem->addiction == addiction;
    });
}

CombatState makeCombatState(const ContentDB& db, const Entity& entity, bool hostile) {
    CombatState combat;
    // HP is worked out once and stored, so the sheet should be complete before this call; later
    // changes to it don't alter the stored HP.
    combat.hp = entity.sheet ? maxHp(db, *entity.sheet) : db.config.combat.hpBase;
    combat.hostile = hostile;
    return combat;
}

}  // namespace bw
