// The checks of one item definition.
#include "engine/content/checks/item_checks.hpp"

#include <string>

namespace bw {

namespace {

// Armour and chems may name either kind of stat, and the message doesn't guess which was meant;
// the path is the list's, since the entry's own position says nothing to a writer of content.
void checkStatIds(const std::vector<IdValue>& entries, const StatsFile& stats, Diagnostics& diagnostics,
                  const std::string& file, std::string_view path) {
    for (const IdValue& entry : entries)
        if (findStatDef(stats.skills, entry.id) == nullptr && findStatDef(stats.attributes, entry.id) == nullptr)
            diagnostics.error(file, std::string(path), "unknown skill or attribute '" + entry.id + "'");
}

}  // namespace

void validateItem(const ItemDef& item, const StatsFile& stats, Diagnostics& diagnostics, std::string_view file) {
    const std::string fileName(file);
    const bool thrown = item.weapon && item.weapon->thrown;
    if (item.equip && item.stackSize > 1 && !thrown)
        diagnostics.warning(fileName, "stackSize", "equippable items normally don't stack");
    if (item.weapon) {
        if (item.weapon->skill.empty())
            diagnostics.warning(fileName, "weapon.skill", "no skill: every attack uses skill 0");
        if (item.weapon->damageMax < item.weapon->damageMin)
            diagnostics.error(fileName, "weapon.damageMax", "less than damageMin");
    }
    if (item.equip == EquipSlot::Weapon && !item.weapon)
        diagnostics.warning(fileName, "equip", "weapon slot without a weapon component: fights as if unarmed");
    if (item.equip && *item.equip != EquipSlot::Weapon && !item.armor)
        diagnostics.warning(fileName, "equip", "worn, but no armour component: does nothing");
    if (item.chem) {
        if (!item.use) diagnostics.error(fileName, "chem", "a chem needs a use (that's how it's taken)");
        checkStatIds(item.chem->bonuses, stats, diagnostics, fileName, "chem");
        checkStatIds(item.chem->withdrawal, stats, diagnostics, fileName, "chem");
    }
    if (item.armor) checkStatIds(item.armor->skills, stats, diagnostics, fileName, "armor.skills");
}

}  // namespace bw
