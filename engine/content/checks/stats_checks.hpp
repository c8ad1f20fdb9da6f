// Checks of the game's attribute and skill declarations (stats.json) and of the stat values that
// NPC templates, and map placements as resolved with their overrides, give.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/id_value.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/stats_file.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// The field checks of the file first (ids and names, unresolved), then per declaration, attributes
// before skills: a repeated id across both lists ("duplicate stat id"), max below min, and a default
// outside min..max.
void validateStatsFile(const StatsFile& stats, Diagnostics& diagnostics, std::string_view file);

// The template's attributes and skills against the content's declarations, at path.attributes[i]
// and path.skills[i]: a value outside the declared range, an id that names no declaration.
void validateTemplateStats(const NpcTemplate& npc, const ContentDB& db, Diagnostics& diagnostics,
                           std::string_view file, std::string_view path);

// One list of values against its declarations, at path.listName[i]; `kindWord` names what an unknown
// id is ("unknown skill 'x'"). Repeated ids are not reported.
void validateStatValues(const std::vector<IdValue>& values, const std::vector<StatDef>& declarations,
                        std::string_view listName, std::string_view kindWord, Diagnostics& diagnostics,
                        std::string_view file, std::string_view path);

}  // namespace bw
