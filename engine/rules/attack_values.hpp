// The numbers of one attack and of what stands against it: the attack profile in use, the AP it
// costs, whether ammunition is out, the critical chance, the melee bonus, the armour worn, the
// steadiness and stun-resistance tests and the body plan that aimed shots pick zones from.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/entity.hpp"

namespace bw {

// The weapon slot's item's weapon record when the entity has an inventory and the item exists and
// has one; otherwise the combat section's unarmed attack. The reference points into the database.
const AttackProfile& attackProfileOf(const ContentDB& db, const Entity& entity);

// Summed defense and reduction of the armour, head and trinket slots (the weapon never counts),
// the armour slot's worn look, plus the reduction of the chems working on a sheet.
ArmorDef armourOf(const ContentDB& db, const Entity& entity);

// The aimed surcharge plus the profile's cost less the perks' discount for its skill, at least 1;
// only the surcharge for the first attack of a turn when a perk frees the first shot of the skill.
std::int32_t attackApCost(const ContentDB& db, const Entity& entity, bool aimed);

// A player's character whose profile needs ammunition and carries none (or has no inventory).
// NPCs and companions never run dry.
bool isOutOfAmmo(const ContentDB& db, const Entity& entity);

// critPercent + the profile's crit + 5 when aimed; with a sheet, a tenth of the skill above 50 and
// critPerPoint per point of critStat; held to 0..50.
std::int32_t critChance(const ContentDB& db, const CharacterSheet* sheet, const AttackProfile& profile, bool aimed);

// 100, or 100 + meleeDamagePerPoint per point of meleeStat for an attack with meleeSkill; 10 once
// the bonus falls to -90 or below.
std::int32_t meleeDamagePercent(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill);

// The critStat attribute at steadyAt or above: the character neither flinches nor joins a rout.
bool isSteady(const ContentDB& db, const CharacterSheet* sheet);

// The stun AP less one when the constitution reaches stunResistAt; never below 0.
std::int32_t stunAfterResist(const ContentDB& db, const CharacterSheet* sheet, std::int32_t stunAp);

}  // namespace bw
