// The map scene's frame: the per-call caches, the order of the passes and the drawing of each
// instance by its kind.
#include "engine/scene/map_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/palette_argb.hpp"
#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw {
namespace scene {

// The names serve as sprite id suffixes: objectSprite looks for id + "." + name, so "crate" facing
// east is sought as "crate.east". A value outside the four gives an empty view.
std::string_view facingName(Facing facing) {
    switch (facing) {
        case Facing::North: return "north";
        case Facing::East: return "east";
        case Facing::South: return "south";
        case Facing::West: return "west";
    }
    return {};
}

// Null for an empty id or without an atlas, so callers can fall back to a placeholder; a hit here
// also tells numbered that atlas_ may be dereferenced.
const Sprite* SpriteCache::find(std::string_view id) const {
    if (!atlas_ || id.empty()) return nullptr;
    return findSprite(*atlas_, id);
}

// Gathers the base sprite and its numbered siblings once per id and keeps the list, even an empty
// one, so a missing sprite is not searched for again on every cell.
std::span<const Sprite* const> SpriteCache::numbered(Lists& lists, std::string_view id, std::string_view infix) {
    auto it = lists.find(id);
    if (it == lists.end()) {
        std::vector<const Sprite*> list;
        if (const Sprite* base = find(id)) {
            list.push_back(base);
            std::string name;
            // The list's size is the next number to try: the base alone asks for 1. Numbers must
            // have no gap, since with 1 and 3 present but not 2 the search ends after 1. The last
            // number tried is 8.
            while (list.size() <= 8) {
                name.assign(id).append(infix).append(std::to_string(list.size()));
                const Sprite* next = findSprite(*atlas_, name);
                if (!next) break;
                list.push_back(next);
            }
        }
        it = lists.emplace(std::string(id), std::move(list)).first;
    }
    return it->second;
}

const Sprite* SpriteCache::variantAt(std::string_view id, std::int64_t x, std::int64_t y) {
    const auto list = numbered(variants_, id, ".");
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front();
    // Unsigned products wrap, so the negative cells beyond the map's edge hash as well. Cell (1,
    // 0) gives 73856093, whose bit 7 is clear: the base. Cell (2, 0) gives 147712186, bit 7 set,
    // and with three sprites takes list[1 + 0].
    const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
    if ((hash & 0x80u) == 0) return list.front();
    return list[1 + hash % (list.size() - 1)];
}

std::span<const Sprite* const> SpriteCache::objectFrames(std::string_view id) { return numbered(frames_, id, ".f"); }

namespace {

// Far beyond any map, small enough that sums of a few of them stay in 64 bits.
constexpr double kWindowLimit = 1e15;

std::int64_t windowBound(double v) { return saturatingInt64(std::clamp(v, -kWindowLimit, kWindowLimit)); }

}  // namespace

// Bounds x - y, which sets a cell's screen x, and x + y, which sets its screen y, with margins
// round the target. With the camera at (0, 0) and a 640 by 480 target the differences run from -4
// to 24 and the sums from -4 to 38.
CullWindow CullWindow::of(PointF camera, float w, float h) {
    CullWindow c;
    if (!std::isfinite(camera.x) || !std::isfinite(camera.y)) return c;  // nothing can show
    const double cx = camera.x, cy = camera.y;
    c.diffLo = windowBound(std::floor((cx - 64) / 32)) - 2;
    c.diffHi = windowBound(std::ceil((cx + w + 64) / 32)) + 2;
    c.sumLo = windowBound(std::floor((cy - 32) / 16)) - 2;
    c.sumHi = windowBound(std::ceil((cy + h + 96) / 16)) + 2;
    return c;
}

// As y = (sum - diff) / 2, the first row pairs the smallest sum with the largest difference. One
// more row each way covers the truncating division: the window above gives rows -15 to 22 before
// lo and hi cut them. An empty window gives {1, 0}, which holds no row.
std::pair<std::int64_t, std::int64_t> CullWindow::rows(std::int64_t lo, std::int64_t hi) const {
    if (diffLo > diffHi || sumLo > sumHi) return {1, 0};
    return {std::max(lo, (sumLo - diffHi) / 2 - 1), std::min(hi, (sumHi - diffLo) / 2 + 1)};
}

// A column must meet both bounds, x = y + diff and x = sum - y: in that same window row 10 runs
// from 6 to 28. When first exceeds second the row has no column to show.
std::pair<std::int64_t, std::int64_t> CullWindow::columns(std::int64_t y, std::int64_t lo, std::int64_t hi) const {
    return {std::max({lo, y + diffLo, sumLo - y}), std::min({hi, y + diffHi, sumHi - y})};
}

Frame::Frame(ScenePainter& p, const ContentDB& content, const MapDoc& m, PointF cam, const SceneView& v)
    : painter(p), db(content), map(m), view(v), camera(cam), sprites(v.atlas) {
    w = static_cast<float>(p.targetWidth());
    h = static_cast<float>(p.targetHeight());
    window = CullWindow::of(camera, w, h);
    drifting = view.driftSpeed != 0;
    const float off = view.motionTime * view.driftSpeed;
    // A clock or speed that isn't finite leaves the ground where it is rather than nowhere.
    if (drifting && std::isfinite(off)) {
        drift = off;
        // Rounding down keeps the fraction from going negative when the land drifts backwards: an
        // offset of -2.25 becomes -3 cells and 0.75.
        const float whole = std::floor(off);
        driftCells = saturatingInt64(whole);
        driftFraction = off - whole;
    }
    // Picks the rule wallCutAway follows. A floor key with an id counts even if the content has no
    // such tile.
    playerOnFloor = view.player && tileAt(MapLayer::Floor, *view.player).id != nullptr;
}

// Resolves a key on first use and keeps the result for this Frame. commonestFloor holds on to the
// entries' addresses, so they must stay in place.
const KeyTile& Frame::keyTile(char key) {
    // A plain char may be negative and would then index before the array.
    const auto k = static_cast<unsigned char>(key);
    KeyTile& entry = keyTiles_[k];
    if (!keyResolved_[k]) {
        keyResolved_[k] = true;
        entry.id = map.findTileKey(key);
        entry.tile = entry.id ? db.findTile(*entry.id) : nullptr;
        entry.colour = entry.tile ? paletteArgb(db, entry.tile->color) : kMagenta;
    }
    return entry;
}

const KeyTile& Frame::tileAt(MapLayer layer, TilePos cell) { return keyTile(map.cellChar(layer, cell)); }

void collectInstances(Frame& frame) {
    collectTiles(frame);
    collectRoofs(frame);
    collectObjects(frame);
    collectGroundItems(frame);
    collectActors(frame);
    // Sorting comes after every pass has added its instances, because drawMapScene paints the list
    // in one walk and places the overlays by sortKind.
    sortDrawInstances(frame.instances);
}

namespace {

void drawInstance(Frame& frame, const DrawInstance& d) {
    switch (d.drawKind) {
        case DrawKind::Actor: drawActor(frame, d); return;
        case DrawKind::RoofCell: drawRoofCell(frame, d); return;
        default: break;
    }
    const bool cutAway = d.drawKind == DrawKind::Wall && wallCutAway(frame, d);
    if (d.sprite) {
        // sy is the diamond's top corner; 16 pixels down is its centre.
        frame.painter.drawSprite(*frame.view.atlas, *d.sprite, d.sx, d.sy + 16, cutAway ? 70 : 255, kWhite);
        return;
    }
    switch (d.drawKind) {
        case DrawKind::FlatTile: drawFlatTile(frame, d); break;
        case DrawKind::Wall: drawShadedBlock(frame.painter, {d.sx, d.sy}, 1.0f, cutAway ? 10.0f : 64.0f, d.colour); break;
        case DrawKind::Object: drawShadedBlock(frame.painter, {d.sx, d.sy}, 0.55f, d.height, d.colour); break;
        case DrawKind::GroundItem: drawShadedBlock(frame.painter, {d.sx, d.sy}, 0.3f, 3.0f, d.colour); break;
        default: break;
    }
}

}  // namespace
}  // namespace scene

