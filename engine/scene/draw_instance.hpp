// One thing the map scene draws in depth order (a tile, wall, object, loose item, actor or roof
// cell), and the order itself: everything flat first, then the raised things back to front.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/map/map_mood.hpp"
#include "schema/tile_pos.hpp"
#include "render/sprite_atlas.hpp"

namespace bw {

enum class SortKind : std::uint8_t { Ground, Floor, Wall, LowThing, StandingActor, RoofCell };
enum class DrawKind : std::uint8_t { FlatTile, Wall, Object, Actor, GroundItem, RoofCell };

struct DrawInstance {
    TilePos cell;  // the cell it sorts by (a drifting object: its rounded current column)
    SortKind sortKind = SortKind::Ground;
    // Tie-break within a depth: 0 tiles, walls, objects, roof cells; -1 loose items; an actor's
    // index in the view's list; -2 a fallen actor.
    std::int32_t order = 0;
    DrawKind drawKind = DrawKind::FlatTile;
    float sx = 0, sy = 0;  // screen position: the cell's top corner, or an actor's ground point
    std::uint32_t colour = 0;  // of the placeholder
    float height = 0;  // of an object's placeholder block, pixels
    std::uint32_t ringColour = 0;
    bool showRing = false;
    bool down = false;
    const Sprite* sprite = nullptr;
    const Sprite* overlaySprite = nullptr;
    const Sprite* heldSprite = nullptr;
    std::array<const Sprite*, 4> layerSprites{};
    bool hurt = false;
    std::int32_t woundLevel = 0;
    const RoofDef* roof = nullptr;
};

// Flat things (ground, floor) before every raised one; flat ones by kind, depth (x + y), then x;
// raised ones by depth, kind, order, then x. Equal instances keep their order.
bool drawsBefore(const DrawInstance& a, const DrawInstance& b);
void sortDrawInstances(std::vector<DrawInstance>& instances);

}  // namespace bw
