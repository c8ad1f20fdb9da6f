// Making character sheets and reading base values off them.
#include "engine/rules/character_sheets.hpp"

#include <algorithm>

namespace bw {

CharacterSheet makeCharacterSheet(const StatsFile& stats) {
    CharacterSheet sheet;
    sheet.level = 1;
    for (const StatDef& stat : stats.attributes) sheet.attributes.push_back(IdValue{stat.id, stat.default_});
    for (const StatDef& stat : stats.skills) sheet.skills.push_back(IdValue{stat.id, stat.default_});
    return sheet;
}

std::int32_t statValue(const std::vector<IdValue>& values, const std::vector<StatDef>& declarations,
                       std::string_view id) {
    for (const IdValue& entry : values)
        if (entry.id == id) return entry.value;
    // A declared stat missing from the sheet reads as its declared default, so 0 is left for ids
    // that are not declared either.
    if (const StatDef* declared = findStatDef(declarations, id)) return declared->default_;
    return 0;
}

std::int32_t perkRank(const CharacterSheet& sheet, std::string_view perk) {
    // The binary search relies on the perks being sorted by id; in an unsorted list it could miss
    // a perk that is held.
    const auto it = std::lower_bound(sheet.perks.begin(), sheet.perks.end(), perk,
                                     [](const PerkHeld& held, std::string_view id) { return held.perk < id; });
    // lower_bound stops at the first id not less than the one sought, so equality must still be
    // checked. With "a" and "c" held, a search for "b" lands on "c" and gives 0.
    return it != sheet.perks.end() && it->perk == perk ? it->rank : 0;
}

CharacterSheet sheetFromTemplate(const NpcTemplate& npc, const StatsFile& stats) {
    // The defaults go in first so that the merges below overwrite them, and stats the template
    // doesn't mention keep their declared value.
    CharacterSheet sheet = makeCharacterSheet(stats);
    sheet.level = npc.level;
    mergeStatValues(sheet.attributes, npc.attributes);
    mergeStatValues(sheet.skills, npc.skills);
    return sheet;
}

void mergeStatValues(std::vector<IdValue>& target, const std::vector<IdValue>& source) {
    for (const IdValue& entry : source) {
        bool found = false;
        for (IdValue& existing : target) {
            if (existing.id == entry.id) {
                existing.value = entry.value;
                found = true;
            }
        }
        // Target a=1, a=2 merged with source a=5, b=3, b=4 ends as a=5, a=5, b=4: the first b is
        // appended and the second then overwrites it.
        if (!found) target.push_back(entry);
    }
}

}  // namespace bw
