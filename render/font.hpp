// Bitmap fonts as text drawing reads them: glyph rectangles in one image, sorted by code point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schema/field.hpp"
#include "render/texture.hpp"

namespace bw {

// One character: its rectangle in the font image, where that rectangle goes relative to the pen
// on the baseline, and how far the pen then moves. An empty rectangle draws nothing but advances.
struct Glyph {
    std::uint32_t codepoint = 0;
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::int32_t xoff = 0, yoff = 0;
    std::int32_t advance = 0;

    bool operator==(const Glyph&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Glyph::codepoint, "codepoint", "Codepoint"));
        visit(field(&Glyph::x, "x", "X"));
        visit(field(&Glyph::y, "y", "Y"));
        visit(field(&Glyph::w, "w", "W"));
        visit(field(&Glyph::h, "h", "H"));
        visit(field(&Glyph::xoff, "xoff", "X offset"));
        visit(field(&Glyph::yoff, "yoff", "Y offset"));
        visit(field(&Glyph::advance, "advance", "Advance"));
    }
};

struct Font {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string image;  // glyph image file, relative to the font's folder
    std::int32_t size = 16;  // half of it is the width of a character the font lacks
    std::int32_t lineHeight = 16;
    std::int32_t ascent = 12;  // top of a line to its baseline
    std::vector<Glyph> glyphs;  // ascending codepoint, so lookups can halve
    TextureHandle texture = nullptr;  // owned by the Renderer

    // The font file's keys; the texture comes from the image, not the file.
    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Font::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&Font::id, "id", "ID").notOverridable().required());
        visit(textField(&Font::image, "image", "Atlas image").required());
        visit(field(&Font::size, "size", "Size"));
        visit(field(&Font::lineHeight, "lineHeight", "Line height"));
        visit(field(&Font::ascent, "ascent", "Ascent"));
        visit(field(&Font::glyphs, "glyphs", "Glyphs"));
    }
};

// A font and its double-resolution twin, which text drawing takes on a 2x canvas. The twin
// counts as present only when its texture is set.
struct FontFamily {
    Font regular;
    Font twin;
};

}  // namespace bw
