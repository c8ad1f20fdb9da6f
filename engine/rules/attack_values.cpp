// Attack profile, armour, AP cost, ammunition, critical chance, melee bonus, steadiness and stun
// resistance. Sums and products of content values are 64-bit and clamped before they are kept.
#include "engine/rules/attack_values.hpp"

#include <algorithm>
#include <array>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/state/equipment_slots.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {

const AttackProfile& attackProfileOf(const ContentDB& db, const Entity& entity) {
    if (entity.inventory) {
        const ItemDef* item = db.findItem(entity.inventory->weapon);
        // An item that is unknown or has no weapon record falls through to the unarmed profile, so
        // callers get a usable reference in each case.
        if (item != nullptr && item->weapon) return *item->weapon;
    }
    return db.config.combat.unarmed;
}

ArmorDef armourOf(const ContentDB& db, const Entity& entity) {
    ArmorDef total;
    if (entity.inventory) {
        for (EquipSlot slot : std::array{EquipSlot::Armor, EquipSlot::Head, EquipSlot::Trinket}) {
            const ItemDef* item = db.findItem(slotItem(*entity.inventory, slot));
            if (item == nullptr || !item->armor) continue;
            // Clamped at each step, so a large total from one slot can't overflow when the next is
            // added.
            total.defense = clampedSum(total.defense, item->armor->defense);
            total.reduction = clampedSum(total.reduction, item->armor->reduction);
            // Assigned rather than summed, and for the armour slot alone, so a helmet or trinket
            // leaves the worn look as it is.
            if (slot == EquipSlot::Armor) total.worn = item->armor->worn;
        }
    }
    // Stands outside the inventory test: an entity with a sheet but no inventory still gets its
    // chems' reduction.
    if (entity.sheet) total.reduction = clampedSum(total.reduction, chemEffects(db, *entity.sheet).reduction);
    return total;
}

std::int32_t attackApCost(const ContentDB& db, const Entity& entity, bool aimed) {
    const std::int64_t surcharge = aimed ? db.config.combat.aimedApCost : 0;
    const AttackProfile& profile = attackProfileOf(db, entity);
    std::int64_t discount = 0;
    if (entity.sheet) {
        const PerkTotals perks = perkTotals(db, *entity.sheet, profile.skill);
        // Returns before the minimum of 1 is applied, so an unaimed free shot costs 0. Without a
        // combat record there is no attack count to test, and the normal cost applies.
        if (perks.freeFirstShot && entity.combat && entity.combat->attacksThisTurn == 0) return clampedInt32(surcharge);
        discount = perks.apDiscount;
    }
    // The floor holds the profile's share only, and the surcharge comes on top. A cost of 4 with a
    // discount of 6 and a surcharge of 1 gives max(1, -2) + 1 = 2.
    return clampedInt32(surcharge + std::max<std::int64_t>(1, profile.apCost - discount));
}

bool isOutOfAmmo(const ContentDB& db, const Entity& entity) {
    const AttackProfile& profile = attackProfileOf(db, entity);
    // Asked before the inventory is looked at, so a profile that uses no ammunition is never out,
    // even for an entity carrying nothing.
    if (profile.ammo.empty() || isNpcLike(entity)) return false;
    return !entity.inventory || countItem(entity.inventory->items, profile.ammo) <= 0;
}

std::int32_t critChance(const ContentDB& db, const CharacterSheet* sheet, const AttackProfile& profile, bool aimed) {
    const AttributeEffects& effects = db.config.attributeEffects;
    // Widening the first operand makes the whole sum 64-bit, so extreme content values can't
    // overflow before the clamp.
    std::int64_t total = std::int64_t{db.config.combat.critPercent} + profile.crit + (aimed ? 5 : 0);
    if (sheet != nullptr) {
        // Raising the skill to 50 first keeps a low skill from costing anything. Skill 73 adds 23
        // / 10 = 2, skill 59 adds 0, and so does skill 30.
        total += (std::max(skillValue(db, *sheet, profile.skill), 50) - 50) / 10;
        if (!effects.critStat.empty())
            total += std::int64_t{effects.critPerPoint} * attributeModifier(db, *sheet, effects.critStat);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, 50));
}

std::int32_t meleeDamagePercent(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill) {
    const AttributeEffects& effects = db.config.attributeEffects;
    // Without the test for an empty meleeSkill, an attack with an empty skill would match it and
    // take the bonus.
    if (effects.meleeSkill.empty() || effects.meleeSkill != skill || effects.meleeStat.empty()) return 100;
    const std::int64_t bonus = std::int64_t{effects.meleeDamagePerPoint} * attributeModifier(db, sheet, effects.meleeStat);
    // The floor meets the formula without a jump: a bonus of -89 gives 11, -90 gives 10, and -95
    // gives 10 instead of 5.
    return bonus <= -90 ? 10 : clampedInt32(100 + bonus);
}

bool isSteady(const ContentDB& db, const CharacterSheet* sheet) {
    const AttributeEffects& effects = db.config.attributeEffects;
    // A steadyAt of 0 or below turns the test off, so that nobody is steady, rather than
    // everybody.
    return sheet != nullptr && effects.steadyAt > 0 && !effects.critStat.empty() &&
           attributeValue(db, *sheet, effects.critStat) >= effects.steadyAt;
}

std::int32_t stunAfterResist(const ContentDB& db, const CharacterSheet* sheet, std::int32_t stunAp) {
    const std::int32_t resistAt = db.config.attributeEffects.stunResistAt;
    const bool resists = sheet != nullptr && resistAt > 0 && !db.config.constitutionStat.empty() &&
                         attributeValue(db, *sheet, db.config.constitutionStat) >= resistAt;
    // Widened before the subtraction, since the lowest int32 less one would overflow. A stun of 1
    // resisted becomes 0, and a negative stun also ends at 0.
    return clampedInt32(std::max<std::int64_t>(0, std::int64_t{stunAp} - (resists ? 1 : 0)));
}

}  // namespace bw
