// Small pixel-art sprites made in code for the scene's pictures and benchmark: sand tiles with
// variants, gravel, a rock wall block, the pump, a lamp post with flame frames, figures with walking
// frames, a knife, a canteen and a blood mark. Deterministic: the same call gives the same pixels.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"
#include "render/sprite_atlas.hpp"

namespace bw::bench {

struct Art {
    std::string id;
    int w = 0, h = 0, anchorX = 0, anchorY = 0;
    std::vector<std::uint32_t> px;  // 0xAABBGGRR, rows top to bottom

    Art(std::string name, int width, int height, int ax, int ay)
        : id(std::move(name)), w(width), h(height), anchorX(ax), anchorY(ay),
          px(static_cast<std::size_t>(width * height), 0) {}
    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, std::uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
};

inline std::uint32_t artHash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// The colour r, g, b (0..255) scaled by percent, opaque.
inline std::uint32_t shade(int r, int g, int b, int percent) {
    const auto c = [&](int v) { return static_cast<std::uint32_t>(std::clamp(v * percent / 100, 0, 255)); };
    return c(r) | c(g) << 8 | c(b) << 16 | 0xff000000u;
}

// A ground diamond 64x32, grainy, with ripples on sand.
inline Art tileArt(std::string id, int r, int g, int b, int seed, bool ripples) {
    Art a(std::move(id), 64, 32, 32, 16);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = std::abs(x + 0.5f - 32) / 32, dy = std::abs(y + 0.5f - 16) / 16;
            if (dx + dy > 1) continue;
            int p = 88 + static_cast<int>(artHash(x, y, seed) % 4) * 6;
            if (ripples && (x + 2 * y + seed * 5) % 13 == 0) p -= 14;
            if (dx + dy > 0.93f && y >= 16) p -= 18;  // the near edges a little darker
            a.set(x, y, shade(r, g, b, p));
        }
    return a;
}

// A block standing on a cell: lit top, left face in shadow, right face half lit, courses of stone.
inline Art blockArt(std::string id, int r, int g, int b, int height) {
    Art a(std::move(id), 64, height + 32, 32, height + 16);
    for (int x = 0; x < 64; ++x) {
        const bool left = x < 32;
        const float edge = left ? 16 + x / 2.0f : 32 - (x - 32) / 2.0f;
        for (int y = 0; y < height + 32; ++y) {
            const float dx = std::abs(x + 0.5f - 32) / 32, dy = std::abs(y + 0.5f - 16) / 16;
            if (dx + dy <= 1) {
                a.set(x, y, shade(r, g, b, 112 + static_cast<int>(artHash(x, y, 3) % 3) * 4));
            } else if (y > 15 && y < edge + static_cast<float>(height)) {  // below the top, no seam
                const int course = static_cast<int>((static_cast<float>(y) - edge) / 8);
                const bool mortar = static_cast<int>(static_cast<float>(y) - edge) % 8 == 0 ||
                                    (x + course * 8) % 16 == (left ? 0 : 8);
                a.set(x, y, shade(r, g, b, (left ? 62 : 84) - (mortar ? 16 : 0)));
            }
        }
    }
    return a;
}

inline Art pumpArt() {
    Art a("pump", 32, 48, 16, 42);
    a.fill(9, 34, 23, 44, shade(90, 80, 70, 100));  // the plinth
    a.fill(12, 12, 20, 36, shade(70, 110, 130, 100));  // the barrel
    a.fill(12, 12, 14, 36, shade(70, 110, 130, 70));
    a.fill(20, 16, 27, 19, shade(70, 110, 130, 80));  // the spout
    a.fill(26, 19, 28, 22, shade(70, 110, 130, 80));
    for (int i = 0; i < 8; ++i) a.set(11 - i, 12 - i / 2, shade(60, 60, 60, 100));  // the handle
    a.fill(11, 10, 21, 12, shade(60, 60, 60, 100));
    return a;
}

inline Art lampArt(std::string id, int flame) {
    Art a(std::move(id), 16, 56, 8, 52);
    a.fill(7, 8, 9, 53, shade(60, 55, 50, 100));
    a.fill(5, 51, 11, 54, shade(60, 55, 50, 100));
    a.fill(4, 2, 12, 9, shade(40, 40, 40, 100));
    const int glow[3][3] = {{255, 210, 120}, {255, 170, 80}, {255, 235, 170}};
    a.fill(5, 3, 11, 8, shade(glow[flame][0], glow[flame][1], glow[flame][2], 100));
    return a;
}

