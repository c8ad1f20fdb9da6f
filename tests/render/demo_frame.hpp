// A small launcher-like frame (header, panel, buttons, text, pips) drawn by the reference
// screenshot test, both in a real window and offscreen.
#pragma once

#include "render/colour.hpp"
#include "render/renderer.hpp"

namespace bw::test {

// Draws one fixed 640x360 launcher picture from constants, so renderers given the same font can be
// compared. The theme is built first and keeps a pointer to the font, so the font must outlive it;
// dimmer colours are scaled from the main ones. The drawing function begins the frame but leaves
// presenting or reading it to its caller.
inline HudTheme demoTheme(const FontFamily& font) {
    HudTheme theme;
    theme.font = &font;
    theme.text = 0xff5ab4f2;
    theme.textDim = scaleColour(theme.text, 55);
    theme.background = 0xff0d1114;
    theme.frame = 0xff7a7f2f;
    theme.frameDim = scaleColour(theme.frame, 45);
    theme.checkTag = 0xffe0d35f;
    theme.worldTag = 0xff2a55c8;
    theme.textBright = 0xff96dcff;
    return theme;
}

inline void drawDemoFrame(Renderer& r, const FontFamily& font) {
    const HudTheme theme = demoTheme(font);
    r.beginFrame(0xff0d1114);
    r.fillRect(0, 0, 640, 36, 0xff090c0e);
    r.fillRect(0, 36, 640, 1, scaleColour(theme.frame, 70));
    r.drawText(font, 12, 14, "BRAMWICK LAUNCHER", theme.textBright);
    r.drawPanel(theme, {16, 52, 300, 150}, 0xff141a1e);
    r.drawText(font, 28, 70, "THE QUICK BROWN FOX JUMPS OVER 0123456789", theme.text);
    r.drawText(font, 28, 82, "Dimmed, and a comma the font lacks", theme.textDim);
    r.drawFramedBox(theme, {28, 100, 120, 40}, 0xff101418);
    for (int i = 0; i < 5; ++i) r.drawPip(180 + 10 * static_cast<float>(i), 110, i < 3, theme.checkTag, 0xff303030);
    // The point (350, 310) lies inside VERIFY, which spans x 340 to 432 and y 304 to 328, and
    // outside PLAY, which ends at x 324.
    const PointerState pointer{350, 310, false, 0};
    r.drawButton(theme, {232, 304, 92, 24}, "PLAY", pointer);
    r.drawButton(theme, {340, 304, 92, 24}, "VERIFY", pointer);
    r.drawText(font, 8, 343, "Status: all good.", theme.checkTag);
}

}  // namespace bw::test
