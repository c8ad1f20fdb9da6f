// Placed objects and loose items as draw instances: their colours, placeholder heights, open
// state, facing sprites and animation frames, scenery sliding past with drifting land; and the
// cutaway that fades walls standing between the viewer and the player.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/palette_argb.hpp"
#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw::scene {

namespace {

bool isOpen(const Frame& frame, const ObjectPlacement& o) {
    return std::find(frame.view.openObjects.begin(), frame.view.openObjects.end(), o.id) != frame.view.openObjects.end();
}

// Pixels of the placeholder block.
float blockHeight(const ObjectTemplate* t, bool open) {
    if (!t) return 4;
    if (t->door) return open ? 3 : 28;
    return t->blocksMovement ? 20 : 4;
}

const Sprite* objectSprite(Frame& frame, const ObjectPlacement& o, const std::string& id) {
    if (id.empty()) return nullptr;
    if (o.facing != Facing::South) {
        // A sprite drawn for the facing shows as it is, never animated.
        if (const Sprite* turned = frame.sprites.find(id + "." + std::string(facingName(o.facing)))) return turned;
    }
    const auto frames = frame.sprites.objectFrames(id);
    if (frames.size() < 2) return frames.empty() ? nullptr : frames.front();
    // Four frames a second, each cell on its own phase; a clock before zero still gives a frame.
    const std::int64_t tick = saturatingInt64(std::trunc(frame.view.motionTime * 4.0f));
    const std::int64_t phase = std::int64_t{o.pos.x} * 7 + tick + std::int64_t{o.pos.y} * 13;
    return frames[static_cast<std::size_t>(euclidMod(phase, static_cast<std::int64_t>(frames.size())))];
}

}  // namespace

void collectObjects(Frame& frame) {
    for (const ObjectPlacement& o : frame.map.objects) {
        const ObjectTemplate* t = frame.db.findObject(o.template_);
        PointF s = frame.screenOf(o.pos);
        std::int32_t column = o.pos.x;
        if (frame.drifting && t && t->drifts) {
            // Scenery slides with the land, leaves past one edge and comes back m cells beyond the other.
            const std::int64_t m = std::max<std::int64_t>(frame.view.edgeMargin, 1);
            const auto span = static_cast<float>(std::int64_t{frame.map.width} + 2 * m);
            float d = std::fmod(static_cast<float>(o.pos.x) + frame.drift + static_cast<float>(m), span);
            if (d < 0) d += span;
            d -= static_cast<float>(m);
            const auto y = static_cast<float>(o.pos.y);
            s = {(d - y) * 32 - frame.camera.x, (d + y) * 16 - frame.camera.y};
            column = roundToInt32(d);
        }
        if (!frame.visible(s)) continue;
        const bool open = isOpen(frame, o);
        DrawInstance inst;
        inst.cell = {column, o.pos.y};
        inst.sortKind = SortKind::LowThing;
        inst.drawKind = DrawKind::Object;
        inst.sx = s.x;
        inst.sy = s.y;
        inst.colour = t ? paletteArgb(frame.db, t->color) : kMagenta;
        inst.height = blockHeight(t, open);
        if (open && t && t->container) inst.colour = scaleColour(inst.colour, 55);
        if (t) inst.sprite = objectSprite(frame, o, open && !t->spriteOpen.empty() ? t->spriteOpen : t->sprite);
        frame.instances.push_back(inst);
    }
}

void collectGroundItems(Frame& frame) {
    for (const CellMark& item : frame.view.items) {
        const PointF s = frame.screenOf(item.cell);
        if (!frame.visible(s)) continue;
        DrawInstance inst;
        inst.cell = item.cell;
        inst.sortKind = SortKind::LowThing;
        inst.order = -1;
        inst.drawKind = DrawKind::GroundItem;
        inst.sx = s.x;
        inst.sy = s.y;
        inst.colour = item.colour;
        inst.sprite = frame.sprites.find(item.sprite);
        frame.instances.push_back(inst);
    }
}

bool wallCutAway(const Frame& frame, const DrawInstance& wall) {
    if (!frame.view.player) return false;
    const TilePos p = *frame.view.player;
    const std::int64_t wx = wall.cell.x, wy = wall.cell.y;
    const std::int64_t dd = (wx + wy) - (std::int64_t{p.x} + p.y);
    if (frame.playerOnFloor) {
        // Indoors: every wall in front of the player, within the radius each way.
        const std::int64_t r = frame.view.cutawayRadius;
        return dd > 0 && std::llabs(wx - p.x) <= r && std::llabs(wy - p.y) <= r;
    }
    // Outdoors: up to four steps in front, in the player's screen column or a neighbouring one.
    return dd >= 1 && dd <= 4 && std::llabs((wx - wy) - (std::int64_t{p.x} - p.y)) <= 1;
}

}  // namespace bw::scene
