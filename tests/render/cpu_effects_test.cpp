// What the Renderer draws on the CPU for SDL2's software renderer is SDL's own picture, to the
// level: the blend, add and multiply arithmetic for every source, alpha and target value; a frame
// of glows, fades, tints, shadow unions and sprites drawn in an effect batch and once through SDL,
// at 1x, at 2x and on a layer, many of them partly outside the target; and sprites at twice their
// size against SDL's own stretched copies.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/colour.hpp"
#include "render/cpu_blend.hpp"
#include "render/sdl_adapter.hpp"
#include "tests/render/software_canvas.hpp"

namespace bw {
namespace {

using test::SoftwareCanvas;

// Draws the same content twice, once through SDL and once through the CPU code, and requires equal
// pixels. The first tests feed the row functions whole grids of values beside SDL's blits and
// fills. The later ones build sprites in a fresh software canvas, draw a fixed scene with or
// without an effect batch, and read the target back. Positions and colours come from loop
// counters, so both runs get identical input. A shared comparison counts the differing pixels and
// reports the first three.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The 256x256 size gives one column for each channel value and one row for each alpha. The result
// is null if SDL can't create the surface.
Surface surface(Uint32 format) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format)); }

// The pitch is in bytes and may exceed the visible width, so the step is made on a byte pointer
// before the cast to pixels.
std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// Wraps instead of clamping, for negative input too: 255 - 69 * 11 is -504, which becomes 8.
std::uint8_t byte(int v) { return static_cast<std::uint8_t>(v & 255); }

// Source pixel (x, y) has colour channels x, 255 - x and 7x (mod 256) and alpha y; the target is
// filled with one value per pass, its alpha another, so every source, alpha and target value meets.
TEST(CpuBlend, GivesSdlsBlitsForEveryValue) {
    // All three functions take target row, source row and pixel count, so one loop can test them
    // against the matching SDL blend mode.
    struct Case {
        const char* what;
        Uint32 sourceFormat;
        SDL_BlendMode mode;
        void (*blend)(std::uint32_t*, const std::uint32_t*, std::size_t);
    } cases[] = {
        {"blend of an ARGB8888 picture", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, cpu_blend::blendRow},
        {"blend of a picture in the target's order", SDL_PIXELFORMAT_ABGR8888, SDL_BLENDMODE_BLEND, cpu_blend::blendSameOrderRow},
        {"additive copy of an ARGB8888 picture", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_ADD, cpu_blend::addRow},
    };
    for (const Case& c : cases) {
        const Surface src = surface(c.sourceFormat), dst = surface(SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(src && dst);
        // SDL_MapRGBA places the channels by the surface's own format, so the same colours serve
        // both source orders.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) row(src.get(), y)[x] = SDL_MapRGBA(src->format, byte(x), byte(255 - x), byte(7 * x), byte(y));
        SDL_SetSurfaceBlendMode(src.get(), c.mode);
        std::vector<std::uint32_t> ours(256 * 256);
        std::size_t off = 0;
        for (int t = 0; t < 256; ++t) {
            // The multipliers 3 and 37 are odd, so over 256 passes each channel and the alpha take
            // every value once. Pass 1, for example, fills with 1, 254, 3 and alpha 48.
            const std::uint32_t fill = packColour(byte(t), byte(255 - t), byte(3 * t), byte(37 * t + 11));
            for (int y = 0; y < 256; ++y) std::fill_n(row(dst.get(), y), 256, fill);
            // Both targets are filled again in every pass, because blending overwrites them and
            // the next pass must start from equal pixels.
            std::fill(ours.begin(), ours.end(), fill);
            ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
            for (int y = 0; y < 256; ++y) c.blend(ours.data() + y * 256, row(src.get(), y), 256);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    const std::uint32_t want = row(dst.get(), y)[x], got = ours[static_cast<std::size_t>(y * 256 + x)];
                    // The counter rises for every difference, but only the first three are
                    // printed; otherwise one wrong formula could flood the log with millions of
                    // lines.
                    if (want != got && ++off <= 3)
                        ADD_FAILURE() << c.what << ": source " << x << " alpha " << y << " on " << std::hex << fill
                                      << " gives " << got << ", SDL " << want;
                }
        }
        EXPECT_EQ(off, 0u) << c.what;
    }
}

