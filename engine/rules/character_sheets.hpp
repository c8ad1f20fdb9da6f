// Character sheets from the stats declarations: a new character's sheet, an NPC's sheet from its
// (instanced) template, base attribute and skill values and the rank of a perk held.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/stats_file.hpp"
#include "engine/state/character_sheet.hpp"

namespace bw {

// Level 1, every other number 0, every list and text empty; then each declared attribute and skill
// at its default, in declaration order.
CharacterSheet makeCharacterSheet(const StatsFile& stats);

// The base value of a stat: the first entry of `values` with the id; else the first declaration's
// default; else 0.
std::int32_t statValue(const std::vector<IdValue>& values, const std::vector<StatDef>& declarations,
                       std::string_view id);

// The rank the sheet holds of the perk; 0 when it holds none. The sheet's perks are sorted by id.
std::int32_t perkRank(const CharacterSheet& sheet, std::string_view perk);

// A new sheet from the stats declarations with the template's level, and its attributes and skills
// merged over the declared defaults. Nothing else of the template reaches the sheet.
CharacterSheet sheetFromTemplate(const NpcTemplate& npc, const StatsFile& stats);

// Each source entry in order sets every target entry of its id (all of them, when the target repeats
// an id), or is appended when none has it; appended entries are found by later source entries.
void mergeStatValues(std::vector<IdValue>& target, const std::vector<IdValue>& source);

}  // namespace bw
