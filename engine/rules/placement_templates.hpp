// The templates of a map's NPC placements, resolved once and kept per thread for each content
// database and map: the stages that ask every tick (the aggro check, spawning, the watchers) would
// otherwise apply a placement's overrides again for every NPC on every tick.
#pragma once

#include <memory>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/content/types/npc_template.hpp"

namespace bw {

// The template of one of `map`'s NPC placements with the placement's overrides applied, as
// `resolveNpcTemplate` makes it (its findings thrown away); null when the template id names no
// loaded template. `placement` must be an element of `map.npcs`. What is kept is found again only
// for the same database, the same place in the same map's list, the same template id and
// overrides and a stored template equal to the one it was made from, so a map or a template
// changed in place, or a map made anew at the same address, is never answered from the old one.
std::shared_ptr<const NpcTemplate> placementTemplate(const ContentDB& db, const MapDoc& map,
                                                     const NpcPlacement& placement);

// The first of `map`'s NPC placements with the id, or null when it has none, found through an
// index kept beside the templates and checked against the list as it is.
const NpcPlacement* findPlacement(const ContentDB& db, const MapDoc& map, std::string_view instance);

}  // namespace bw
