// Marking tended cells and counting them.
#include "engine/sim/tick/tick_tending.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// The floor shows where there is one; bare ground elsewhere.
const std::string* tileUnder(const MapDoc& map, TilePos cell) {
    // A floor cell holding an empty string counts as no floor. The result may still be null when
    // neither layer has a tile there.
    const std::string* floor = map.tileAt(MapLayer::Floor, cell);
    if (floor != nullptr && !floor->empty()) return floor;
    return map.tileAt(MapLayer::Ground, cell);
}

// Reads the inventory without testing for one, so callers must pass only a character that carries
// one; `tendGround` filters out the rest.
bool ruleApplies(const MapDoc& map, const TendingRule& rule, const std::string& tile, const Entity& character) {
    if (tile != rule.tile) return false;
    if (!rule.tool.empty() && countItem(character.inventory->items, rule.tool) < 1) return false;
    if (rule.zone.empty()) return true;
    const auto zone = std::find_if(map.zones.begin(), map.zones.end(),
                                   [&](const MapZone& candidate) { return candidate.id == rule.zone; });
    // A zone id the map doesn't have makes the rule fail here; only an empty id means the whole
    // map.
    return zone != map.zones.end() && zone->zoneContains(character.pos);
}

void tendCell(GameState& state, const ContentDB& db, const TendingRule& rule, TilePos cell) {
    // Colour plays no part in the match, so two rules with the same shape mark and count a cell
    // once between them, and the earlier rule wins.
    const bool marked = std::any_of(state.decals.begin(), state.decals.end(), [&](const Decal& decal) {
        return decal.map == state.map && decal.pos == cell && decal.shape == rule.shape;
    });
    if (marked) return;
    state.decals.push_back(Decal{state.map, cell, rule.color, rule.shape});
    // Reached only when a new mark was made, so standing on the cell for many ticks counts once.
    // The sum is taken in 64 bits because adding 1 to 2147483647 would overflow before the clamp.
    if (!rule.countVar.empty())
        setVar(state, db, rule.countVar, clampedInt32(std::int64_t{getVar(&state, db, rule.countVar)} + 1));
}

}  // namespace

void tendGround(GameState& state, const ContentDB& db) {
    if (db.config.tending.empty()) return;
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (map == nullptr) return;
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character == nullptr || !isStanding(*character) || !character->inventory) continue;
        const std::string* tile = tileUnder(*map, character->pos);
        if (tile == nullptr) continue;
        for (const TendingRule& rule : db.config.tending)
            if (ruleApplies(*map, rule, *tile, *character)) tendCell(state, db, rule, character->pos);
    }
}

}  // namespace bw
