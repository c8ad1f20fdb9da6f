// Where the canvas sits in the window: the letterbox arithmetic shared by drawing, presenting,
// screenshots and pointer conversion. Plain functions, no SDL.
#pragma once

#include "render/geometry.hpp"

namespace bw {

struct Letterbox {
    float scale = 1;  // window pixels per canvas pixel
    RectF rect;  // the canvas in window pixels
};

// The canvas is never shrunk, is scaled fractionally between 1x and 2x and by whole numbers from
// 2x up, and is centred; while a band is shown it sits at the bottom of the window instead.
// An output of 0x0 (a failed size query) counts as smaller than the canvas.
Letterbox computeLetterbox(int outputW, int outputH, int canvasW, int canvasH, bool bandActive);

// Texture pixels per canvas pixel for the canvas texture: 2 once the letterbox shows the canvas
// at 2x or more and 2x is allowed, else 1.
int chooseCanvasScale(const Letterbox& box, int canvasW, bool allow2x);

// A position in render pixels of the window turned into canvas pixels; neither rounded nor
// clamped, so positions in the margins fall outside the canvas.
PointF letterboxToCanvas(const Letterbox& box, int canvasW, float px, float py);

}  // namespace bw
