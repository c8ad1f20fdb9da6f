// The content the world core's tests walk on: the sample game plus ground of several costs, walls,
// doors, containers and stackable, wearable and quest items; and small writers of maps and actors.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/state/game_state.hpp"

namespace bw::test {

// Tile keys of the maps below (any other character, and '.', is no tile):
//   d dirt 100   s sand 120   m mud 150   g grit 40   w water (blocks)   ? a tile the content lacks
//   t tar 70000 (past what a grid holds)   # brick wall (blocks)   f a fence (a walls tile that lets
//   walkers by, cost 300)
inline MemorySource worldSource() {
    MemorySource source = sampleGameInMemory();
    // A record file of the folder: its id, a name, a placeholder colour and the rest as given.
    const auto record = [&](const std::string& folder, const std::string& id, const std::string& extra) {
        source.add(folder + "/" + id + ".json", R"({"schemaVersion": 1, "id": ")" + id + R"(", "name": ")" + id +
                                                    R"(", "color": "land.sand")" + extra + "}");
    };
    const auto tile = [&](const std::string& id, const std::string& extra) { record("tiles", id, extra); };
    tile("dirt", "");
    tile("mud", R"(, "moveCost": 150)");
    tile("grit", R"(, "moveCost": 40)");
    tile("water", R"(, "blocksMovement": true)");
    tile("brick", R"(, "blocksMovement": true)");
    tile("fence", R"(, "moveCost": 300)");
    tile("tar", R"(, "moveCost": 70000)");
    const auto object = [&](const std::string& id, const std::string& extra) { record("objects", id, extra); };
    object("barrel", "");
    object("rug", R"(, "blocksMovement": false)");
    object("door", R"(, "door": {"startsOpen": false})");
    object("gate", R"(, "door": {"startsOpen": true})");
    object("crate", R"(, "blocksMovement": false, "container": {"startsOpen": true, "items": [{"item": "knife"}]})");
    object("chest", R"(, "container": {"items": [{"item": "knife"}, {"item": "letter"}]})");
    const auto item = [&](const std::string& id, const std::string& extra) { record("items", id, extra); };
    item("letter", R"(, "category": "quest")");
    item("coat", R"(, "category": "armor", "equip": "armor", "weight": 20)");
    item("hat", R"(, "category": "armor", "equip": "head")");
    item("anvil", R"(, "weight": 2000000000, "stackSize": 9999)");
    return source;
}

// Rows of ground keys (and optionally walls keys) make a map as wide as its first row.
inline MapDoc gridMap(std::string id, std::vector<std::string> ground, std::vector<std::string> walls = {}) {
    const auto width = static_cast<std::int32_t>(ground.empty() ? 0 : ground.front().size());
    MapDoc map(std::move(id), "Test", width, static_cast<std::int32_t>(ground.size()), "land");
    for (const auto& [key, tile] : std::vector<std::pair<std::string, std::string>>{
             {"d", "dirt"}, {"s", "sand"}, {"m", "mud"}, {"g", "grit"}, {"w", "water"}, {"?", "nowhere"},
             {"t", "tar"}, {"#", "brick"}, {"f", "fence"}})
        map.tileKeys.push_back(TileKey{key, tile});
    map.layers.ground = std::move(ground);
    map.layers.walls = std::move(walls);
    return map;
}

// An open field of dirt.
inline MapDoc openMap(std::string id, std::int32_t width, std::int32_t height) {
    return gridMap(std::move(id), std::vector<std::string>(static_cast<std::size_t>(height),
                                                           std::string(static_cast<std::size_t>(width), 'd')));
}

inline ObjectPlacement placed(std::string id, std::string objectTemplate, TilePos pos) {
    ObjectPlacement placement;
    placement.id = std::move(id);
    placement.template_ = std::move(objectTemplate);
    placement.pos = pos;
    return placement;
}

// An NPC (it has a placement id) or, with an empty instance, a player's character.
inline Entity actor(std::uint32_t id, std::string instance, TilePos pos) {
    Entity entity;
    entity.id = id;
    entity.instance = std::move(instance);
    entity.pos = pos;
    return entity;
}

}  // namespace bw::test
