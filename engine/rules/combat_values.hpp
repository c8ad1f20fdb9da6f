// A character's numbers for turn-based combat: maximum HP, AP for a turn, what working chems and
// withdrawal add, the modifier of an attribute, and the combat record a new entity starts with.
// None of them draws from the random generator.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/combat_state.hpp"
#include "engine/state/entity.hpp"

namespace bw {

// What working chems and withdrawal do to a character.
struct ChemEffects {
    std::int32_t ap = 0;
    std::int32_t reduction = 0;  // percent off the damage taken

    bool operator==(const ChemEffects&) const = default;
};

// The attribute's effective value less the progression's pivot; 0 for an empty id.
std::int32_t attributeModifier(const ContentDB& db, const CharacterSheet& sheet, std::string_view attribute);

// hpBase + hpPerConstitution x constitution + hpPerLevel x (level - 1) + the perks' maxHp, then
// scaled by the co-op bonusHpPercent when it is not 0. Worked out in 64 bits and clamped.
std::int32_t maxHp(const ContentDB& db, const CharacterSheet& sheet);

// apBase + reflexes / 2, held to apMin..apMax (apMin wins when the base is below it, even above
// apMax), plus the perks' maxAp and the chems' AP, less parchedAp while parched; at least 1.
std::int32_t maxAp(const ContentDB& db, const CharacterSheet& sheet);

// Every dose in the sheet's `chems` is working: each adds its chem's AP and reduction; each habit
// with no working dose of its addiction adds its item's withdrawal AP. Items without a chem count
// for nothing.
ChemEffects chemEffects(const ContentDB& db, const CharacterSheet& sheet);

// The chem part of an item; null when the item is unknown or is no chem.
const ChemDef* chemOf(const ContentDB& db, std::string_view item);

// Some working dose's chem feeds this addiction.
bool isDosedWith(const ContentDB& db, const CharacterSheet& sheet, std::string_view addiction);

// Full HP (maxHp with a sheet, hpBase without one), the hostility given, everything else cleared.
CombatState makeCombatState(const ContentDB& db, const Entity& entity, bool hostile);

}  // namespace bw
