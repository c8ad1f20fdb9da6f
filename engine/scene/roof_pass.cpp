// Arched roofs over rectangles of cells: each cell of a roof is one draw instance, drawn as six
// shaded strips of a half-elliptic arch standing on eaves, with ribs, eave edges, the gable at the
// near end and small lamps along the ridge. A roof vanishes while the player stands under it.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/palette_argb.hpp"
#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw::scene {

namespace {

struct RoofBounds {
    std::int32_t xmin, xmax, ymin, ymax;
};

RoofBounds boundsOf(const RoofDef& roof) {
    return {std::min(roof.from.x, roof.to.x), std::max(roof.from.x, roof.to.x), std::min(roof.from.y, roof.to.y),
            std::max(roof.from.y, roof.to.y)};
}

// The arch over one cell: along and across the ridge, in fractions of the cell.
class RoofCell {
public:
    RoofCell(const RoofDef& roof, TilePos cell, PointF s) : roof_(roof), s_(s) {
        const RoofBounds b = boundsOf(roof);
        along_ = roof.ridgeAlongX ? cell.x : cell.y;
        across_ = roof.ridgeAlongX ? cell.y : cell.x;
        minAcross_ = roof.ridgeAlongX ? b.ymin : b.xmin;
        maxAcross_ = roof.ridgeAlongX ? b.ymax : b.xmax;
        maxAlong_ = roof.ridgeAlongX ? b.xmax : b.ymax;
        span_ = static_cast<float>(std::int64_t{maxAcross_} - minAcross_ + 1);
        pos_ = static_cast<float>(std::int64_t{across_} - minAcross_);
    }

    // Pixels above the ground at across fraction t: the eaves at both long edges, eaves + rise
    // over the ridge.
    float height(float t) const {
        const float s = 2 * (pos_ + t) / span_ - 1;
        return static_cast<float>(roof_.eaves) + static_cast<float>(roof_.rise) * std::sqrt(std::max(0.0f, 1 - s * s));
    }
    PointF at(float a, float t) const { return at(a, t, height(t)); }
    PointF at(float a, float t, float lift) const {
        if (roof_.ridgeAlongX) return {s_.x + (a - t) * 32, s_.y + (a + t) * 16 - lift};
        return {s_.x + (t - a) * 32, s_.y + (t + a) * 16 - lift};
    }

    std::int32_t along_, across_, minAcross_, maxAcross_, maxAlong_;
    float span_, pos_;

private:
    const RoofDef& roof_;
    PointF s_;
};

void line(ScenePainter& painter, PointF a, PointF b, std::uint32_t colour) {
    painter.fillPolygon(lineQuad(a, b), colour);
}

}  // namespace

void collectRoofs(Frame& frame) {
    const MapDoc& map = frame.map;
    for (const RoofDef& roof : map.roofs) {
        const RoofBounds b = boundsOf(roof);
        if (const auto& p = frame.view.player; p && p->x >= b.xmin && p->x <= b.xmax && p->y >= b.ymin && p->y <= b.ymax)
            continue;
        const std::uint32_t colour = paletteArgb(frame.db, roof.color);
        const float lift = static_cast<float>(std::int64_t{roof.eaves} + roof.rise);
        const std::int64_t y1 = std::min<std::int64_t>(b.ymax, std::int64_t{map.height} - 1);
        const std::int64_t x1 = std::min<std::int64_t>(b.xmax, std::int64_t{map.width} - 1);
        for (std::int64_t y = std::max(b.ymin, 0); y <= y1; ++y) {
            for (std::int64_t x = std::max(b.xmin, 0); x <= x1; ++x) {
                const PointF s = cellScreen(x, y, frame.camera);
                // A roof shows from its ground cell up to its top: keep the cell while either end
                // lies within the cull margins, so roofs standing on cells below the view still show.
                const float top = s.y - lift;
                if (!(s.x > -64 && s.x < frame.w + 64 && std::max(s.y, top) > -32 && std::min(s.y, top) < frame.h + 96))
                    continue;
                DrawInstance d;
                d.cell = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
                d.sortKind = SortKind::RoofCell;
                d.drawKind = DrawKind::RoofCell;
                d.sx = s.x;
                d.sy = s.y;
                d.colour = colour;
                d.roof = &roof;
                frame.instances.push_back(d);
            }
        }
    }
}

void drawRoofCell(Frame& frame, const DrawInstance& d) {
    const RoofDef& roof = *d.roof;
    const RoofCell cell(roof, d.cell, {d.sx, d.sy});
    ScenePainter& painter = frame.painter;
    const auto shade = [&](int percent) { return scaleColour(d.colour, percent); };
    const float eaves = static_cast<float>(roof.eaves);
    const float rise = static_cast<float>(std::max(roof.rise, 1));
    // Six strips across the arch, brighter toward the ridge: 74 % at the eaves, 108 % at the top.
    for (int k = 1; k <= 6; ++k) {
        const float t0 = static_cast<float>(k - 1) / 6, t1 = static_cast<float>(k) / 6;
        const PointF strip[] = {cell.at(0, t0), cell.at(1, t0), cell.at(1, t1), cell.at(0, t1)};
        const float mid = (cell.height(t0) + cell.height(t1)) / 2;
        painter.fillPolygon(strip, shade(saturatingInt32((mid - eaves) / rise * 34 + 74)));
    }
    if (cell.along_ % 2 == 0) {
        for (int j = 0; j < 6; ++j)
            line(painter, cell.at(0, static_cast<float>(j) / 6), cell.at(0, static_cast<float>(j + 1) / 6), shade(84));
    }
    if (cell.across_ == cell.minAcross_) line(painter, cell.at(0, 0), cell.at(1, 0), shade(48));
    if (cell.across_ == cell.maxAcross_) {
        const PointF a = cell.at(0, 1), b = cell.at(1, 1);
        line(painter, a, b, shade(45));
        line(painter, {a.x, a.y + 1}, {b.x, b.y + 1}, shade(40));
    }
    if (cell.along_ == cell.maxAlong_) {
        std::array<PointF, 9> gable;
        for (int i = 0; i <= 6; ++i) gable[static_cast<std::size_t>(i)] = cell.at(1, static_cast<float>(i) / 6);
        gable[7] = cell.at(1, 1, eaves);
        gable[8] = cell.at(1, 0, eaves);
        painter.fillPolygon(gable, shade(58));
        for (int i = 0; i < 6; ++i)
            line(painter, cell.at(1, static_cast<float>(i) / 6), cell.at(1, static_cast<float>(i + 1) / 6), shade(110));
    }
    // Lamps hang on every fourth cell of the ridge, in the cell (or both cells) it runs through.
    const float ridge = cell.span_ / 2 - cell.pos_;
    if (cell.along_ % 4 == 1 && roof.rise > 0 && ridge >= 0 && ridge <= 1) {
        const PointF top = cell.at(0.5f, ridge, eaves + static_cast<float>(roof.rise));
        const float x = static_cast<float>(roundToInt32(top.x) - 3), y = static_cast<float>(roundToInt32(top.y));
        painter.fillRect(x, y - 3, 6, 3, shade(45));
        painter.fillRect(x, y - 4, 6, 1, shade(120));
    }
}

}  // namespace bw::scene
