// Checks of one perk beyond its fields: each rank's requirement and stat modifiers, the body plan
// its bonus aims at, and exclusions that both perks state.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/perk_def.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Ranks first, then `exclusiveWith`. Warnings for what does nothing (a modifier of 0, a body bonus
// without a body plan); errors for the rest. A perk named in `exclusiveWith` that isn't loaded is
// the field checks' to report.
void validatePerks(const PerkDef& perk, const ContentDB& db, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
