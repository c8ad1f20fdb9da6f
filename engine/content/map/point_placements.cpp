// The named readers of NPC placements, loose items, spawn points and exits.
#include "engine/content/map/point_placements.hpp"

namespace bw {

// Reads a map's one-cell records from JSON, with a list reader and a single-record reader for each
// kind. All of them hand the value, target, context and path unchanged to the schema's readers, so
// what a record accepts is set by its field list, not here.
void readNpcPlacementList(const ordered_json& value, std::vector<NpcPlacement>& target, const ReadContext& context,
                          std::string_view path) {
    readArray(value, target, context, path);
}

void readNpcPlacement(const ordered_json& value, NpcPlacement& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

void readItemPlacementList(const ordered_json& value, std::vector<ItemPlacement>& target,
                           const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

// A record made by default starts with a count of 1, while `id` and `item` start empty and are
// flagged required.
void readItemPlacement(const ordered_json& value, ItemPlacement& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readSpawnPointList(const ordered_json& value, std::vector<SpawnPoint>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readSpawnPoint(const ordered_json& value, SpawnPoint& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readMapExitList(const ordered_json& value, std::vector<MapExit>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

// Neither `targetMap` nor `targetSpawn` is flagged required, which leaves room for an exit with
// `worldMap` set that names no other map.
void readMapExit(const ordered_json& value, MapExit& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
