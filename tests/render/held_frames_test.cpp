// Frames held back for comparison: an unchanged frame is not drawn again, a changed one is, and
// what the window shows is the same picture direct drawing gives. Text on the software renderer
// comes from tinted copies of the font image, in the colours colour modulation gives.
#include <gtest/gtest.h>

#include <functional>

#include "render/colour.hpp"
#include "render/text_layout.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw {
namespace {

using test::SoftwareCanvas;

constexpr std::uint32_t kClear = 0xff0d1114;

// A 4x4 white page with a dark corner, owned by the renderer.
SpriteAtlas dotAtlas(Renderer& r) {
    std::vector<std::uint32_t> px(16, 0xffffffff);
    px[0] = 0xff202020;
    SDL_Texture* t = sdl::textureFromPixels(r.sdlRenderer(), px.data(), 4, 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    r.adoptTexture(t);
    SpriteAtlas atlas;
    atlas.texture = t;
    atlas.pageTextures = {t};
    atlas.sprites = {{"dot", 0, 0, 4, 4, 1, 2, 0, 1}};
    return atlas;
}

// Everything a launcher screen draws with: fills (opaque and blended), outlines, a panel, text in
// two colours and a sprite; `variant` moves one fill so two frames can differ.
void drawScene(Renderer& r, const FontFamily& font, const SpriteAtlas& atlas, int variant = 0) {
    HudTheme theme;
    theme.font = &font;
    theme.text = 0xff5ab4f2;
    theme.frame = 0xff7a7f2f;
    theme.frameDim = scaleColour(theme.frame, 45);
    r.beginFrame(kClear);
    r.fillRect(10, 10, 100, 40, 0xff203040);
    r.fillRect(20 + static_cast<float>(variant), 20, 60, 20, 0x80c0a060);
    r.outlineRect(5, 5, 120, 60, 0xff5ab4f2);
    r.drawPanel(theme, {130, 10, 140, 70}, 0xff141a1e);
    r.drawText(font, 12, 70, "HELLO 42", 0xff5ab4f2);
    r.drawText(font, 12, 80, "DIM?", 0x9060c0ff);
    r.drawSprite(atlas, atlas.sprites[0], 300, 30, 200, 0xff80ff80);
}

std::vector<std::uint32_t> windowPicture(const SoftwareCanvas& sc, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(sc.windowPixel(x, y));
    return out;
}

TEST(HeldFrames, OnlyAChangedFrameIsDrawnAgain) {
    struct Case {
        const char* what;
        std::function<void(Renderer&, const FontFamily&, const SpriteAtlas&)> second;
        bool presented;
    };
    const Case cases[] = {
        {"the same frame", [](Renderer& r, const FontFamily& f, const SpriteAtlas& a) { drawScene(r, f, a); }, false},
        {"a fill moved", [](Renderer& r, const FontFamily& f, const SpriteAtlas& a) { drawScene(r, f, a, 1); }, true},
        {"other text",
         [](Renderer& r, const FontFamily& f, const SpriteAtlas& a) {
             drawScene(r, f, a);
             r.drawText(f, 12, 90, "!", 0xff5ab4f2);
         },
         true},
        {"the window lost its picture",
         [](Renderer& r, const FontFamily& f, const SpriteAtlas& a) {
             r.invalidateFrame();
             drawScene(r, f, a);
         },
         true},
        {"a screenshot draws the frame",
         [](Renderer& r, const FontFamily& f, const SpriteAtlas& a) {
             drawScene(r, f, a);
             r.saveScreenshot("/nonexistent-folder/x.png");
         },
         true},
    };
    for (const Case& c : cases) {
        SoftwareCanvas sc(1280, 720);
        ASSERT_TRUE(sc.ok());
        sc.r().allow2x = true;
        sc.r().skipUnchangedFrames = true;
        const FontFamily font = test::pixelFontFamily(sc.r());
        const SpriteAtlas atlas = dotAtlas(sc.r());
        drawScene(sc.r(), font, atlas);
        sc.r().present();
        const auto before = sc.r().presentedFrames();
        EXPECT_EQ(before, 1u) << c.what;
        c.second(sc.r(), font, atlas);
        sc.r().present();
        EXPECT_EQ(sc.r().presentedFrames() - before, c.presented ? 1u : 0u) << c.what;
    }
}

TEST(HeldFrames, TheWindowShowsWhatDirectDrawingShows) {
    for (const int scale : {1, 2}) {
        SoftwareCanvas direct(640 * scale, 360 * scale), held(640 * scale, 360 * scale);
        ASSERT_TRUE(direct.ok() && held.ok());
        held.r().skipUnchangedFrames = true;
        for (SoftwareCanvas* sc : {&direct, &held}) {
            sc->r().allow2x = true;
            const FontFamily font = test::pixelFontFamily(sc->r());
            const SpriteAtlas atlas = dotAtlas(sc->r());
            // A moved frame, then the first again: the held renderer draws both, from its lists.
            drawScene(sc->r(), font, atlas, 3);
            sc->r().present();
            drawScene(sc->r(), font, atlas);
            sc->r().present();
        }
        EXPECT_EQ(held.r().presentedFrames(), 2u);
        EXPECT_EQ(windowPicture(held, 640 * scale, 360 * scale), windowPicture(direct, 640 * scale, 360 * scale))
            << "at " << scale << "x";
    }
}

TEST(HeldFrames, DrawingThatIsNotKeptDrawsTheListFirstAndTheNextFrameIsShownAgain) {
    SoftwareCanvas direct(640, 360), held(640, 360);
    ASSERT_TRUE(direct.ok() && held.ok());
    held.r().skipUnchangedFrames = true;
    for (SoftwareCanvas* sc : {&direct, &held}) {
        const FontFamily font = test::pixelFontFamily(sc->r());
        const SpriteAtlas atlas = dotAtlas(sc->r());
        drawScene(sc->r(), font, atlas);
        sc->r().drawGlow({60, 30}, 40, 20, 0x80ffffff, false);  // over the fills drawn before it
        sc->r().fillRect(0, 0, 8, 8, 0xff0000ff);  // drawn directly after it
        sc->r().present();
    }
    EXPECT_EQ(windowPicture(held, 640, 360), windowPicture(direct, 640, 360));
    // That frame was never a whole list, so the same plain frame after it is still drawn.
    const FontFamily font = test::pixelFontFamily(held.r());
    const SpriteAtlas atlas = dotAtlas(held.r());
    drawScene(held.r(), font, atlas);
    held.r().present();
    EXPECT_EQ(held.r().presentedFrames(), 2u);
}

// The glyphs of a line as sprites of the font image: copies with plain colour modulation, which
// the software renderer never tints.
void drawLineAsSprites(Renderer& r, const Font& font, float x, float baseline, std::string_view text,
                       std::uint32_t colour) {
    SpriteAtlas page;
    page.texture = font.texture;
    page.pageTextures = {font.texture};
    float pen = x;
    for (char ch : text) {
        const Glyph* g = findGlyph(font, static_cast<unsigned char>(ch));
        const Sprite s{"g", g->x, g->y, g->w, g->h, -g->xoff, -g->yoff, 0, 1};
        r.drawSprite(page, s, pen, baseline, alphaOf(colour), colour);
        pen += static_cast<float>(g->advance);
    }
}

TEST(TintedText, SameColoursAsColourModulation) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    ASSERT_TRUE(sc.r().tintsText());
    const FontFamily font = test::pixelFontFamily(sc.r(), false);
    // More colours than copies are kept, so early ones are made again after being dropped.
    std::vector<std::uint32_t> colours;
    for (std::uint32_t i = 0; i < 30; ++i) colours.push_back(0x30000000u * (i % 5 + 1) | (i * 0x081f2bu & 0xffffff));
    colours.push_back(colours.front());
    sc.r().beginFrame(kClear);
    for (int y = 0; y < 360; y += 4) sc.r().fillRect(0, static_cast<float>(y), 640, 2, 0xff406080);  // a striped ground
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float y = 4 + 11 * static_cast<float>(i);
        sc.r().drawText(font, 10, y, "MW 0123 ?!", colours[i]);
        drawLineAsSprites(sc.r(), font.regular, 200, std::floor(y) + static_cast<float>(font.regular.ascent),
                          "MW 0123 ?!", colours[i]);
    }
    const test::Picture p = sc.readTarget();
    int differing = 0;
    // SDL's fast blitter divides by 256 where the modulating one divides by 255: a channel may
    // come out one or two steps apart, never more.
    auto differ = [](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 2) return true;
        return false;
    };
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 190; ++x)
            if (differ(p.at(x, y), p.at(x + 190, y)) && ++differing <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": text " << std::hex << p.at(x, y) << ", modulated "
                              << p.at(x + 190, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace bw
