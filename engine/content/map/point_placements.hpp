// The point records of a map, each on one cell: NPC placements, loose items, spawn points and exits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// One NPC made from a template. `overrides` is kept as written, whatever its JSON type: the NPC
// instancing applies it to the template and reports its faults under this placement's path.
struct NpcPlacement {
    std::string id;
    std::string template_;
    TilePos pos;
    Facing facing = Facing::South;
    ordered_json overrides = ordered_json::object();
    std::optional<Condition> visibleWhen;  // absent: always there

    bool operator==(const NpcPlacement&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using N = NpcPlacement;
        visit(idField(&N::id, "id", "Instance ID").required());
        visit(idField(&N::template_, "template", "Template").required().ref(RefKind::NpcTemplate));
        visit(field(&N::pos, "pos", "Position"));
        visit(field(&N::facing, "facing", "Facing"));
        visit(field(&N::overrides, "overrides", "Overrides"));
        visit(field(&N::visibleWhen, "visibleWhen", "Visible when"));
    }
};

// A stack of one item lying on a cell. The reader takes any count; at least 1 is the checks' rule.
struct ItemPlacement {
    std::string id;
    TilePos pos;
    std::string item;
    std::int32_t count = 1;
    std::optional<Condition> visibleWhen;  // absent: always there

    bool operator==(const ItemPlacement&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using I = ItemPlacement;
        visit(idField(&I::id, "id", "Instance ID").required());
        visit(field(&I::pos, "pos", "Position"));
        visit(idField(&I::item, "item", "Item").required().ref(RefKind::Item));
        visit(field(&I::count, "count", "Count").atLeast(1));
        visit(field(&I::visibleWhen, "visibleWhen", "Visible when"));
    }
};

// A named cell where players arrive; other maps' exits name it by id.
struct SpawnPoint {
    std::string id;
    TilePos pos;

    bool operator==(const SpawnPoint&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&SpawnPoint::id, "id", "ID").required());
        visit(field(&SpawnPoint::pos, "pos", "Position"));
    }
};

// A cell that leads to a spawn point of another map, or out onto the survey map.
struct MapExit {
    std::string id;
    TilePos pos;
    std::string targetMap;
    std::string targetSpawn;  // a spawn point of `targetMap`
    bool worldMap = false;      // declared before `requiresItem`, listed after it
    std::string requiresItem;   // locked unless a player carries it
    std::optional<Condition> when;  // absent: always there

    bool operator==(const MapExit&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using E = MapExit;
        visit(idField(&E::id, "id", "Exit ID").required());
        visit(field(&E::pos, "pos", "Position"));
        visit(idField(&E::targetMap, "targetMap", "Target map").ref(RefKind::Map));
        visit(idField(&E::targetSpawn, "targetSpawn", "Target spawn").help("Spawn point id on the target map"));
        visit(idField(&E::requiresItem, "requiresItem", "Needs item")
                  .ref(RefKind::Item)
                  .omitIfDefault()
                  .help("Locked unless a player carries it (a key)"));
        visit(field(&E::worldMap, "worldMap", "To the survey map")
                  .omitIfDefault()
                  .help("Leads out onto the world map instead of another map"));
        visit(field(&E::when, "when", "There when").omitIfDefault().help("Only there (drawn, usable) while this holds"));
    }
};

void readNpcPlacementList(const ordered_json& value, std::vector<NpcPlacement>& target, const ReadContext& context,
                          std::string_view path);
void readNpcPlacement(const ordered_json& value, NpcPlacement& target, const ReadContext& context,
                      std::string_view path);
void readItemPlacementList(const ordered_json& value, std::vector<ItemPlacement>& target,
                           const ReadContext& context, std::string_view path);
void readItemPlacement(const ordered_json& value, ItemPlacement& target, const ReadContext& context,
                       std::string_view path);
void readSpawnPointList(const ordered_json& value, std::vector<SpawnPoint>& target, const ReadContext& context,
                        std::string_view path);
void readSpawnPoint(const ordered_json& value, SpawnPoint& target, const ReadContext& context, std::string_view path);
void readMapExitList(const ordered_json& value, std::vector<MapExit>& target, const ReadContext& context,
                     std::string_view path);
void readMapExit(const ordered_json& value, MapExit& target, const ReadContext& context, std::string_view path);

}  // namespace bw
