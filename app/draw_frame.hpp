// The whole interface, drawn and acted on once per frame.
#pragma once

namespace bw::launcher {

struct App;

// Begins the frame, draws the header, the current screen and the status bar, acts on this frame's
// click and presents the canvas.
void drawFrame(App& app);

}  // namespace bw::launcher
