// What the scene's tests draw: the sample game plus tiles and objects of every kind the scene
// tells apart, small maps written as rows of keys, atlases of named sprites without pixels, and a
// recording painter that runs the scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/scene/map_scene.hpp"
#include "engine/scene/scene_frame.hpp"
#include "tests/engine/scene/recording_scene_painter.hpp"

namespace bw::test {

// The sample game's colours, packed.
constexpr std::uint32_t kSand = 0xFF60A0C8u;  // land.sand
constexpr std::uint32_t kRock = 0xFF506070u;  // land.rock
constexpr std::uint32_t kYellow = 0xFF20C0F0u;  // ui.yellow
constexpr std::uint32_t kGreen = 0xFF40C040u;  // ui.green
constexpr std::uint32_t kBlack = 0xFF101010u;  // ui.black
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

// Tile keys of the maps below (any other character, and '.', is no tile):
//   s sand, r rock (the sample game's, no sprites)   d dune (sprite "dune")   g gravel (sprite
//   "gravel", rock)   p plank (floor, sprite "plank")   q boards (floor, no sprite, yellow)
//   b brick (walls, sprite "brick")   w stone (walls, no sprite, rock)   ? a tile the content lacks
inline MemorySource sceneSource() {
    MemorySource source = sampleGameInMemory();
    const auto tile = [&](const std::string& id, const std::string& body) {
        source.add("tiles/" + id + ".json",
                   R"({"schemaVersion": 1, "id": ")" + id + R"(", "name": ")" + id + "\", " + body + "}");
    };
    tile("dune", R"("color": "land.sand", "sprite": "dune")");
    tile("gravel", R"("color": "land.rock", "sprite": "gravel")");
    tile("plank", R"("color": "ui.yellow", "sprite": "plank")");
    tile("boards", R"("color": "ui.yellow")");
    tile("brick", R"("color": "land.rock", "sprite": "brick", "blocksMovement": true)");
    tile("stone", R"("color": "land.rock", "blocksMovement": true)");
    const auto object = [&](const std::string& id, const std::string& body) {
        source.add("objects/" + id + ".json",
                   R"({"schemaVersion": 1, "id": ")" + id + R"(", "name": ")" + id + "\", " + body + "}");
    };
    object("door", R"("color": "land.rock", "door": {"startsOpen": false})");
    object("crate", R"("color": "land.sand", "blocksMovement": false, "sprite": "crate", "spriteOpen": "crate.open", "container": {})");
    object("chest", R"("color": "land.sand", "sprite": "chest", "container": {})");
    object("barrel", R"("color": "land.rock", "sprite": "barrel")");
    object("rug", R"("color": "ui.green", "blocksMovement": false)");
    object("post", R"("color": "land.rock", "drifts": true)");
    object("lantern", R"("color": "ui.yellow", "sprite": "lamp")");
    object("torch", R"("color": "land.rock", "light": {"color": "ui.yellow", "radius": 40, "strength": 200, "additive": true})");
    object("beacon", R"("color": "land.rock", "drifts": true, "light": {"color": "ui.green", "radius": 40, "strength": 100})");
    return source;
}

inline std::unique_ptr<ContentDB> sceneContent() {
    auto db = std::make_unique<ContentDB>(sceneSource());
    for (const Diagnostic& d : db->diagnostics) ADD_FAILURE() << d.toText();
    return db;
}

// Rows of ground keys, optionally floor and walls rows; as wide as the first ground row.
inline MapDoc rowsMap(std::vector<std::string> ground, std::vector<std::string> floor = {},
                      std::vector<std::string> walls = {}) {
    const auto width = static_cast<std::int32_t>(ground.empty() ? 0 : ground.front().size());
    MapDoc map("test", "Test", width, static_cast<std::int32_t>(ground.size()), "land");
    for (const auto& [key, tile] : std::vector<std::pair<std::string, std::string>>{
             {"s", "sand"}, {"r", "rock"}, {"d", "dune"}, {"g", "gravel"}, {"p", "plank"}, {"q", "boards"}, {"b", "brick"},
             {"w", "stone"}, {"?", "nowhere"}})
        map.tileKeys.push_back(TileKey{key, tile});
    map.layers.ground = std::move(ground);
    map.layers.floor = std::move(floor);
    map.layers.walls = std::move(walls);
    return map;
}

inline MapDoc sandMap(int width, int height) {
    return rowsMap(std::vector<std::string>(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), 's')));
}

inline ObjectPlacement placedObject(std::string id, std::string objectTemplate, TilePos pos,
                                    Facing facing = Facing::South) {
    ObjectPlacement o;
    o.id = std::move(id);
    o.template_ = std::move(objectTemplate);
    o.pos = pos;
    o.facing = facing;
    return o;
}

inline Sprite namedSprite(std::string id, std::int32_t h = 48, std::int32_t detail = 1) {
    Sprite s;
    s.id = std::move(id);
    s.w = 64;
    s.h = h;
    s.anchorX = 32;
    s.anchorY = h - 16;
    s.detail = detail;
    return s;
}

// An atlas of the named sprites, without pixels: what the recording painter needs.
inline SpriteAtlas atlasOf(std::vector<Sprite> sprites) {
    SpriteAtlas atlas;
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.id < b.id; });
    atlas.sprites = std::move(sprites);
    return atlas;
}
inline SpriteAtlas atlasOf(const std::vector<std::string>& ids) {
    std::vector<Sprite> sprites;
    for (const std::string& id : ids) sprites.push_back(namedSprite(id));
    return atlasOf(std::move(sprites));
}
inline SpriteAtlas atlasOf(std::initializer_list<const char*> ids) {
    return atlasOf(std::vector<std::string>(ids.begin(), ids.end()));
}

// The scene's camera that puts cell (0, 0)'s top corner at screen (320, 40).
constexpr PointF kCamera{-320, -40};

inline PointF screenOf(TilePos cell, PointF camera = kCamera) { return scene::cellScreen(cell, camera); }

// Runs the scene into a recording painter of 640x360.
struct SceneRun {
    std::unique_ptr<ContentDB> db = sceneContent();
    RecordingScenePainter painter;

    RecordingScenePainter& draw(const MapDoc& map, const SceneView& view, PointF camera = kCamera) {
        painter.ops.clear();
        drawMapScene(painter, *db, map, camera, view);
        return painter;
    }

    // The instances the scene collects and sorts for this map and view, without drawing them.
    std::vector<DrawInstance> instances(const MapDoc& map, const SceneView& view, PointF camera = kCamera) {
        scene::Frame frame(painter, *db, map, camera, view);
        scene::collectInstances(frame);
        return frame.instances;
    }
};

// Sprite ids of the instances, in order.
inline std::vector<std::string> spriteIds(const std::vector<DrawInstance>& instances) {
    std::vector<std::string> out;
    for (const DrawInstance& d : instances) out.push_back(d.sprite ? d.sprite->id : std::string("-"));
    return out;
}

}  // namespace bw::test
