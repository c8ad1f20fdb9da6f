// What a test build lets the environment do to a running launcher, once per frame: press the mouse
// at canvas points while a given screen is shown (BW_TEST_CLICKS="screen:x,y;screen:x,y", one
// click every few frames, in order), and save a screenshot of one frame and end
// (BW_TEST_SCREENSHOT=<png>, BW_TEST_SCREENSHOT_FRAME=<n>, 10 by default). The shipped build has
// none of it.
#pragma once

#include "render/geometry.hpp"

namespace bw {
class Renderer;
}

namespace bw::launcher {

struct App;

// Called by drawFrame after the frame is drawn and before it is presented.
void frameTestHooks(App& app);

// True while the environment's script still has clicks to make or a screenshot to take: the loop
// then keeps frames coming at its old pace instead of waiting for events. Always false in the
// shipped build.
bool testScriptPending();

// The window position (what a mouse event carries) of a point of the canvas.
PointF canvasToWindow(const Renderer& canvas, PointF point);

}  // namespace bw::launcher