TEST(CpuBlend, MultiplyGivesSdlsMultiplyingFillForEveryValue) {
    const Surface target = surface(SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(target);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_MOD);
    std::vector<std::uint32_t> ours(256 * 256);
    std::size_t off = 0;
    for (int f = 0; f < 256; ++f) {
        // The pixels are written straight into the surface, so SDL must have no drawing left
        // waiting when this runs; the flush below sees to that.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                row(target.get(), y)[x] = ours[static_cast<std::size_t>(y * 256 + x)] = packColour(byte(x), byte(y), byte(x ^ y), byte(255 - x));
        // The alpha of 9 goes to multiplyRow while SDL is given 255. Equal results therefore also
        // show that the colour's alpha plays no part in multiplying.
        const std::uint32_t colour = packColour(byte(f), byte(255 - f), byte(5 * f), 9);
        SDL_SetRenderDrawColor(sdl, redOf(colour), greenOf(colour), blueOf(colour), 255);
        SDL_RenderFillRect(sdl, nullptr);
        // SDL queues render commands, so without the flush the fill might not have reached the
        // surface when its pixels are compared.
        SDL_RenderFlush(sdl);
        // The whole picture is passed as one row of 65536 pixels, which works because the vector
        // has no padding between rows.
        cpu_blend::multiplyRow(ours.data(), ours.size(), colour);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (row(target.get(), y)[x] != ours[static_cast<std::size_t>(y * 256 + x)] && ++off <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " times " << std::hex << colour;
    }
    // The renderer draws into the surface, so it goes first; the surface is freed when the
    // function returns.
    SDL_DestroyRenderer(sdl);
    EXPECT_EQ(off, 0u);
}

// A page of sprites made in code: an opaque diamond with transparent corners, a block with partly
// transparent pixels, and a small opaque square.
struct Sprites {
    SpriteAtlas atlas;

    // The page starts fully transparent, and the three shapes are written to areas that don't
    // overlap.
    explicit Sprites(Renderer& r) {
        const int w = 64, h = 32;
        std::vector<std::uint32_t> page(static_cast<std::size_t>(w * h), 0);
        // Distances are measured from the centre at 15.5, 7.5. In the top row the vertical part is
        // already 0.9375, so only columns 15 and 16 stay within 1; a corner reaches about 1.9 and
        // stays transparent.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                if (std::abs(static_cast<float>(x) - 15.5f) / 16 + std::abs(static_cast<float>(y) - 7.5f) / 8 <= 1)
                    page[static_cast<std::size_t>(y * w + x)] = packColour(byte(x * 8), byte(200 - y * 9), 90);
        // Alpha runs from 0 at the top left and wraps past 255: the last pixel gives 253 + 121 =
        // 374, stored as 118. Low and high alphas thus meet within one small sprite.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                page[static_cast<std::size_t>((16 + y) * w + 32 + x)] = packColour(byte(250 - x * 20), byte(y * 21), 130, byte(x * 23 + y * 11));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) page[static_cast<std::size_t>(y * w + 50 + x)] = packColour(30, 220, 40);
        TextureHandle t = sdl::textureFromPixels(r.sdlRenderer(), page.data(), w, h);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The renderer takes over the texture here; the atlas keeps plain handles, so it must not
        // be used after the renderer is gone.
        r.adoptTexture(t);
        atlas.texture = t;
        atlas.pageTextures = {t};
        // After the id come the position and size on the page, then the anchor. These must match
        // the rectangles written above, or the sprites would show empty page.
        atlas.sprites = {{"diamond", 0, 0, 32, 16, 16, 8}, {"soft", 32, 16, 12, 12, 6, 11}, {"square", 50, 0, 6, 6, 3, 3}};
    }
};

// One sprite to draw: an index into the atlas, a canvas position, and the alpha and tint it is
// modulated with.
struct Draw {
    std::size_t sprite;
    float x, y;
    std::uint8_t alpha;
    std::uint32_t tint;
};

// Sprites in view, partly outside each edge, on fractional positions, plain and modulated.
std::vector<Draw> spriteDraws() {
    std::vector<Draw> draws;
    // Positions run from -30 to past the right and bottom edges of the 640x360 canvas. Tints and
    // low alphas follow different cycles, so they mostly come apart; draw 38 has both.
    for (int i = 0; i < 90; ++i) {
        const float x = static_cast<float>((i * 53) % 700) - 30 + 0.25f * static_cast<float>(i % 4);
        const float y = static_cast<float>((i * 37) % 420) - 30 + 0.5f * static_cast<float>(i % 3);
        draws.push_back({static_cast<std::size_t>(i % 3), x, y, static_cast<std::uint8_t>(i % 11 == 5 ? 70 : 255),
                         i % 7 == 3 ? packColour(255, 80, 96) : 0xffffffffu});
    }
    return draws;
}

void drawSprites(Renderer& r, const Sprites& sprites) {
    for (const Draw& d : spriteDraws()) r.drawSprite(sprites.atlas, sprites.atlas.sprites[d.sprite], d.x, d.y, d.alpha, d.tint);
}

// The batch flag is the only difference between the two runs being compared, so everything else
// here must stay independent of it.
test::Picture frame(int outW, int outH, bool onLayer, bool batch) {
    SoftwareCanvas sc(outW, outH);
    EXPECT_TRUE(sc.ok());
    Renderer& r = sc.r();
    r.allow2x = true;
    const Sprites sprites(r);
    r.beginFrame(packColour(40, 60, 80));
    // The layer is opened before the batch and composited after the batch ends, so the batch lies
    // wholly inside it.
    if (onLayer) r.beginLayer();
    if (batch) r.beginEffectBatch();
    drawSprites(r, sprites);  // the ground, before anything but sprites
    // The two shapes overlap, for instance at (280, 130), and both reach outside the canvas, which
    // brings in joining and clipping together.
    const std::vector<std::vector<PointF>> shadows = {{{10, 10}, {350, 30}, {300, 200}, {-20, 150}},
                                                      {{200, 100}, {660, 120}, {600, 380}}};
    r.fillPolygonUnion(shadows, 0x4812161Bu);
    r.fillRect(100.5f, 80, 60, 40, packColour(200, 30, 30, 140));  // drawn by SDL between the effects
    drawSprites(r, sprites);
    r.tintCanvas(packColour(201, 177, 140));
    // Glow 1 is centred at (57.37, 21.61) with radii 31.3 and 18. The fractions make the edges
    // fall between pixels, and every ninth glow is fully opaque.
    for (int i = 0; i < 70; ++i) {
        const PointF centre{static_cast<float>((i * 97) % 720) - 40 + 0.37f * static_cast<float>(i % 5),
                            static_cast<float>((i * 61) % 440) - 40 + 0.61f * static_cast<float>(i % 3)};
        const float rx = static_cast<float>(2 + (i * 29) % 150) + 0.3f, ry = static_cast<float>(1 + (i * 17) % 90);
        const std::uint32_t colour = packColour(byte(i * 37), byte(255 - i * 11), byte(i * 5), byte(i % 9 == 0 ? 255 : i * 13));
        r.drawGlow(centre, rx, ry, colour, i % 6 == 1);
    }
    r.drawGlow({320, 180}, 32, 32, packColour(255, 240, 200, 200), false);  // the texture's own size
    r.drawFadeRect(0, 0, 640, 162, packColour(200, 160, 96, 120));
    // Runs from x -30.5 to 669.5 and down to y 390, so it is cut off at the left, right and
    // bottom.
    r.drawFadeRect(-30.5f, 300, 700, 90, packColour(20, 40, 200, 255));
    // A slanted strip 1.2 pixels wide, where a small difference in edge rounding would change
    // which pixels are covered.
    const PointF streak[] = {{100, 100}, {101.2f, 100}, {98, 116}, {96.8f, 116}};
    r.fillPolygon(streak, packColour(255, 255, 255, 90));
    r.drawGlow({600, 20}, 9, 4, packColour(255, 230, 170, 60), false);
    if (batch) r.endEffectBatch();
    if (onLayer) r.compositeLayer(packColour(250, 200, 150, 220));
    return sc.readTarget();
}

void expectSamePictures(const test::Picture& got, const test::Picture& want, const std::string& what) {
    // The sizes are checked first because the loop below uses one index for both pictures.
    ASSERT_EQ(got.w, want.w) << what;
    ASSERT_EQ(got.pixels.size(), want.pixels.size()) << what;
    std::size_t off = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] != want.pixels[i] && ++off <= 3)
            ADD_FAILURE() << what << ": pixel " << i % static_cast<std::size_t>(got.w) << "," << i / static_cast<std::size_t>(got.w)
                          << std::hex << " is " << got.pixels[i] << ", SDL makes " << want.pixels[i];
    }
    EXPECT_EQ(off, 0u) << what;
}

