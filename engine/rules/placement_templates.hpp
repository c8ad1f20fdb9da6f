// The templates of a map's NPC placements, resolved once and kept per thread for each content
// database and map: the stages that ask every tick (the aggro check, spawning, the watchers) would
// otherwise apply a placement's overrides again for every NPC on every tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/content/types/npc_template.hpp"

namespace bw {

// One pass over many NPCs in which the content can't change (a stage of a tick): with it, each
// stored template is looked up and compared with the copy the kept templates were made from once
// a pass instead of at every use. For the thread that made it.
class TemplatePass {
public:
    TemplatePass();
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_;
};

// The template of one of `map`'s NPC placements with the placement's overrides applied, as
// `resolveNpcTemplate` makes it (its findings thrown away); null when the template id names no
// loaded template. `placement` must be an element of `map.npcs`. What is kept is found again only
// for the same database, the same place in the same map's list, the same template id and
// overrides and a stored template equal to the one it was made from, so a map or a template
// changed in place, or a map made anew at the same address, is never answered from the old one.
std::shared_ptr<const NpcTemplate> placementTemplate(const ContentDB& db, const MapDoc& map,
                                                     const NpcPlacement& placement,
                                                     const TemplatePass* pass = nullptr);

// The first of `map`'s NPC placements with the id, or null when it has none, found through an
// index kept beside the templates and checked against the list as it is.
const NpcPlacement* findPlacement(const ContentDB& db, const MapDoc& map, std::string_view instance);

}  // namespace bw
