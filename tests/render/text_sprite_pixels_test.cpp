// Exact pixels of text (regular font at 1x, twin at 2x), sprites with colour modulation, and
// screenshots.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>

#include "render/colour.hpp"
#include "render/text_layout.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw {
namespace {

using test::SoftwareCanvas;

// Draws through the real renderer onto a software canvas and reads the result back, so placement,
// scaling and tinting are checked to the pixel. Text is compared with a set of covered pixels
// computed separately from the same patterns the font images were built from. Sprites are probed
// at their corners, just inside and just outside. Screenshots are written to temporary files and
// decoded again. Draw positions are in canvas pixels while read-back positions are in texture
// pixels, twice as many per axis on a 1280x720 canvas with allow2x set.
constexpr std::uint32_t kClear = 0xff0d1114;
// Colours are packed 0xAABBGGRR, so kClear has red 0x14, green 0x11 and blue 0x0d. Pure green
// looks the same with red and blue swapped; the sprite and screenshot tests use colours that would
// show such a swap.
constexpr std::uint32_t kGreen = 0xff00ff00;

std::string_view patternOf(char c) {
    for (const auto& [ch, p] : test::pixelPatterns()) {
        if (ch == c) return p;
    }
    // patternBit indexes without a range check, so strings given to expectedInk must consist of
    // characters in the pattern table; lower case is fine, as it is folded to upper case first.
    return {};
}

// The texture pixels a line of pixel-font text should cover: each glyph's pattern at
// (pen + xoff, baseline + yoff), everything scaled to texture pixels; the twin's offsets are in
// its own (double) pixels.
std::set<std::pair<int, int>> expectedInk(std::string_view text, int penX, int baseline, int scale, bool twin) {
    std::set<std::pair<int, int>> ink;
    for (char c : text) {
        const std::string_view p = patternOf(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        // For pen 10 and baseline 11 at 2x, the twin starts at 2 * 10 + 1 = 21 and 2 * 11 - 11 =
        // 11, the enlarged regular font at 20 and 2 * (11 - 5) = 12. The one-pixel difference
        // tells which font was drawn.
        const int left = twin ? 2 * penX + test::kTwinXoff : scale * penX;
        const int top = twin ? 2 * baseline + test::kTwinYoff : scale * (baseline - 5);
        for (int y = 0; y < 5 * scale; ++y) {
            for (int x = 0; x < 3 * scale; ++x) {
                // Dividing by the scale turns one pattern pixel into a scale x scale block.
                if (test::patternBit(p, x / scale, y / scale)) ink.insert({left + x, top + y});
            }
        }
        // The pen moves in canvas pixels, so the step is 4 for the twin too: its own advance of 8
        // is at double resolution.
        penX += test::kPixelAdvance;
    }
    return ink;
}

void expectInk(const test::Picture& p, const std::set<std::pair<int, int>>& ink, std::uint32_t colour, const char* what) {
    // Compares the top-left 80x60 texture pixels both ways, missing ink and stray ink alike. Text
    // under test must lie within that area, since ink beyond it goes unnoticed.
    int mismatches = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t want = ink.count({x, y}) ? colour : kClear;
            // The increment sits behind the comparison, so it counts differing pixels alone; the
            // first five are printed and the total is checked below.
            if (p.at(x, y) != want && ++mismatches <= 5) {
                ADD_FAILURE() << what << ": texture pixel " << x << "," << y << " is " << std::hex << p.at(x, y) << " not " << want;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

TEST(DrawText, RegularFontAt1xTwinAt2xWithHalfPixelOffsets) {
    struct Case {
        const char* what;
        int scale;
        bool withTwin;
        bool expectTwin;
    };
    const Case cases[] = {
        {"1x uses the regular font", 1, true, false},
        {"2x uses the twin at half size", 2, true, true},
        {"2x without a twin scales the regular font", 2, false, false},
    };
    for (const Case& c : cases) {
        SoftwareCanvas sc(640 * c.scale, 360 * c.scale);
        ASSERT_TRUE(sc.ok());
        // Allowing 2x does not force it: the 640x360 case still expects single-resolution ink.
        sc.r().allow2x = true;
        const FontFamily family = test::pixelFontFamily(sc.r(), c.withTwin);
        sc.r().beginFrame(kClear);
        // The pen starts at floor(x) and the baseline at floor(y) + ascent (5 + 6).
        const int advance = sc.r().drawText(family, 10.7f, 5.2f, "Hi?", kGreen);
        // Three characters of 4 give 12 in canvas units at either resolution, so layout does not
        // shift with the font picked for drawing.
        EXPECT_EQ(advance, textWidth(family.regular, "Hi?")) << c.what;
        expectInk(sc.readTarget(), expectedInk("Hi?", 10, 11, c.scale, c.expectTwin), kGreen, c.what);
    }
}

TEST(DrawText, CharactersTheTwinLacksComeFromTheRegularFontInTheSameColour) {
    SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    FontFamily family = test::pixelFontFamily(sc.r());
    // erase_if keeps the remaining glyphs in the code point order that pixelFontImage sorted them
    // into.
    std::erase_if(family.twin.glyphs, [](const Glyph& g) { return g.codepoint == 'I'; });
    sc.r().beginFrame(kClear);
    sc.r().drawText(family, 10, 5, "HI", kGreen);
    auto ink = expectedInk("H", 10, 11, 2, true);
    ink.merge(expectedInk("I", 14, 11, 2, false));
    expectInk(sc.readTarget(), ink, kGreen, "twin H, regular I");
}

TEST(DrawText, MissingCharactersDrawAsQuestionMarksAndNoTextureDrawsNothing) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    FontFamily family = test::pixelFontFamily(sc.r());
    sc.r().beginFrame(kClear);
    EXPECT_EQ(sc.r().drawText(family, 10, 5, "\xE2\x82\xAC", kGreen), 4);
    EXPECT_EQ(sc.r().drawText(family, 40, 40, "", kGreen), 0);
    FontFamily bare = family;
    // The canvas is 1x, so the regular font is the one in use, and the twin's texture does not
    // stand in for the missing one.
    bare.regular.texture = nullptr;
    EXPECT_EQ(sc.r().drawText(bare, 40, 40, "HI", kGreen), 0);
    // One comparison covers the three draws: ink from the two calls at (40, 40) would lie inside
    // the compared area and count as a mismatch.
    expectInk(sc.readTarget(), expectedInk("?", 10, 11, 1, false), kGreen, "euro sign as '?'");
}

// A 4x4 atlas page: white, with a black top-left pixel, so the sprite's placement shows.
struct Atlas {
    SpriteAtlas atlas;
    explicit Atlas(Renderer& r) {
        std::vector<std::uint32_t> px(16, 0xffffffff);
        // Black stays black under colour modulation, so this pixel marks the sprite's corner
        // whatever the tint.
        px[0] = 0xff000000;
        SDL_Texture* t = sdl::textureFromPixels(r.sdlRenderer(), px.data(), 4, 4);
        r.adoptTexture(t);
        atlas.texture = t;
        atlas.pageTextures = {t};
        // After the name and the source rectangle come the anchor, the page and the detail. Both
        // sprites use the same texture, so a tint left behind by one would show in the other.
        atlas.sprites = {{"dot", 0, 0, 4, 4, 1, 2, 0, 1}, {"fine", 0, 0, 4, 4, 2, 2, 7, 2}};
    }
};

TEST(DrawSprite, PlacesByAnchorAndModulatesColourThenResets) {
    SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    Atlas a(sc.r());
    sc.r().beginFrame(kClear);
    // At floor(10.7) - 1, floor(20.2) - 2 = (9, 18), 4x4 canvas pixels = 8x8 texture pixels, in red.
    sc.r().drawSprite(a.atlas, *findSprite(a.atlas, "dot"), 10.7f, 20.2f, 255, 0x000000ff);
    // Detail 2 on page 7 (no such page: the main image): half size, so 1:1 in texture pixels,
    // anchor (2, 2) / 2; plain white.
    sc.r().drawSprite(a.atlas, *findSprite(a.atlas, "fine"), 40, 40, 255, 0xffffffff);
    const test::Picture p = sc.readTarget();
    // Canvas (9, 18) is texture (18, 36). The 8x8 area ends at 25 and 43, so (26, 43) and (17, 36)
    // lie just outside. The black source pixel covers 2x2.
    EXPECT_EQ(p.at(18, 36), 0xff000000) << "black pixel stays black";
    EXPECT_EQ(p.at(19, 37), 0xff000000);
    // The tint 0x000000ff has a zero top byte and the result is still opaque: opacity comes from
    // the separate argument of 255.
    EXPECT_EQ(p.at(20, 36), 0xff0000ffu) << "white modulated to red";
    EXPECT_EQ(p.at(25, 43), 0xff0000ffu);
    EXPECT_EQ(p.at(26, 43), kClear);
    EXPECT_EQ(p.at(17, 36), kClear);
    EXPECT_EQ(p.at(78, 78), 0xff000000) << "detail 2 at (40 - 1, 40 - 1) canvas pixels";
    EXPECT_EQ(p.at(79, 78), 0xffffffffu) << "modulation was reset after the red sprite";
    EXPECT_EQ(p.at(81, 81), 0xffffffffu);
    EXPECT_EQ(p.at(82, 82), kClear);
    Uint8 r = 0, g = 0, b = 0, alpha = 0;
    // SDL stores modulation on the texture rather than per draw call, so a value not restored
    // would affect later users of the texture.
    SDL_GetTextureColorMod(a.atlas.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(a.atlas.texture, &alpha);
    EXPECT_EQ((std::array<int, 4>{r, g, b, alpha}), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(DrawSprite, ScaledSpritesGrowByScaleOverDetail) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    Atlas a(sc.r());
    sc.r().beginFrame(kClear);
    // Scale 3, detail 1: anchor (1, 2) times 3 back from (20, 20), 12x12 pixels, tinted red.
    sc.r().drawSpriteScaled(a.atlas, *findSprite(a.atlas, "dot"), 20.9f, 20, 3, 0x000000ff);
    // 20 - 1 * 3 = 17 and 20 - 2 * 3 = 14, so the sprite covers 17 to 28 across and 14 to 25 down.
    const test::Picture p = sc.readTarget();
    EXPECT_EQ(p.at(17, 14), 0xff000000);
    EXPECT_EQ(p.at(19, 16), 0xff000000) << "the black source pixel covers 3x3";
    EXPECT_EQ(p.at(20, 14), 0xff0000ffu);
    EXPECT_EQ(p.at(28, 25), 0xff0000ffu);
    EXPECT_EQ(p.at(29, 25), kClear);
    EXPECT_EQ(p.at(28, 26), kClear);
}

TEST(DrawSprite, NothingWithoutATexture) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kClear);
    SpriteAtlas none;
    none.sprites = {{"x", 0, 0, 4, 4}};
    sc.r().drawSprite(none, none.sprites[0], 10, 10, 255, 0xffffffff);
    sc.r().drawSpriteScaled(none, none.sprites[0], 10, 10, 3, 0xffffffff);
    EXPECT_EQ(sc.readTarget().at(11, 11), kClear);
}

TEST(SaveScreenshot, WritesTheCanvasAsPngOnlyForALowerCasePngName) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("bw-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    sc.r().beginFrame(kClear);
    sc.r().fillRect(1, 0, 1, 1, 0xff3020ff);
    // If the file can't be read, the four zero bytes remain and match neither signature.
    auto magic = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        return head;
    };
    struct Case {
        std::string name;
        const char* magic;
    };
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // so a short relative name stays in the temporary folder
    // The test is on the exact ending ".png": "png" lacks the dot and "shot.PNG" differs in case,
    // so both become BMP files, while a bare ".png" counts.
    for (const Case& c : {Case{"shot.png", "\x89PNG"}, Case{"shot.PNG", "BM"}, Case{"shot.bmp", "BM"},
                          Case{"png", "BM"}, Case{".png", "\x89PNG"}}) {
        EXPECT_TRUE(sc.r().saveScreenshot(c.name)) << c.name;
        EXPECT_EQ(magic(c.name).substr(0, std::strlen(c.magic)), c.magic) << c.name;
    }
    // The working directory belongs to the whole process, so it is put back before the folder is
    // removed. The loop uses EXPECT, which goes on after a failure and so reaches this line.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(sc.r().saveScreenshot((dir / "missing" / "shot.png").string()));

    int w = 0, h = 0, n = 0;
    // Asking for 3 channels fixes the layout at three bytes per pixel, whatever the file stores.
    unsigned char* px = stbi_load((dir / "shot.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1280) << "the canvas at its texture resolution";
    EXPECT_EQ(h, 720);
    // Canvas pixel 1 begins at texture pixel 2, hence byte 6. 0xff3020ff unpacks to red 0xff,
    // green 0x20, blue 0x30.
    EXPECT_EQ((std::array<int, 3>{px[6], px[7], px[8]}), (std::array<int, 3>{0xff, 0x20, 0x30}));
    EXPECT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), (std::array<int, 3>{0x14, 0x11, 0x0d}));
    stbi_image_free(px);
    std::filesystem::remove_all(dir);
}

TEST(SaveScreenshot, WithABandComposesTheWholeWindow) {
    const auto path = std::filesystem::temp_directory_path() / ("bw-band-" + std::to_string(::getpid()) + ".png");
    SoftwareCanvas sc(1400, 900);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kClear);
    sc.r().beginBand(0xff00ff00);
    sc.r().endBand();
    // 0xffff0000 is blue in this packing. Filling the whole canvas after endBand must leave the
    // green band as it was.
    sc.r().fillRect(0, 0, 640, 360, 0xffff0000);
    ASSERT_TRUE(sc.r().saveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1400);
    EXPECT_EQ(h, 900);
    auto at = [&](int x, int y) {
        const unsigned char* p = px + 3 * (y * w + x);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // A 16:9 canvas 1400 wide is about 787 high, leaving some 56 rows of band above and below. So
    // (10, 10) is band, and (700, 800) is still canvas.
    EXPECT_EQ(at(10, 10), (std::array<int, 3>{0, 255, 0})) << "band";
    EXPECT_EQ(at(700, 800), (std::array<int, 3>{0, 0, 255})) << "canvas";
    stbi_image_free(px);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace bw