TEST(EffectBatch, DrawsWhatSdlDraws) {
    struct Case {
        const char* what;
        int outW, outH;
        bool onLayer;
    } cases[] = {{"canvas at 1x", 640, 360, false}, {"canvas at 2x", 1280, 720, false}, {"layer at 1x", 640, 360, true}};
    for (const Case& c : cases) {
        // The batch is off for this one, which makes it the reference the batched frame must
        // equal.
        const test::Picture viaSdl = frame(c.outW, c.outH, c.onLayer, false);
        expectSamePictures(frame(c.outW, c.outH, c.onLayer, true), viaSdl, c.what);
    }
}

// More glows of distinct colours and sizes than the CPU path keeps stretched, then the first
// ones again after they were let go: still SDL's picture.
test::Picture manyGlows(bool batch) {
    SoftwareCanvas sc(640, 360);
    EXPECT_TRUE(sc.ok());
    Renderer& r = sc.r();
    r.beginFrame(packColour(40, 60, 80));
    if (batch) r.beginEffectBatch();
    // The second pass repeats the same 400 glows, so those drawn first return after many others
    // have been used.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 400; ++i) {
            const PointF centre{static_cast<float>((i * 37) % 640), static_cast<float>((i * 23) % 360)};
            // Red and green repeat after 256 glows, but alpha then differs: glow 0 has 20 and glow
            // 256 has 76, so their colours remain distinct.
            r.drawGlow(centre, static_cast<float>(2 + i % 9), static_cast<float>(1 + i % 4),
                       packColour(byte(i), byte(3 * i), 200, byte(20 + i % 200)), i % 5 == 0);
        }
    }
    if (batch) r.endEffectBatch();
    return sc.readTarget();
}

