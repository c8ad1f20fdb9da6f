// What a game hands the map scene each frame besides the content and the map: the actors, the
// markers, the open objects, loose items and marks on the ground, the player's cell, the atlas,
// the day's tint and lamp level, the clocks of animation and weather, and the ground's drift.
// The scene reads these and keeps none of them; the lists stay the game's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "render/geometry.hpp"
#include "schema/tile_pos.hpp"
#include "render/sprite_atlas.hpp"

namespace bw {

// A loose item lying on the map, or a mark left on the ground.
struct CellMark {
    TilePos cell;
    std::uint32_t colour = 0;
    std::string sprite;  // empty: the placeholder shape
};

// The ghost of a decoration the player is setting down.
struct PlacementPreview {
    TilePos cell;
    std::string sprite;
    Facing facing = Facing::South;
    std::uint32_t tint = 0xffffffff;
    bool shown = false;
};

// One character on the map. Frame numbers below 0 mean "not doing that".
struct ActorView {
    TilePos cell;  // the cell it counts as standing on, for the draw order
    // Ground point in map pixels, where its sprites' anchors go; cell (cx, cy) has its centre at
    // ((cx - cy) * 32, (cx + cy) * 16 + 16).
    float x = 0, y = 0;
    std::uint32_t colour = 0;  // body of the placeholder figure
    std::uint32_t ringColour = 0;  // ring under it and the placeholder's outline
    bool showRing = false;
    bool down = false;  // dying or dead
    std::string sprite;  // base id of its sprites; empty: the placeholder figure
    Facing facing = Facing::South;
    std::int32_t walkFrame = -1;
    std::int32_t dyingFrame = -1;
    std::string deathStyle;
    std::string overlay;  // base id of an overlay shown over it
    std::string held;  // base id of the thing in its hands
    std::int32_t attackFrame = -1;
    PointF lunge;  // pixels, while attacking
    std::int32_t hitFrame = -1;
    PointF recoil;  // pixels, while being hit
    std::int32_t overlayFrame = -1;
    // 1: bobs while walking; 2 or more: also sags a pixel standing still and shows wounds.
    std::int32_t woundLevel = 0;
    bool seated = false;
    std::vector<std::string> layers;  // clothing and gear over the body; the first four show
};

struct SceneView {
    std::span<const ActorView> actors;  // their order breaks ties in the draw order
    std::optional<TilePos> hover;
    PlacementPreview preview;
    std::uint32_t hoverColour = 0;
    std::span<const TilePos> path;
    std::uint32_t pathColour = 0;
    std::uint32_t gridColour = 0;
    bool showGrid = false;
    std::uint32_t exitColour = 0;
    bool showExits = false;
    std::span<const std::string> openObjects;  // placement ids of the objects standing open
    std::span<const CellMark> items;
    std::span<const CellMark> decals;
    std::optional<TilePos> player;
    std::int32_t cutawayRadius = 0;  // cells each way around an indoor player
    const SpriteAtlas* atlas = nullptr;  // null: everything as placeholder shapes
    std::optional<std::uint32_t> tint;  // the day's tint over everything
    std::int32_t lampLevel = 0;  // strength of lights that follow the lamps, 0..255
    float effectTime = 0;  // seconds: lights, fog and weather
    float weatherAmount = 0;  // 0.01 or less: none; 1 and above: full
    std::array<std::uint8_t, 3> weatherColour{};  // red, green, blue
    bool weatherStreaks = false;  // blown streaks and puffs instead of drifting banks
    float motionTime = 0;  // seconds: drifting ground and object animation
    std::int32_t edgeMargin = 0;  // cells of ground beyond the map's edge (and of drifting scenery)
    bool edgeFromFloor = false;  // beyond the edge: the map's commonest floor, at most 4 cells
    float driftSpeed = 0;  // cells a second the land goes past; 0: none
};

}  // namespace bw
