// Line of sight between two cells, and the facing toward a cell.
#include "engine/state/line_of_sight.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {
namespace {

// Sight is stopped by a walls tile that blocks movement or that the content lacks, and by a
// closed door; ground, floor and every other object leave it clear.
bool blocksSight(const GameState& state, const ContentDB& db, const MapDoc& map, TilePos cell) {
    if (const std::string* wall = map.tileAt(MapLayer::Walls, cell)) {
        const TileDef* tile = db.findTile(*wall);
        if (!tile || tile->blocksMovement) return true;
    }
    for (const ObjectPlacement& placement : map.objects) {
        if (placement.pos != cell) continue;
        const ObjectTemplate* object = db.findObject(placement.template_);
        if (object && object->door && !state.isObjectOpen(db, map.id, placement)) return true;
    }
    return false;
}

}  // namespace

// Bresenham's line over the cells strictly between the ends, always walked from the upper end
// (the left one on a level line), so both directions test the same cells. Coordinates run in 64
// bits: the differences of two int32 cells do not fit in 32.
bool GameState::lineOfSight(const ContentDB& db, const MapDoc& mapDoc, TilePos a, TilePos b) const {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    if (a == b) return true;
    std::int64_t x = a.x;
    std::int64_t y = a.y;
    const std::int64_t dx = std::llabs(std::int64_t{b.x} - a.x);
    const std::int64_t dy = std::llabs(std::int64_t{b.y} - a.y);
    const std::int64_t sx = b.x > a.x ? 1 : -1;
    const std::int64_t sy = b.y > a.y ? 1 : -1;
    std::int64_t err = dx - dy;
    for (;;) {
        const std::int64_t e2 = 2 * err;
        if (e2 >= -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
        if (x == b.x && y == b.y) return true;
        const TilePos cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        if (blocksSight(*this, db, mapDoc, cell)) return false;
    }
}

Facing facingToward(TilePos from, TilePos to) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    if (std::llabs(dx) < std::llabs(dy)) return dy > 0 ? Facing::South : Facing::North;
    return dx < 0 ? Facing::West : Facing::East;
}

std::int64_t chebyshevDistance(TilePos a, TilePos b) {
    return std::max(std::llabs(std::int64_t{a.x} - b.x), std::llabs(std::int64_t{a.y} - b.y));
}

}  // namespace bw
