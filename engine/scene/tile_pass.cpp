// The tile pass: ground, floor and wall instances of every visible cell, each with its per-cell
// sprite variant; on a map whose land drifts past, the ground outside the floors slides by while
// floors and walls stay. Also the placeholder of a flat tile.
#include <array>

#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw::scene {

namespace {

DrawInstance tileInstance(Frame& frame, const KeyTile& key, MapLayer layer, TilePos cell, PointF s,
                          std::int64_t hashX) {
    DrawInstance d;
    d.cell = cell;
    d.sortKind = static_cast<SortKind>(layer);
    d.drawKind = layer == MapLayer::Walls ? DrawKind::Wall : DrawKind::FlatTile;
    d.sx = s.x;
    d.sy = s.y;
    d.colour = key.colour;
    if (key.tile) d.sprite = frame.sprites.variantAt(key.tile->sprite, hashX, cell.y);
    return d;
}

}  // namespace

void collectTiles(Frame& frame) {
    const MapDoc& map = frame.map;
    constexpr std::array kLayers{MapLayer::Ground, MapLayer::Floor, MapLayer::Walls};
    const auto hasFloor = [&](std::int64_t x, std::int64_t y) {
        return x >= 0 && x < map.width &&
               frame.tileAt(MapLayer::Floor, {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}).id;
    };
    // Outside the floors the land goes past: column x shows the ground of column x - k, shifted by
    // the fraction. A map without columns has no ground to show.
    const auto driftingGround = [&](TilePos cell, PointF s) {
        if (map.width <= 0) return;
        const std::int64_t from = cell.x - frame.driftCells;
        const TilePos source{static_cast<std::int32_t>(euclidMod(from, map.width)), cell.y};
        const KeyTile& key = frame.tileAt(MapLayer::Ground, source);
        if (!key.id) return;
        const PointF shifted{s.x + 32 * frame.driftFraction, s.y + 16 * frame.driftFraction};
        frame.instances.push_back(tileInstance(frame, key, MapLayer::Ground, cell, shifted, from));
    };
    // While drifting, column -1 shows the ground coming in from beyond the left edge.
    const std::int64_t x0 = frame.drifting ? -1 : 0;
    frame.forVisibleCells(0, std::int64_t{map.height} - 1, x0, std::int64_t{map.width} - 1,
                          [&](std::int64_t x, std::int64_t y, PointF s) {
        const TilePos cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        if (!frame.drifting || hasFloor(x, y)) {
            // The last floor of a run also lays its drifting ground under itself: the shift
            // carries it past the floor's edge into the gap the next cell's shifted ground leaves.
            if (frame.drifting && !hasFloor(x + 1, y)) driftingGround(cell, s);
            for (MapLayer layer : kLayers) {
                const KeyTile& key = frame.tileAt(layer, cell);
                if (key.id) frame.instances.push_back(tileInstance(frame, key, layer, cell, s, x));
            }
            return;
        }
        driftingGround(cell, s);
        if (x >= 0) {
            const KeyTile& wall = frame.tileAt(MapLayer::Walls, cell);
            if (wall.id) frame.instances.push_back(tileInstance(frame, wall, MapLayer::Walls, cell, s, x));
        }
    });
}

void drawFlatTile(Frame& frame, const DrawInstance& d) {
    const Diamond diamond = cellDiamond({d.sx, d.sy});
    frame.painter.fillPolygon(diamond, d.colour);
    if (d.sortKind == SortKind::Floor) frame.painter.outlinePolygon(diamond, scaleColour(d.colour, 80));
}

}  // namespace bw::scene