void drawMapScene(ScenePainter& painter, const ContentDB& db, const MapDoc& map, PointF camera, const SceneView& view) {
    scene::Frame frame(painter, db, map, camera, view);
    scene::collectInstances(frame);
    if (view.edgeMargin > 0) scene::drawMapEdge(frame);
    // The floor overlays lie over every flat tile and under everything that stands up.
    bool overlaysDrawn = false;
    for (const DrawInstance& d : frame.instances) {
        if (!overlaysDrawn && d.sortKind >= SortKind::Wall) {
            scene::drawFloorOverlays(frame);
            overlaysDrawn = true;
        }
        scene::drawInstance(frame, d);
    }
    // With nothing of kind Wall or above in the list, the loop never reached the overlays.
    if (!overlaysDrawn) scene::drawFloorOverlays(frame);
    scene::drawAtmosphere(frame);
    scene::drawPlacementPreview(frame);
}

void drawShadedBlock(ScenePainter& painter, PointF pos, float widthFraction, float height, std::uint32_t colour) {
    const float cx = pos.x, cy = pos.y + 16;
    const float hx = 32 * widthFraction, hy = 16 * widthFraction;
    const float top = cy - height;
    const PointF left[] = {{cx - hx, cy}, {cx, cy + hy}, {cx, top + hy}, {cx - hx, top}};
    const PointF right[] = {{cx, cy + hy}, {cx + hx, cy}, {cx + hx, top}, {cx, top + hy}};
    const PointF lid[] = {{cx, top - hy}, {cx + hx, top}, {cx, top + hy}, {cx - hx, top}};
    painter.fillPolygon(left, scaleColour(colour, 65));
    painter.fillPolygon(right, scaleColour(colour, 82));
    painter.fillPolygon(lid, colour);
    painter.outlinePolygon(lid, scaleColour(colour, 55));
}

void drawTileQuad(ScenePainter& painter, TilePos cell, PointF camera, std::uint32_t colour) {
    // Widened to 64 bits before subtracting, so extreme cells don't overflow. Cell (3, 1) with the
    // camera at (0, 0) is centred on (64, 80).
    const float cx = static_cast<float>((std::int64_t{cell.x} - cell.y) * 32) - camera.x;
    const float cy = static_cast<float>((std::int64_t{cell.x} + cell.y) * 16) - camera.y + 16;
    const PointF corners[] = {{cx, cy - 16}, {cx + 32, cy}, {cx, cy + 16}, {cx - 32, cy}};
    painter.outlinePolygon(corners, colour);
}

}  // namespace bw