// A standing figure 20x44 facing east, west or south, legs apart on odd walking frames.
inline Art figureArt(std::string id, int r, int g, int b, int facing, int walk) {
    Art a(std::move(id), 20, 44, 10, 42);
    const std::uint32_t skin = shade(214, 160, 120, 100), dark = shade(r, g, b, 60), cloth = shade(r, g, b, 100);
    const int stride = walk % 2 == 1 ? 2 : 0;
    a.fill(7 - stride, 30, 9 - stride, 42, dark);
    a.fill(11 + stride, 30, 13 + stride, 42, dark);
    a.fill(6, 16, 14, 31, cloth);
    a.fill(6, 16, 8, 31, dark);
    a.fill(7, 6, 13, 15, skin);
    a.fill(7, 5, 13, 8, shade(60, 40, 30, 100));  // hair
    if (facing == 1) a.set(12, 10, 0xff202020u);
    if (facing == 3) a.set(7, 10, 0xff202020u);
    if (facing == 2) {
        a.set(8, 10, 0xff202020u);
        a.set(11, 10, 0xff202020u);
    }
    return a;
}

inline Art fallenArt(std::string id, int r, int g, int b) {
    Art a(std::move(id), 40, 12, 20, 8);
    a.fill(4, 4, 26, 10, shade(r, g, b, 80));
    a.fill(26, 3, 33, 10, shade(214, 160, 120, 90));
    a.fill(0, 6, 4, 9, shade(r, g, b, 55));
    return a;
}

inline std::vector<Art> sceneArt() {
    std::vector<Art> art;
    art.push_back(tileArt("sand", 200, 160, 96, 1, true));
    art.push_back(tileArt("sand.1", 196, 154, 92, 2, true));
    art.push_back(tileArt("sand.2", 206, 168, 104, 3, false));
    art.push_back(tileArt("gravel", 120, 108, 96, 4, false));
    art.push_back(blockArt("rock", 112, 96, 80, 64));
    art.push_back(pumpArt());
    art.push_back(lampArt("lamp", 0));
    art.push_back(lampArt("lamp.f1", 1));
    art.push_back(lampArt("lamp.f2", 2));
    art.push_back(figureArt("player.east", 240, 192, 32, 1, 0));
    art.push_back(figureArt("player.east.walk1", 240, 192, 32, 1, 1));
    art.push_back(figureArt("warden.south", 64, 150, 64, 2, 0));
    art.push_back(figureArt("warden.west", 64, 150, 64, 3, 0));
    art.push_back(fallenArt("raider.dead", 150, 60, 50));
    Art knife("held.knife.east", 8, 3, -5, 21);
    knife.fill(0, 1, 3, 2, shade(90, 60, 40, 100));
    knife.fill(3, 0, 8, 2, shade(210, 215, 220, 100));
    art.push_back(knife);
    Art canteen("canteen", 10, 12, 5, 10);
    canteen.fill(1, 3, 9, 12, shade(70, 120, 60, 100));
    canteen.fill(3, 0, 7, 3, shade(60, 60, 60, 100));
    art.push_back(canteen);
    Art blood("blood", 28, 12, 14, 6);  // pale, so the mark's colour tints it
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 28; ++x) {
            const float dx = (x - 13.5f) / 14, dy = (y - 5.5f) / 6;
            if (dx * dx + dy * dy < 1 && artHash(x, y, 9) % 5 != 0) blood.set(x, y, 0xffe0e0e0u);
        }
    art.push_back(blood);
    return art;
}

// The art on one page, one sprite per 64x96 slot, as an atlas the Renderer owns the page of.
inline SpriteAtlas sceneAtlas(Renderer& renderer) {
    const std::vector<Art> art = sceneArt();
    const int columns = 8, slotW = 64, slotH = 96;
    const int rows = static_cast<int>((art.size() + columns - 1) / columns);
    std::vector<std::uint32_t> page(static_cast<std::size_t>(columns * slotW * rows * slotH), 0);
    SpriteAtlas atlas;
    for (std::size_t i = 0; i < art.size(); ++i) {
        const Art& a = art[i];
        const int ox = static_cast<int>(i % columns) * slotW, oy = static_cast<int>(i / columns) * slotH;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                page[static_cast<std::size_t>((oy + y) * columns * slotW + ox + x)] = a.px[static_cast<std::size_t>(y * a.w + x)];
        Sprite s;
        s.id = a.id;
        s.x = ox;
        s.y = oy;
        s.w = a.w;
        s.h = a.h;
        s.anchorX = a.anchorX;
        s.anchorY = a.anchorY;
        atlas.sprites.push_back(s);
    }
    std::sort(atlas.sprites.begin(), atlas.sprites.end(), [](const Sprite& a, const Sprite& b) { return a.id < b.id; });
    SDL_Texture* t = sdl::textureFromPixels(renderer.sdlRenderer(), page.data(), columns * slotW, rows * slotH);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        renderer.adoptTexture(t);
    }
    atlas.texture = t;
    atlas.pageTextures = {t};
    return atlas;
}

}  // namespace bw::bench
