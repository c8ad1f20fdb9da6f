// Float rectangles and points in target pixels, the coordinates every drawing call takes.
#pragma once

namespace bw {

// A rectangle contains its left and top edges, not its right and bottom ones.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const RectF&) const = default;
};

// Same layout as SDL's float point, so a list of them goes to SDL unchanged.
struct PointF {
    float x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

}  // namespace bw
