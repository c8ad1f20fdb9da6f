// Darkness on the current map: it counts only outdoors, while the day cycle's lamp light is at
// darkAt or above, and not within litRange of a placed light or of a decoration that is one.
// Read from the map as loaded: a light an overlay hides still lights its ground.
#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

namespace {

bool isLight(const ContentDB& db, std::string_view objectTemplate) {
    const ObjectTemplate* object = db.findObject(objectTemplate);
    return object != nullptr && object->light.has_value();
}

}  // namespace

bool GameState::isDarkAt(const ContentDB& db, TilePos cell) const {
    const CombatRules& combat = db.config.combat;
    if (combat.darkPenalty <= 0 || onWorldMap) return false;
    const MapDoc* mapDoc = db.findMap(map);
    if (mapDoc == nullptr || mapDoc->indoors) return false;
    if (dayLight(db) < combat.darkAt) return false;
    const auto lit = [&](TilePos at) { return chebyshevDistance(at, cell) <= combat.litRange; };
    for (const ObjectPlacement& placement : mapDoc->objects)
        if (lit(placement.pos) && isLight(db, placement.template_)) return false;
    for (const Decoration& decoration : decor) {
        if (decoration.map != map || !lit(decoration.pos)) continue;
        const ItemDef* item = db.findItem(decoration.item);
        if (item != nullptr && isLight(db, item->decor)) return false;
    }
    return true;
}

}  // namespace bw
