// The working state of one drawMapScene call, shared by its passes: the inputs, the target's size,
// the drift of the ground, the per-call sprite and tile caches, the draw instances, and the pass
// functions themselves. Made at the start of the call and dropped at its end.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/scene/draw_instance.hpp"
#include "engine/scene/map_scene.hpp"
#include "engine/scene/scene_geometry.hpp"
#include "engine/scene/scene_painter.hpp"
#include "engine/scene/scene_view.hpp"

namespace bw::scene {

// Sprites looked up once per call: plain ids, a tile's numbered variants and an object's frames.
class SpriteCache {
public:
    explicit SpriteCache(const SpriteAtlas* atlas) : atlas_(atlas) {}

    const SpriteAtlas* atlas() const { return atlas_; }
    // Null without an atlas, for an empty id, or when the atlas lacks it.
    const Sprite* find(std::string_view id) const;
    // The id's sprite or one of its variants id.1 .. id.8 (up to the first missing number), chosen
    // by a hash of the cell: about half the cells show the base sprite.
    const Sprite* variantAt(std::string_view id, std::int64_t x, std::int64_t y);
    // The id's sprite followed by its frames id.f1 .. id.f8 (up to the first missing number); empty
    // when the id's own sprite is missing.
    std::span<const Sprite* const> objectFrames(std::string_view id);

private:
    using Lists = std::map<std::string, std::vector<const Sprite*>, std::less<>>;
    std::span<const Sprite* const> numbered(Lists& lists, std::string_view id, std::string_view infix);

    const SpriteAtlas* atlas_;
    Lists variants_;
    Lists frames_;
};

// A tile key's tile as the call resolved it.
struct KeyTile {
    const std::string* id = nullptr;  // null: no tile ('.' or a key the map doesn't bind)
    const TileDef* tile = nullptr;  // null: the content lacks the id
    std::uint32_t colour = 0;
};

// The cells that can pass the cull test, found without walking the grid: bounds on x - y and
// x + y, widened by two cells against float rounding. Every cell outside them fails onScreen.
struct CullWindow {
    std::int64_t diffLo = 0, diffHi = -1, sumLo = 0, sumHi = -1;

    static CullWindow of(PointF camera, float w, float h);
    // Rows and the columns of a row that may hold visible cells, clamped to [lo, hi].
    std::pair<std::int64_t, std::int64_t> rows(std::int64_t lo, std::int64_t hi) const;
    std::pair<std::int64_t, std::int64_t> columns(std::int64_t y, std::int64_t lo, std::int64_t hi) const;
};

struct Frame {
    Frame(ScenePainter& painter, const ContentDB& db, const MapDoc& map, PointF camera, const SceneView& view);

    PointF screenOf(TilePos cell) const { return cellScreen(cell, camera); }
    bool visible(PointF s) const { return onScreen(s, w, h); }
    // Every cell of rows y0..y1, columns x0..x1 that passes the cull test, rows top to bottom.
    template <class Visit>
    void forVisibleCells(std::int64_t y0, std::int64_t y1, std::int64_t x0, std::int64_t x1, Visit&& visit) const {
        const auto [rowLo, rowHi] = window.rows(y0, y1);
        for (std::int64_t y = rowLo; y <= rowHi; ++y) {
            const auto [colLo, colHi] = window.columns(y, x0, x1);
            for (std::int64_t x = colLo; x <= colHi; ++x) {
                const PointF s = cellScreen(x, y, camera);
                if (visible(s)) visit(x, y, s);
            }
        }
    }
    // The tile of a layer at a cell, through the per-call key table.
    const KeyTile& tileAt(MapLayer layer, TilePos cell);
    const KeyTile& keyTile(char key);

    ScenePainter& painter;
    const ContentDB& db;
    const MapDoc& map;
    const SceneView& view;
    PointF camera;
    float w = 0, h = 0;  // the target's size
    CullWindow window;
    bool drifting = false;
    float drift = 0;  // cells gone past: motionTime x driftSpeed
    std::int64_t driftCells = 0;  // floor(drift)
    float driftFraction = 0;  // drift - driftCells, 0 <= f < 1
    bool playerOnFloor = false;
    SpriteCache sprites;
    std::vector<DrawInstance> instances;

private:
    std::array<KeyTile, 256> keyTiles_{};
    std::array<bool, 256> keyResolved_{};
};

inline constexpr std::uint32_t kWhite = 0xffffffffu;

// "north", "east", "south", "west"; empty for any other value.
std::string_view facingName(Facing facing);

// --- passes, in the order of the frame

// Every pass's instances, in depth order: tiles, roof cells, objects, loose items, actors.
void collectInstances(Frame& frame);

// Ground, floor and wall instances of every visible cell, the drifting ground included.
void collectTiles(Frame& frame);
void collectRoofs(Frame& frame);
void collectObjects(Frame& frame);
void collectGroundItems(Frame& frame);
void collectActors(Frame& frame);
// The ring of ground beyond the map's edge and its fade into the background colour.
void drawMapEdge(Frame& frame);
// Shadows, decals, exits, grid, hovered cell and path, between the flat and the raised things.
void drawFloorOverlays(Frame& frame);
// A flat tile without a sprite: its diamond, a floor tile's outlined too.
void drawFlatTile(Frame& frame, const DrawInstance& instance);
// Whether a wall stands between the viewer and the player closely enough to be faded.
bool wallCutAway(const Frame& frame, const DrawInstance& wall);
void drawRoofCell(Frame& frame, const DrawInstance& instance);
void drawActor(Frame& frame, const DrawInstance& instance);
// The ambient and day tints, fog, lights, haze and weather, in that order.
void drawAtmosphere(Frame& frame);
void drawPlacementPreview(Frame& frame);

}  // namespace bw::scene
