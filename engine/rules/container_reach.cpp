// Finding an open container within reach on the live map.
#include "engine/rules/container_reach.hpp"

#include "engine/content/find_by_id.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

std::optional<ObjectPlacement> findOpenContainerInReach(const GameState& state, const ContentDB& db,
                                                        const Entity& entity, std::string_view placement) {
    // Kept in a named variable for the whole function, because `found` points into the view's map
    // until the return copies it.
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (!map) return std::nullopt;
    const ObjectPlacement* found = findById(map->objects, placement);
    if (!found) return std::nullopt;
    const ObjectTemplate* object = db.findObject(found->template_);
    // Whether it is open is asked of the game state, by map and placement; the template only says
    // that it is a container.
    if (!object || !object->container || !state.isObjectOpen(db, state.map, *found)) return std::nullopt;
    // The limit itself is within reach. A container 3 cells across and 1 down is 3 away, so a
    // range of 3 reaches it and 2 does not.
    if (chebyshevDistance(entity.pos, found->pos) > db.config.interactRange) return std::nullopt;
    return *found;
}

}  // namespace bw
