// Fonts made in the test: a metrics-only font for layout, and a legible 3x5 pixel font with a
// double-resolution twin for drawing, with their images built in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "render/font.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw::test {

// Every printable ASCII character and 'é' advance 6; line height 16; no texture.
inline Font metricsFont(bool withQuestionMark = true) {
    Font f;
    f.size = 16;
    f.lineHeight = 16;
    f.ascent = 12;
    for (std::uint32_t cp = 32; cp < 127; ++cp) {
        if (cp == '?' && !withQuestionMark) continue;
        f.glyphs.push_back({cp, 0, 0, 5, 7, 0, -7, 6});
    }
    f.glyphs.push_back({233, 0, 0, 5, 7, 0, -7, 6});
    return f;
}

// 3x5 patterns, rows top to bottom separated by '|'; lower case draws as upper case.
inline const std::vector<std::pair<char, std::string_view>>& pixelPatterns() {
    static const std::vector<std::pair<char, std::string_view>> patterns = {
        {' ', "...|...|...|...|..."}, {'!', ".#.|.#.|.#.|...|.#."}, {'-', "...|...|###|...|..."},
        {'.', "...|...|...|...|.#."}, {'/', "..#|..#|.#.|#..|#.."}, {'0', "###|#.#|#.#|#.#|###"},
        {'1', ".#.|##.|.#.|.#.|###"}, {'2', "###|..#|###|#..|###"}, {'3', "###|..#|.##|..#|###"},
        {'4', "#.#|#.#|###|..#|..#"}, {'5', "###|#..|###|..#|###"}, {'6', "###|#..|###|#.#|###"},
        {'7', "###|..#|..#|.#.|.#."}, {'8', "###|#.#|###|#.#|###"}, {'9', "###|#.#|###|..#|###"},
        {':', "...|.#.|...|.#.|..."}, {'?', "###|..#|.##|...|.#."}, {'A', ".#.|#.#|###|#.#|#.#"},
        {'B', "##.|#.#|##.|#.#|##."}, {'C', ".##|#..|#..|#..|.##"}, {'D', "##.|#.#|#.#|#.#|##."},
        {'E', "###|#..|##.|#..|###"}, {'F', "###|#..|##.|#..|#.."}, {'G', ".##|#..|#.#|#.#|.##"},
        {'H', "#.#|#.#|###|#.#|#.#"}, {'I', "###|.#.|.#.|.#.|###"}, {'J', "..#|..#|..#|#.#|.#."},
        {'K', "#.#|#.#|##.|#.#|#.#"}, {'L', "#..|#..|#..|#..|###"}, {'M', "#.#|###|###|#.#|#.#"},
        {'N', "##.|#.#|#.#|#.#|#.#"}, {'O', ".#.|#.#|#.#|#.#|.#."}, {'P', "##.|#.#|##.|#..|#.."},
        {'Q', ".#.|#.#|#.#|##.|.##"}, {'R', "##.|#.#|##.|#.#|#.#"}, {'S', ".##|#..|.#.|..#|##."},
        {'T', "###|.#.|.#.|.#.|.#."}, {'U', "#.#|#.#|#.#|#.#|###"}, {'V', "#.#|#.#|#.#|#.#|.#."},
        {'W', "#.#|#.#|###|###|#.#"}, {'X', "#.#|#.#|.#.|#.#|#.#"}, {'Y', "#.#|#.#|.#.|.#.|.#."},
        {'Z', "###|..#|.#.|#..|###"},
    };
    return patterns;
}

inline bool patternBit(std::string_view pattern, int col, int row) { return pattern[row * 4 + col] == '#'; }

// Layout of the pixel font: glyphs 3x5 with their top 5 pixels above the baseline, advance 4;
// the twin's glyphs are the same patterns at twice the size with odd offsets (1, -11), so a
// half-pixel placement shows on a 2x canvas.
inline constexpr int kPixelAdvance = 4, kPixelAscent = 6, kPixelLineHeight = 8;
inline constexpr int kTwinXoff = 1, kTwinYoff = -11;

struct PixelFontImage {
    Font font;
    std::vector<std::uint32_t> pixels;  // packed 0xAABBGGRR, the memory order of RGBA bytes
    int width = 0, height = 0;
};

inline PixelFontImage pixelFontImage(int scale) {
    const auto& patterns = pixelPatterns();
    const int cellW = 4 * scale, cellH = 6 * scale, columns = 16;
    std::vector<std::pair<std::uint32_t, std::string_view>> chars;
    for (const auto& [c, p] : patterns) {
        chars.emplace_back(static_cast<unsigned char>(c), p);
        if (std::isupper(static_cast<unsigned char>(c))) chars.emplace_back(std::tolower(c), p);
    }
    std::sort(chars.begin(), chars.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    PixelFontImage img;
    img.width = columns * cellW;
    img.height = static_cast<int>((chars.size() + columns - 1) / columns) * cellH;
    img.pixels.assign(static_cast<std::size_t>(img.width * img.height), 0);
    img.font.size = 8 * scale;
    img.font.lineHeight = kPixelLineHeight * scale;
    img.font.ascent = kPixelAscent * scale;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int gx = static_cast<int>(i % columns) * cellW, gy = static_cast<int>(i / columns) * cellH;
        for (int row = 0; row < 5 * scale; ++row) {
            for (int col = 0; col < 3 * scale; ++col) {
                if (patternBit(chars[i].second, col / scale, row / scale)) {
                    img.pixels[static_cast<std::size_t>((gy + row) * img.width + gx + col)] = 0xffffffff;
                }
            }
        }
        Glyph g{chars[i].first, gx, gy, 3 * scale, 5 * scale, 0, -5, kPixelAdvance};
        if (scale == 2) {
            g.xoff = kTwinXoff;
            g.yoff = kTwinYoff;
            g.advance = 2 * kPixelAdvance;
        }
        img.font.glyphs.push_back(g);
    }
    return img;
}

// The pixel font with its textures on the renderer (and without a twin when asked).
inline FontFamily pixelFontFamily(Renderer& renderer, bool withTwin = true) {
    FontFamily family;
    for (int scale : {1, 2}) {
        if (scale == 2 && !withTwin) break;
        PixelFontImage img = pixelFontImage(scale);
        SDL_Texture* t = sdl::textureFromPixels(renderer.sdlRenderer(), img.pixels.data(), img.width, img.height);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sdl::setTextureScaleMode(t, sdl::ScaleMode::Nearest);
        renderer.adoptTexture(t);
        img.font.texture = t;
        (scale == 1 ? family.regular : family.twin) = std::move(img.font);
    }
    return family;
}

}  // namespace bw::test
