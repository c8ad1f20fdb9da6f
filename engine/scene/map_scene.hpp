// Drawing one map of a running game in isometric projection: ground, floors and walls, objects,
// loose items, shadows and floor markers, actors and roofs in depth order, then the ambient and
// day tints, fog, lights, haze, weather and the ghost of a decoration being placed. Immediate
// mode: every call draws everything again from its inputs and keeps nothing.
//
// Cell (x, y) has its diamond's top corner at map pixel ((x - y) * 32, (x + y) * 16); the camera is
// the map pixel shown at the target's top-left. What cannot be resolved (a colour, a tile, an
// object template, a sprite) draws as magenta or as a placeholder shape, never as an error.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/scene/scene_painter.hpp"
#include "engine/scene/scene_view.hpp"

namespace bw {

// The map is drawn as given: the game passes the map as it should look now (overlays, visibility
// and placed decorations applied); no condition is evaluated here.
void drawMapScene(ScenePainter& painter, const ContentDB& db, const MapDoc& map, PointF camera, const SceneView& view);

// An isometric block standing on a cell whose top corner is at pos (screen pixels): its footprint
// is the cell's diamond scaled by widthFraction about the centre, its top `height` pixels up.
void drawShadedBlock(ScenePainter& painter, PointF pos, float widthFraction, float height, std::uint32_t colour);

// The outline of one cell's diamond, for a game's own markers; never culled.
void drawTileQuad(ScenePainter& painter, TilePos cell, PointF camera, std::uint32_t colour);

}  // namespace bw
