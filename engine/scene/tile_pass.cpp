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
    // While drifting, column -1 shows the ground coming in from beyond the left edge.
    const std::int64_t x0 = frame.drifting ? -1 : 0;
    frame.forVisibleCells(0, std::int64_t{map.height} - 1, x0, std::int64_t{map.width} - 1,
                          [&](std::int64_t x, std::int64_t y, PointF s) {
        const TilePos cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        const bool onGrid = x >= 0;
        if (!frame.drifting || (onGrid && frame.tileAt(MapLayer::Floor, cell).id)) {
            for (MapLayer layer : kLayers) {
                const KeyTile& key = frame.tileAt(layer, cell);
                if (key.id) frame.instances.push_back(tileInstance(frame, key, layer, cell, s, x));
            }
            return;
        }
        // Outside the floors the land goes past: column x shows the ground of column x - k. A map
        // without columns has no ground to show.
        if (map.width > 0) {
            const std::int64_t from = x - frame.driftCells;
            const TilePos source{static_cast<std::int32_t>(euclidMod(from, map.width)), cell.y};
            const KeyTile& key = frame.tileAt(MapLayer::Ground, source);
            if (key.id) {
                const PointF shifted{s.x + 32 * frame.driftFraction, s.y + 16 * frame.driftFraction};
                frame.instances.push_back(tileInstance(frame, key, MapLayer::Ground, cell, shifted, from));
            }
        }
        if (onGrid) {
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
