// The ground beyond the map's edge: a ring of cells continuing the nearest edge cell's ground (or
// filled with the map's commonest floor), rounded off at the corners, and bands that fade it into
// the configured background colour. Drawn at once, under every instance.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/scene/palette_argb.hpp"
#include "engine/scene/scene_frame.hpp"

namespace bw::scene {

namespace {

// The floor tile id found on most cells, rows top to bottom, cells left to right; of ids found
// equally often, the one that reached that count first. Null when the map has no floor tile.
const KeyTile* commonestFloor(Frame& frame) {
    const MapDoc& map = frame.map;
    // Keys binding the same tile id count together.
    std::array<int, 256> idOfKey;
    idOfKey.fill(-2);  // -2: not looked at yet, -1: no tile
    std::vector<const KeyTile*> ids;
    std::vector<std::int64_t> counts;
    const KeyTile* best = nullptr;
    std::int64_t bestCount = 0;
    const auto& rows = map.layerRows(MapLayer::Floor);
    const auto height = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(std::max(map.height, 0)));
    for (std::size_t y = 0; y < height; ++y) {
        const std::string& row = rows[y];
        const auto width = std::min<std::size_t>(row.size(), static_cast<std::size_t>(std::max(map.width, 0)));
        for (std::size_t x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (idOfKey[key] == -2) {
                const KeyTile& tile = frame.keyTile(static_cast<char>(key));
                idOfKey[key] = -1;
                if (tile.id) {
                    const auto same = std::find_if(ids.begin(), ids.end(), [&](const KeyTile* t) { return *t->id == *tile.id; });
                    idOfKey[key] = static_cast<int>(same - ids.begin());
                    if (same == ids.end()) {
                        ids.push_back(&tile);
                        counts.push_back(0);
                    }
                }
            }
            const int id = idOfKey[key];
            if (id < 0) continue;
            if (++counts[static_cast<std::size_t>(id)] > bestCount) {
                bestCount = counts[static_cast<std::size_t>(id)];
                best = ids[static_cast<std::size_t>(id)];
            }
        }
    }
    return best;
}

// How far (in cells out from the map's north, east, south and west edges) the target's corners
// reach at most; a fade band that starts beyond that on its side cannot show. The sides' huge,
// thin quads are worth skipping: SDL2's software renderer blends one through a scratch picture
// as large as its bounding box on the target.
std::array<float, 4> sideReach(const Frame& frame, float mapW, float mapH) {
    std::array<float, 4> reach;
    reach.fill(-std::numeric_limits<float>::infinity());
    for (const PointF corner : {PointF{0, 0}, PointF{frame.w, 0}, PointF{0, frame.h}, PointF{frame.w, frame.h}}) {
        const float px = (corner.x + frame.camera.x) / 32, py = (corner.y + frame.camera.y) / 16;
        const float u = (px + py) / 2, v = (py - px) / 2;
        const std::array<float, 4> distance{-v, u - mapW, v - mapH, -u};
        for (std::size_t i = 0; i < 4; ++i) reach[i] = std::max(reach[i], distance[i]);
    }
    return reach;
}

void drawEdgeFade(Frame& frame, std::int64_t n) {
    const std::uint32_t rgb = paletteArgb(frame.db, frame.db.config.backgroundColor) & 0x00ffffffu;
    const float w = static_cast<float>(frame.map.width), h = static_cast<float>(frame.map.height);
    const float cells = static_cast<float>(n), bands = 3.0f * cells;
    std::array<float, 4> reach = sideReach(frame, w, h);
    for (float& r : reach) r += 0.1f;  // a few pixels for the edges' rounding
    const float farthest = *std::max_element(reach.begin(), reach.end());
    const auto at = [&](float u, float v) { return tileScreen(u, v, frame.camera); };
    for (std::int64_t l = 0; l < 3 * n; ++l) {
        const float fl = static_cast<float>(l);
        const float a = cells * fl / bands, b = cells * (fl + 1) / bands;
        if (!(a <= farthest)) break;
        const float t = (fl + 0.5f) / bands;
        const auto alpha = static_cast<std::uint32_t>((3 - 2 * t) * t * t * 255);
        const std::uint32_t colour = rgb | alpha << 24;
        const std::array<std::array<PointF, 4>, 4> sides{{
            {at(-a, -a), at(w + a, -a), at(w + b, -b), at(-b, -b)},  // north
            {at(w + a, -a), at(w + a, h + a), at(w + b, h + b), at(w + b, -b)},  // east
            {at(w + a, h + a), at(-a, h + a), at(-b, h + b), at(w + b, h + b)},  // south
            {at(-a, h + a), at(-a, -a), at(-b, -b), at(-b, h + b)},  // west
        }};
        for (std::size_t i = 0; i < 4; ++i)
            if (a <= reach[i]) frame.painter.fillPolygon(sides[i], colour);
    }
}

}  // namespace

void drawMapEdge(Frame& frame) {
    const MapDoc& map = frame.map;
    // A map without cells has no edge to continue (and no column to take ground from).
    if (map.width <= 0 || map.height <= 0) return;
    std::int64_t n = frame.view.edgeMargin;
    const KeyTile* fill = nullptr;
    if (frame.view.edgeFromFloor) {
        n = std::min<std::int64_t>(n, 4);
        fill = commonestFloor(frame);
    }
    // n * n * 81 / 100 without overflowing: the ring's corners are rounded off at about 0.9 n.
    const std::int64_t square = n * n;
    const std::int64_t limit = square / 100 * 81 + square % 100 * 81 / 100;
    const std::int64_t lastX = std::int64_t{map.width} - 1, lastY = std::int64_t{map.height} - 1;
    const float f = frame.driftFraction;
    frame.forVisibleCells(-n, lastY + n, -n, lastX + n, [&](std::int64_t x, std::int64_t y, PointF s) {
        if (x >= 0 && x <= lastX && y >= 0 && y <= lastY) return;
        const std::int64_t dx = std::max({-x, std::int64_t{0}, x - lastX});
        const std::int64_t dy = std::max({-y, std::int64_t{0}, y - lastY});
        if (dx * dx + dy * dy > limit) return;
        const std::int64_t column = frame.drifting ? euclidMod(x - frame.driftCells, map.width) : std::clamp(x, std::int64_t{0}, lastX);
        const TilePos source{static_cast<std::int32_t>(column), static_cast<std::int32_t>(std::clamp(y, std::int64_t{0}, lastY))};
        const KeyTile& key = fill ? *fill : frame.tileAt(MapLayer::Ground, source);
        if (!key.tile) return;
        const Sprite* sprite = frame.sprites.variantAt(key.tile->sprite, frame.drifting ? x - frame.driftCells : x, y);
        if (sprite) {
            frame.painter.drawSprite(*frame.view.atlas, *sprite, s.x + 32 * f, s.y + 16 * f + 16, 255, kWhite);
        } else {
            frame.painter.fillPolygon(cellDiamond({s.x + 32 * f, s.y + 16 * f}), key.colour);
        }
    });
    drawEdgeFade(frame, n);
}

}  // namespace bw::scene
