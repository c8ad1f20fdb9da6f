// One drawing step of a frame as the Renderer keeps it when it holds frames back for comparison:
// a clear, a fill, an outline or a copy from a texture, with everything that decides its pixels.
// Two frames whose lists are equal draw the same picture.
#pragma once

#include <cstdint>

#include "render/geometry.hpp"
#include "render/texture.hpp"

namespace bw {

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Clear,  // the canvas becomes the target, cleared to colour
        Fill,  // rect filled with colour
        Outline,  // a one-pixel frame inside rect
        Glyph,  // texture's source rectangle to rect, colour and alpha modulated by colour
        Sprite,  // the same, with the modulation put back to white afterwards
    };
    Kind kind = Kind::Fill;
    std::uint32_t colour = 0;  // 0xAABBGGRR
    RectF rect;  // in logical pixels of the canvas
    TextureHandle texture = nullptr;
    std::int32_t sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle of a copy, in texture pixels

    bool operator==(const DrawCommand&) const = default;

    static DrawCommand shape(Kind kind, const RectF& rect, std::uint32_t colour) {
        DrawCommand c;
        c.kind = kind;
        c.colour = colour;
        c.rect = rect;
        return c;
    }
    static DrawCommand copy(Kind kind, TextureHandle texture, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                            std::int32_t sh, const RectF& rect, std::uint32_t colour) {
        DrawCommand c = shape(kind, rect, colour);
        c.texture = texture;
        c.sx = sx;
        c.sy = sy;
        c.sw = sw;
        c.sh = sh;
        return c;
    }
};

}  // namespace bw
