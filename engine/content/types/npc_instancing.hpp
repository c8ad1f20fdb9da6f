// NPC template instancing: the template a map placement actually uses, made from the stored
// template and the placement's `overrides` object, whose syntax is that of a template file member
// for member. Every game-time caller hands in a private diagnostics list it throws away; the
// validation pass hands in the map's, so a bad override is reported where it stands in the map.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/point_placements.hpp"
#include "engine/content/types/npc_template.hpp"
#include "schema/diagnostics.hpp"
#include "schema/json_text.hpp"

namespace bw {

// The placement's template with its overrides applied (read at path.overrides, or "overrides"
// under an empty path). Absent only when the template id names no loaded template: then one error
// "unknown NPC template '<id>'" at path.template, and the overrides are not looked at.
std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& db, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, std::string_view file, std::string_view path);

// A new template: the stored one with whole members replaced by the overrides object's members
// (`applyFieldOverrides` of schema/field_overrides.hpp); `path` is that of the overrides value.
NpcTemplate applyOverrides(const NpcTemplate& stored, const ordered_json& overrides, Diagnostics& diagnostics,
                           std::string_view file, std::string_view path);

// Whether overrides may set the member of this key: every template field but "schemaVersion" and "id".
bool isOverridableKey(std::string_view key);

}  // namespace bw
