// Checks of an item definition beyond its fields: parts that don't fit together (a worn slot with
// nothing to wear, a chem nobody can take, a weapon whose damage runs backwards) and the skill and
// attribute ids that armour and chems name.
#pragma once

#include <string_view>

#include "engine/content/types/item_def.hpp"
#include "engine/content/types/stats_file.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// In this order: stacking of worn items, the weapon's skill and damage, the worn slot against its
// component, a chem without a use, then the chem's bonus and withdrawal ids and the armour's skill
// ids against stats.json (skills or attributes). The slot and stacking findings are warnings.
void validateItem(const ItemDef& item, const StatsFile& stats, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
