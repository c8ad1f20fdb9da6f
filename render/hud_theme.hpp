// The look the panel painter draws with, and the pointer input its interactive pieces read.
#pragma once

#include <cstdint>
#include <string>

#include "render/font.hpp"

namespace bw {

// Colours are packed 0xAABBGGRR. Whoever fills a theme derives textDim (text at 55 %) and
// frameDim (frame at 45 %) from text and frame.
struct HudTheme {
    const FontFamily* font = nullptr;  // labels; not owned
    std::uint32_t text = 0xff000000;
    std::uint32_t textDim = 0xff000000;
    std::uint32_t background = 0xff000000;  // idle buttons and lists
    std::uint32_t frame = 0xff000000;  // panel edges and highlights
    std::uint32_t frameDim = 0xff000000;  // panel outlines and box borders
    std::uint32_t checkTag = 0xff000000;
    std::uint32_t worldTag = 0xff000000;
    std::uint32_t textBright = 0xff000000;  // hovered and selected labels
    std::string talkLeft;
    std::string talkRight;
    std::string moneyName = "WATER";
    std::string moneyUnit = "L";
};

struct PointerState {
    float x = -1, y = -1;  // canvas pixels; (-1, -1) before the first mouse event
    bool clicked = false;  // the left button went down in this frame
    int wheel = 0;  // steps of this frame, positive away from the user
};

// One row of a scroll list.
struct ListRow {
    std::string label;
    std::string value;  // drawn right-aligned; may be empty
    bool dim = false;
    bool marked = false;  // drawn with the prefix "* "
};

}  // namespace bw
