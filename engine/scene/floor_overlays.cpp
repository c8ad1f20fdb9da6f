// What lies on the floor between the flat tiles and everything standing: the shadows of walls
// and objects, decals, exit markers, the grid, the hovered cell and a planned path; and, last in
// the frame, the ghost of a decoration being placed.
#include <algorithm>
#include <string>

#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw::scene {

namespace {

// Dark brown at alpha 72, laid once over all shadows however many overlap.
constexpr std::uint32_t kShadowColour = 0x4812161Bu;

// Reads the collected draw instances, so they must be complete before the overlays are drawn. The
// shapes go into a layer of their own as a plain white mask, which takes the shadow colour only
// when it is composited at the end.
void drawShadows(Frame& frame) {
    ScenePainter& painter = frame.painter;
    painter.beginLayer();
    for (const DrawInstance& d : frame.instances) {
        const bool wall = d.drawKind == DrawKind::Wall;
        if (!wall && d.drawKind != DrawKind::Object) continue;
        float height = wall ? 64.0f : d.height;
        // A sprite's size replaces the default height for walls and objects alike: 160 pixels at
        // detail 2 gives 80 - 16 = 64, the same as a wall without a sprite. The lower limit of 1
        // keeps a detail of 0 from dividing by zero.
        if (d.sprite) height = static_cast<float>(d.sprite->h) / static_cast<float>(std::max(d.sprite->detail, 1)) - 16;
        // A height of 64 throws a shadow of 35.2 pixels. Low things still get 6, and from a height
        // of 80 the length stays at 44.
        const float l = std::min(std::max(0.55f * height, 6.0f), 44.0f);
        // A wall's shadow starts from the full cell diamond, 32 by 16 pixels from its centre; an
        // object's from 14.4 by 7.2.
        const float e = wall ? 1.0f : 0.45f;
        const float cx = d.sx, cy = d.sy + 16, hx = 32 * e, hy = 16 * e;
        // The footprint stretched l pixels to the right and a little down.
        const PointF hexagon[] = {{cx, cy - hy},         {cx + l, cy - hy + 0.15f * l}, {cx + hx + l, cy + 0.15f * l},
                                  {cx + l, cy + hy + 0.15f * l}, {cx, cy + hy},          {cx - hx, cy}};
        painter.fillPolygon(hexagon, kWhite);
    }
    painter.compositeLayer(kShadowColour);
}

void drawDecals(Frame& frame) {
    for (const CellMark& mark : frame.view.decals) {
        const PointF s = frame.screenOf(mark.cell);
        if (!frame.visible(s)) continue;
        // The cell is passed along with the name, so the choice of variant depends on where the
        // mark lies and not on the frame.
        if (const Sprite* sprite = frame.sprites.variantAt(mark.sprite, mark.cell.x, mark.cell.y)) {
            frame.painter.drawSprite(*frame.view.atlas, *sprite, s.x, s.y + 16, 235, mark.colour);
            continue;
        }
        // Without a sprite the mark is two overlapping blots, the smaller one up and to the right.
        const std::uint32_t colour = withAlpha(mark.colour, 200);
        frame.painter.fillPolygon(ellipse(12, 14, 5, s.x - 4, s.y + 17).span(), colour);
        frame.painter.fillPolygon(ellipse(10, 6, 3, s.x + 9, s.y + 14).span(), colour);
    }
}

void drawExits(Frame& frame) {
    for (const MapExit& exit : frame.map.exits) {
        const PointF s = frame.screenOf(exit.pos);
        const float cy = s.y + 16;
        // Seven tenths of a cell.
        const PointF marker[] = {{s.x, cy - 11.2f}, {s.x + 22.4f, cy}, {s.x, cy + 11.2f}, {s.x - 22.4f, cy}};
        frame.painter.fillPolygon(marker, withAlpha(frame.view.exitColour, 90));
        frame.painter.outlinePolygon(marker, frame.view.exitColour);
    }
}

void outlineCell(Frame& frame, TilePos cell, std::uint32_t colour) {
    frame.painter.outlinePolygon(cellDiamond(frame.screenOf(cell)), colour);
}

}  // namespace

// Later overlays cover earlier ones: shadows lie under decals, and the path's outline replaces the
// hover's where both mark a cell. All of it has to come before the standing things, or it would be
// painted over them.
void drawFloorOverlays(Frame& frame) {
    const SceneView& view = frame.view;
    drawShadows(frame);
    drawDecals(frame);
    if (view.showExits) drawExits(frame);
    if (view.showGrid) {
        frame.forVisibleCells(0, std::int64_t{frame.map.height} - 1, 0, std::int64_t{frame.map.width} - 1,
                              [&](std::int64_t, std::int64_t, PointF s) {
                                  frame.painter.outlinePolygon(cellDiamond(s), view.gridColour);
                              });
    }
    // The hovered cell and the path come from the view and may lie off the map, so each is checked
    // before it is outlined.
    if (view.hover && frame.map.inBounds(*view.hover)) outlineCell(frame, *view.hover, view.hoverColour);
    for (const TilePos& cell : view.path) {
        if (frame.map.inBounds(cell)) outlineCell(frame, cell, view.pathColour);
    }
}

void drawPlacementPreview(Frame& frame) {
    const PlacementPreview& preview = frame.view.preview;
    if (!preview.shown) return;
    const PointF s = frame.screenOf(preview.cell);
    // Unlike the hover, the preview is outlined even outside the map.
    outlineCell(frame, preview.cell, preview.tint);
    const Sprite* sprite = nullptr;
    // South is the facing of the bare sprite name, so it skips this lookup. Other facings try
    // their suffixed name and fall back to the bare one below.
    if (preview.facing != Facing::South && !preview.sprite.empty())
        sprite = frame.sprites.find(preview.sprite + "." + std::string(facingName(preview.facing)));
    if (!sprite) sprite = frame.sprites.find(preview.sprite);
    if (sprite) {
        frame.painter.drawSprite(*frame.view.atlas, *sprite, s.x, s.y + 16, 175, preview.tint);
    } else {
        // With no sprite at all, a low see-through block still shows where the decoration would
        // stand.
        drawShadedBlock(frame.painter, s, 0.55f, 12, withAlpha(preview.tint, 160));
    }
}

}  // namespace bw::scene
