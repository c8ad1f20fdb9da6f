// Letterbox arithmetic of the canvas in the window.
#include "render/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

Letterbox computeLetterbox(int outputW, int outputH, int canvasW, int canvasH, bool bandActive) {
    const float ow = static_cast<float>(outputW), oh = static_cast<float>(outputH);
    const float cw = static_cast<float>(canvasW), ch = static_cast<float>(canvasH);
    const float s = std::min(ow / cw, oh / ch);
    // A 640x480 canvas in a 1600x1000 window has s = min(2.5, 2.08), which floors to 2: the box is
    // 1280x960 at (160, 20), or at y = 40 with a band.
    const float t = s < 1 ? 1.0f : s < 2 ? s : std::floor(s);
    Letterbox box;
    box.scale = t;
    box.rect.w = std::floor(t * cw);
    box.rect.h = std::floor(t * ch);
    box.rect.x = std::floor((ow - box.rect.w) / 2);
    box.rect.y = bandActive ? oh - box.rect.h : std::floor((oh - box.rect.h) / 2);
    return box;
}

int chooseCanvasScale(const Letterbox& box, int canvasW, bool allow2x) {
    // The integer division rounds down, so a 640 pixel canvas shown 1279 pixels wide still gets 1.
    return allow2x && static_cast<int>(box.rect.w) / canvasW >= 2 ? 2 : 1;
}

PointF letterboxToCanvas(const Letterbox& box, int canvasW, float px, float py) {
    // Taken from the floored width, not from scale, so the box's right edge lands exactly on
    // canvasW.
    const float unit = box.rect.w / static_cast<float>(canvasW);
    return {(px - box.rect.x) / unit, (py - box.rect.y) / unit};
}

}  // namespace bw