TEST(EffectBatch, DrawsWhatSdlDrawsWhenStretchedGlowsAreLetGo) {
    expectSamePictures(manyGlows(true), manyGlows(false), "400 glows twice");
}

// The sprites as SDL's software renderer copies them itself, stretched at 2x.
test::Picture copiedBySdl(int outW, int outH) {
    // The texture is copied without drawSprite, so the result doesn't depend on the code under
    // test.
    SoftwareCanvas sc(outW, outH);
    EXPECT_TRUE(sc.ok());
    sc.r().allow2x = true;
    const Sprites sprites(sc.r());
    sc.r().beginFrame(packColour(40, 60, 80));
    SDL_Renderer* sdl = sc.r().sdlRenderer();
    for (const Draw& d : spriteDraws()) {
        const Sprite& s = sprites.atlas.sprites[d.sprite];
        const SDL_Rect src{s.x, s.y, s.w, s.h};
        // The position is rounded down before the anchor is taken off, the placement drawSprite
        // must match. Draw 1 at (23.25, 7.5) with anchor (6, 11) lands at (17, -4).
        const SDL_FRect dst{std::floor(d.x) - static_cast<float>(s.anchorX), std::floor(d.y) - static_cast<float>(s.anchorY),
                            static_cast<float>(s.w), static_cast<float>(s.h)};
        // Alpha and colour modulation are state on the shared texture, so both are set for each
        // copy, or the previous sprite's tint would carry over.
        SDL_SetTextureAlphaMod(sprites.atlas.texture, d.alpha);
        SDL_SetTextureColorMod(sprites.atlas.texture, redOf(d.tint), greenOf(d.tint), blueOf(d.tint));
        SDL_RenderCopyF(sdl, sprites.atlas.texture, &src, &dst);
    }
    return sc.readTarget();
}

// The target is read after the second pass, so the picture compared is the one drawn from the
// reused copies.
test::Picture copiedByRenderer(int outW, int outH, bool batch) {
    SoftwareCanvas sc(outW, outH);
    EXPECT_TRUE(sc.ok());
    sc.r().allow2x = true;
    const Sprites sprites(sc.r());
    for (int pass = 0; pass < 2; ++pass) {  // copies made on the first pass, used again on the second
        sc.r().beginFrame(packColour(40, 60, 80));
        if (batch) sc.r().beginEffectBatch();
        drawSprites(sc.r(), sprites);
        if (batch) sc.r().endEffectBatch();
    }
    return sc.readTarget();
}

TEST(SpriteCopies, DrawWhatSdlCopiesAtBothScales) {
    for (const auto& [outW, outH] : {std::pair{640, 360}, std::pair{1280, 720}}) {
        // One reference serves both comparisons, so sprites must look the same inside and outside
        // a batch.
        const test::Picture want = copiedBySdl(outW, outH);
        const std::string size = std::to_string(outW) + "x" + std::to_string(outH);
        expectSamePictures(copiedByRenderer(outW, outH, false), want, size);
        expectSamePictures(copiedByRenderer(outW, outH, true), want, size + " in a batch");
    }
}

}  // namespace
}  // namespace bw
