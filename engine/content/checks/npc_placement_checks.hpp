// The NPCs placed on a map, checked as the game will meet them: each placement's template with the
// placement's overrides applied, walked through the template's field checks and stat checks, every
// finding reported in the map's file under the placement.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// For each placement npcs[i] whose template is loaded: what applying the overrides finds, at
// npcs[i].overrides; then the resolved template's findings at "npcs[i] (resolved)." and their own
// path, with their own severity. A placement naming no loaded template is left to the map's field
// checks. Prefabs are not meant to come here: their placements are never resolved.
void validateNpcPlacements(const MapDoc& map, const ContentDB& db, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
