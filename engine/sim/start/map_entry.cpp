// Entering a map: leaving the old one, placing the party, laying loose items, spawning NPCs.
#include "engine/sim/start/map_entry.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/rules/entity_template.hpp"
#include "engine/rules/npc_spawning.hpp"
#include "engine/sim/effects/capture_state.hpp"
#include "engine/state/equipment_slots.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/npc_storage.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

struct Arrival {
    std::uint32_t entity = 0;
    TilePos cell;
};

TilePos spawnCell(const MapDoc& map, std::string_view spawnId) {
    for (const SpawnPoint& spawn : map.spawns)
        if (spawn.id == spawnId) return spawn.pos;
    return TilePos{map.width / 2, map.height / 2};
}

// Takes off what may only be worn on another map, and puts back on what it replaced.
void undressForMap(const ContentDB& db, Kit& kit, std::string_view mapId) {
    bool changed = false;
    for (const EquipSlot slot : {EquipSlot::Weapon, EquipSlot::Armor, EquipSlot::Head, EquipSlot::Trinket}) {
        std::string& item = slotItem(kit, slot);
        const ItemDef* def = item.empty() ? nullptr : db.findItem(item);
        if (def && !def->onlyOn.empty() && def->onlyOn != mapId) {
            item.clear();
            changed = true;
        }
    }
    if (changed) reequipChangedOutOf(db, kit);
}

// A downed NPC left behind gets up, unless it can be captured: then it gets away for good.
void leaveDowned(GameState& state, const ContentDB& db) {
    EventList dropped;
    for (std::size_t i = 0; i < state.entities.size(); ++i) {
        const Entity& entity = state.entities[i];
        if (entity.instance.empty() || !entity.combat || entity.combat->downed == 0 || entity.combat->dead) continue;
        const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, entity);
        if (npc && npc->capture) {
            state.entities[i].combat->fled = true;
            setCaptureState(state, db, npc->id, kEscapedCapture, dropped);
        } else {
            state.entities[i].combat->downed = 0;
        }
    }
}

void leaveCurrentMap(GameState& state, const ContentDB& db, std::string_view mapId) {
    state.battle.reset();
    state.departure.reset();
    state.onWorldMap = false;
    for (Entity& entity : state.entities) {
        entity.seat.clear();
        if (entity.inventory) undressForMap(db, *entity.inventory, mapId);
    }
    leaveDowned(state, db);
    storeAndRemoveNpcs(state);
}

// In co-op each player finds a copy of an ordinary item of their own; a quest item lies once.
void layLooseItems(GameState& state, const ContentDB& db, const MapDoc& map) {
    for (const ItemPlacement& placed : map.items) {
        GroundItem item{placed.id, map.id, placed.pos, KitItem{placed.item, placed.count}, std::nullopt, 0};
        if (!state.isCoop() || isQuestItem(db, placed.item)) {
            state.ground.push_back(std::move(item));
            continue;
        }
        for (const PlayerSlot& slot : state.players) {
            item.forPlayer = slot.id;
            state.ground.push_back(item);
        }
    }
}

// The entity stays through the entry: NPCs of the map left behind are taken off.
const Entity* stayingEntity(const GameState& state, std::uint32_t id) {
    const Entity* entity = state.findEntity(id);
    return entity && entity->instance.empty() ? entity : nullptr;
}

}  // namespace

std::optional<std::string> enterMap(GameState& state, const ContentDB& db, std::string_view mapId,
                                    std::string_view spawnId) {
    const MapDoc* map = db.findMap(mapId);
    if (!map) return "unknown map '" + std::string(mapId) + "'";

    const TilePos spawn = spawnCell(*map, spawnId);
    const WalkGrid grid = buildWalkGrid(db, *map);
    std::vector<TilePos> taken;
    for (const NpcPlacement& placement : map->npcs) taken.push_back(placement.pos);
    // Every player's cell is found first: a party that doesn't fit must not be half moved.
    std::vector<Arrival> arrivals;
    for (const PlayerSlot& slot : state.players) {
        if (!stayingEntity(state, slot.entity)) continue;
        const std::optional<TilePos> cell = nearestFreeCell(grid, spawn, taken);
        if (!cell)
            return "no walkable tile for player " + std::to_string(slot.id + 1) + " on map '" + std::string(mapId) +
                   "'";
        taken.push_back(*cell);
        arrivals.push_back({slot.entity, *cell});
    }

    leaveCurrentMap(state, db, mapId);
    state.map = std::string(mapId);
    for (const Arrival& arrival : arrivals) {
        Entity* entity = state.findEntity(arrival.entity);
        entity->pos = arrival.cell;
        entity->path.clear();
        entity->stepCooldown = 0;
        entity->interactTarget.clear();
    }
    // A companion with no room keeps its old position.
    for (const PartyMember& member : state.party) {
        Entity* entity = member.status == PartyStatus::Active ? state.findEntity(member.entity) : nullptr;
        if (!entity) continue;
        if (const std::optional<TilePos> cell = nearestFreeCell(grid, spawn, taken)) {
            taken.push_back(*cell);
            entity->pos = *cell;
        }
        entity->path.clear();
        entity->stepCooldown = 0;
    }

    const auto visited = std::lower_bound(state.visitedMaps.begin(), state.visitedMaps.end(), mapId);
    if (visited == state.visitedMaps.end() || *visited != mapId) {
        state.visitedMaps.insert(visited, std::string(mapId));
        layLooseItems(state, db, *map);
    }
    spawnMapNpcs(state, db);
    return std::nullopt;
}

}  // namespace bw
