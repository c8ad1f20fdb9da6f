// Exact pixels from the software renderer: the canvas in the window, outlines, fills, tints,
// layers, polygons, effects and the canvas's recovery from a failed texture.
#include <gtest/gtest.h>

#include <vector>

#include "render/colour.hpp"
#include "tests/render/software_canvas.hpp"

namespace bw {
namespace {

using test::SoftwareCanvas;

// Colours are packed with alpha in the top byte, then blue, green and red in the lowest, so opaque
// red is 0xff0000ff and this one has red 0x14, green 0x11, blue 0x0d.
constexpr std::uint32_t kClear = 0xff0d1114;
constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kRed = 0xff0000ff;

TEST(CanvasInWindow, FillsTheLetterboxAtTheRightTextureScale) {
    // canvasScale is the expected resolution of the canvas texture, not its zoom in the window.
    // canvasPixels must show the clear colour and marginPixels the black around the canvas.
    struct Case {
        const char* what;
        int ow, oh;
        int canvasScale;
        std::vector<std::pair<int, int>> canvasPixels, marginPixels;
    };
    // At 1000x700 the 640x360 canvas is enlarged by min(1000/640, 700/360) = 1.5625 to 1000x562.5,
    // which leaves 68.75 rows above it: row 69 is its first and row 630 its last. At 2000x1080 the
    // zoom is 3, so 1920 columns sit between bars of 40, while the texture stays at scale 2. At
    // 600x300 the canvas is cropped and not shrunk, so it reaches both corners.
    const Case cases[] = {
        {"2x fills the window", 1280, 720, 2, {{0, 0}, {1279, 719}, {640, 360}}, {}},
        {"fractional with bars above and below", 1000, 700, 1, {{500, 69}, {0, 630}, {999, 69}}, {{500, 68}, {500, 631}, {0, 0}}},
        {"3x centred between side bars", 2000, 1080, 2, {{40, 0}, {1959, 1079}}, {{39, 500}, {1960, 500}}},
        {"smaller than the canvas: cropped", 600, 300, 1, {{0, 0}, {599, 299}}, {}},
    };
    for (const Case& c : cases) {
        SoftwareCanvas sc(c.ow, c.oh);
        ASSERT_TRUE(sc.ok());
        // This has to be set before beginFrame, which is where the canvas texture gets its scale.
        sc.r().allow2x = true;
        sc.r().beginFrame(kClear);
        EXPECT_EQ(sc.r().canvasScale(), c.canvasScale) << c.what;
        EXPECT_EQ(sc.r().pixelScale(), c.canvasScale) << c.what;
        sc.r().present();
        for (auto [x, y] : c.canvasPixels) EXPECT_EQ(sc.windowPixel(x, y), kClear) << c.what << " at " << x << "," << y;
        for (auto [x, y] : c.marginPixels) EXPECT_EQ(sc.windowPixel(x, y), kBlack) << c.what << " at " << x << "," << y;
    }
}

// Canvas pixel (1, 1) covers window pixels 3 to 5 on both axes. Columns 2 and 6 are its direct
// neighbours, so a smoothing filter would show up there as a colour between red and the clear
// colour.
TEST(CanvasInWindow, CanvasPixelsScaleNearestNeighbour) {
    SoftwareCanvas sc(1920, 1080);  // 3 window pixels per canvas pixel
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kClear);
    sc.r().fillRect(1, 1, 1, 1, kRed);
    sc.r().present();
    for (int i = 3; i < 6; ++i) EXPECT_EQ(sc.windowPixel(i, i), kRed);
    EXPECT_EQ(sc.windowPixel(2, 3), kClear);
    EXPECT_EQ(sc.windowPixel(6, 3), kClear);
    EXPECT_EQ(sc.r().windowToCanvas(960, 540), (PointF{320, 180}));
    EXPECT_EQ(sc.r().canvasRect(), (RectF{0, 0, 1920, 1080}));
}

TEST(CanvasInWindow, AFailedCanvasTextureIsMadeAgainOnTheNextFrame) {
#ifndef BW_TEST_HOOKS
    GTEST_SKIP() << "texture failures are injected only in a build with test hooks";
#else
    // Held back or not, the frame after the failure is the same as the one before it, and shows.
    for (const bool held : {false, true}) {
        SoftwareCanvas sc(1280, 720);
        ASSERT_TRUE(sc.ok());
        sc.r().allow2x = true;
        // With skipping on, the second frame repeats the first draw for draw. If it were held back
        // as unchanged, the window would stay black after the texture had been recovered.
        sc.r().skipUnchangedFrames = held;
        // The failure is armed after the constructor has run, so it hits the texture that
        // beginFrame asks for when it goes to scale 2.
        sdl::failNextTextureCreations(1);  // the switch to 2x fails once
        sc.r().beginFrame(kClear);
        EXPECT_EQ(sc.r().canvasTexture(), nullptr);
        sc.r().present();
        EXPECT_EQ(sc.windowPixel(640, 360), kBlack) << "a frame without canvas is black";
        sc.r().beginFrame(kClear);
        ASSERT_NE(sc.r().canvasTexture(), nullptr);
        EXPECT_EQ(sc.r().canvasScale(), 2);
        sc.r().present();
        EXPECT_EQ(sc.windowPixel(640, 360), kClear) << "the next frame shows again, held " << held;
    }

    // Here the failure is armed before the constructor, because the first canvas texture is
    // requested there. The object still reports ok, and beginFrame then makes the missing texture.
    sdl::failNextTextureCreations(1);  // the very first canvas fails
    SoftwareCanvas late(640, 360);
    ASSERT_TRUE(late.ok());
    EXPECT_EQ(late.r().canvasTexture(), nullptr);
    late.r().beginFrame(kClear);
    late.r().present();
    EXPECT_EQ(late.windowPixel(10, 10), kClear);
#endif
}

// White is the starting colour so that each darkening reads directly as 255 minus its alpha: 255 -
// 80 = 175 for a scanline and 255 - 14 = 241 for the outermost strip. Points on row 360 avoid the
// scanlines, since that row is even. The strips end after 12 * 3 = 36 pixels, so column 40 is
// untouched.
TEST(CanvasInWindow, ScanlinesDarkenTheLastThirdOfEachRowAndTheVignetteTheEdges) {
    SoftwareCanvas sc(1280, 720);
    ASSERT_TRUE(sc.ok());
    sc.r().scanlines = true;
    sc.r().beginFrame(0xffffffff);
    sc.r().present();
    // At 2x a scanline is floor(2 / 3) = 0, raised to 1, window row: every odd row; black at
    // alpha 80 leaves 175. The vignette's outermost 3-pixel strip is black at alpha 14.
    EXPECT_EQ(sc.windowPixel(640, 360), 0xffffffffu);
    EXPECT_NEAR(redOf(sc.windowPixel(640, 361)), 175, 1);
    EXPECT_NEAR(redOf(sc.windowPixel(640, 719)), 175 * 241 / 255, 1) << "the last row: scanline under the vignette";
    EXPECT_NEAR(redOf(sc.windowPixel(1, 360)), 241, 1);
    EXPECT_NEAR(redOf(sc.windowPixel(4, 360)), 242, 1) << "the next strip is fainter";
    EXPECT_EQ(sc.windowPixel(40, 360), 0xffffffffu) << "twelve strips of 3 pixels, then nothing";
}

// The rectangle at (10, 10) sized 20x10 owns columns 10 to 29 and rows 10 to 19, and its outline
// lies inside those bounds. The loops reach one canvas pixel further on every side, so a line that
// spills outwards fails as well as one that is too thin.
TEST(Primitives, OutlineIsOneCanvasPixelAtBothScales) {
    for (int scale : {1, 2}) {
        SoftwareCanvas sc(640 * scale, 360 * scale);
        ASSERT_TRUE(sc.ok());
        sc.r().allow2x = true;
        sc.r().beginFrame(kClear);
        sc.r().outlineRect(10, 10, 20, 10, kRed);
        const test::Picture p = sc.readTarget();
        ASSERT_EQ(p.w, 640 * scale);
        for (int canvasY = 9; canvasY <= 20; ++canvasY) {
            for (int canvasX = 9; canvasX <= 30; ++canvasX) {
                const bool inside = canvasX >= 10 && canvasX <= 29 && canvasY >= 10 && canvasY <= 19;
                const bool edge = inside && (canvasX == 10 || canvasX == 29 || canvasY == 10 || canvasY == 19);
                // Each canvas pixel is scale * scale texture pixels. At scale 2, sub runs from 0
                // to 3 and visits the offsets (0, 0), (1, 0), (0, 1) and (1, 1), so an outline
                // only one texture pixel wide would be caught.
                for (int sub = 0; sub < scale * scale; ++sub) {
                    const int x = canvasX * scale + sub % scale, y = canvasY * scale + sub / scale;
                    ASSERT_EQ(p.at(x, y), edge ? kRed : kClear) << "scale " << scale << " texture pixel " << x << "," << y;
                }
            }
        }
    }
}

// The first fill covers columns 2 to 4 and rows 2 to 3, so (4, 3) is its last pixel and (5, 3) the
// first one beyond it. Zero and negative widths and heights must all leave (20, 20) black.
TEST(Primitives, FillsBlendAndEmptyRectanglesDrawNothing) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kBlack);
    sc.r().fillRect(2, 2, 3, 2, kRed);
    sc.r().fillRect(10, 10, 4, 4, 0x80ffffff);  // half white over black
    for (RectF r : {RectF{20, 20, 0, 3}, RectF{20, 20, -2, 3}, RectF{20, 20, 3, 0}, RectF{20, 20, 0.0f, -1}}) {
        sc.r().fillRect(r.x, r.y, r.w, r.h, kRed);
    }
    const test::Picture p = sc.readTarget();
    EXPECT_EQ(p.at(2, 2), kRed);
    EXPECT_EQ(p.at(4, 3), kRed);
    EXPECT_EQ(p.at(5, 3), kBlack);
    EXPECT_NEAR(redOf(p.at(11, 11)), 128, 1);
    EXPECT_EQ(p.at(20, 20), kBlack) << "a fill without area stays invisible";
}

// Each channel becomes value * tint / 255, so 200, 100 and 50 under a tint of 128 come out near
// 100, 50 and 25.
TEST(Primitives, TintMultipliesColoursAndKeepsAlpha) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(packColour(200, 100, 50));
    sc.r().tintCanvas(packColour(128, 128, 128, 7));  // the tint's own alpha makes no difference
    const std::uint32_t px = sc.readTarget().at(100, 100);
    EXPECT_NEAR(redOf(px), 200 * 128 / 255, 1);
    EXPECT_NEAR(greenOf(px), 100 * 128 / 255, 1);
    EXPECT_NEAR(blueOf(px), 50 * 128 / 255, 1);
    EXPECT_EQ(alphaOf(px), 255);

    // The amount added is 100 * 128 / 255, about 50 per channel, on top of the tinted values: red
    // goes from 100 to 150 and blue from 25 to 75.
    sc.r().additiveFill(packColour(100, 100, 100, 128));  // adds the colour times its alpha
    const std::uint32_t added = sc.readTarget().at(100, 100);
    EXPECT_NEAR(redOf(added), 100 + 50, 2);
    EXPECT_NEAR(blueOf(added), 25 + 50, 2);
}

// On the software renderer the tint is worked out on a copy of the target: it must give what SDL's
// own multiplying fill gives, to the level, on the canvas at 1x and 2x, on a translucent layer,
// and on a canvas smaller than its window.
TEST(Primitives, TintGivesSdlsMultiplyExactlyOnCanvasAndLayer) {
    struct Case {
        const char* what;
        int outW, outH;
        bool onLayer;
        int targetW;  // the width of the target read back
    } cases[] = {{"canvas at 1x", 640, 360, false, 640},
                 {"canvas at 2x", 1280, 720, false, 1280},
                 {"layer", 640, 360, true, 640},
                 {"canvas at 1x in a larger window", 800, 450, false, 640}};
    const std::uint32_t tint = packColour(201, 77, 140, 3);
    for (const Case& c : cases) {
        // Both canvases get the same drawing, so any difference can come only from the tint. The
        // overlapping translucent fills and the glow spread many colours and alphas over the
        // target, and the width of 37.5 adds edges that fall between pixels.
        const auto draw = [&](SoftwareCanvas& sc) {
            sc.r().allow2x = true;
            sc.r().beginFrame(packColour(200, 100, 50));
            if (c.onLayer) sc.r().beginLayer();
            // The casts to 8 bits wrap on purpose: at i = 39, v is 234 and v * 3 = 702 becomes
            // 190. Alpha runs from 64 to 220 and stays in range.
            for (int i = 0; i < 40; ++i) {
                const auto v = static_cast<std::uint8_t>(i * 6);
                sc.r().fillRect(static_cast<float>(i * 15), static_cast<float>(i * 8), 37.5f, 21,
                                packColour(v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(64 + i * 4)));
            }
            sc.r().drawGlow({320, 180}, 150, 90, packColour(255, 240, 200, 200), false);
        };
        SoftwareCanvas viaTint(c.outW, c.outH), viaSdl(c.outW, c.outH);
        ASSERT_TRUE(viaTint.ok() && viaSdl.ok());
        draw(viaTint);
        viaTint.r().tintCanvas(tint);
        draw(viaSdl);
        viaSdl.r().fillRect(0, 0, 1, 1, 0);  // nothing, but what was drawn so far is drawn now
        SDL_Renderer* sdl = viaSdl.r().sdlRenderer();
        // These calls go straight to SDL and act on whatever target is current, so the queued
        // drawing must have reached it first or it would land on top unmultiplied. The MOD blend
        // mode multiplies colour and keeps the target's alpha, which is why 255 here can stand
        // against a tint alpha of 3.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(sdl, 201, 77, 140, 255);
        SDL_RenderFillRect(sdl, nullptr);
        const test::Picture got = viaTint.readTarget(), want = viaSdl.readTarget();
        // The loop below indexes both pictures with one counter, so unequal sizes have to stop the
        // test here.
        ASSERT_EQ(got.pixels.size(), want.pixels.size()) << c.what;
        EXPECT_EQ(got.w, c.targetW) << c.what;
        std::size_t off = 0;
        for (std::size_t i = 0; i < got.pixels.size(); ++i) {
            // off counts every mismatch, because ++off runs for each differing pixel, but only the
            // first three are reported one by one. The index is turned back into column and row by
            // the picture's width.
            if (got.pixels[i] != want.pixels[i] && ++off <= 3)
                ADD_FAILURE() << c.what << ": pixel " << i % static_cast<std::size_t>(got.w) << "," << i / static_cast<std::size_t>(got.w)
                              << std::hex << " is " << got.pixels[i] << ", SDL makes " << want.pixels[i];
        }
        EXPECT_EQ(off, 0u) << c.what;
    }
}

// If the second beginLayer kept the old contents, the untinted composite would put the white
// square over the red one and (5, 5) would read white. The last fill proves that compositeLayer
// has made the canvas the target again.
TEST(Primitives, LayerCompositesTintedAndIsClearedWhenBegunAgain) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kBlack);
    sc.r().beginLayer();
    sc.r().fillRect(0, 0, 10, 10, 0xffffffff);
    sc.r().compositeLayer(packColour(255, 0, 0, 255));  // tinted red
    sc.r().beginLayer();  // same size: the same layer, cleared
    sc.r().compositeLayer(0xffffffff);
    sc.r().fillRect(20, 0, 2, 2, 0xff00ff00);  // drawing is back on the canvas
    const test::Picture p = sc.readTarget();
    EXPECT_EQ(p.at(5, 5), kRed) << "the cleared layer adds nothing";
    EXPECT_EQ(p.at(15, 5), kBlack);
    EXPECT_EQ(p.at(20, 0), 0xff00ff00u);
}

// The fan starts at (10, 10), so the square splits along the diagonal to (30, 30). Pixel (27, 12)
// lies in the first triangle and (12, 27) in the second, so losing either one is noticed.
TEST(Primitives, PolygonsFillAsAFanAndOutlineClosed) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kBlack);
    const PointF square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    sc.r().fillPolygon(square, kRed);
    const PointF two[] = {{50, 50}, {60, 50}};
    sc.r().fillPolygon(two, kRed);  // too few points: nothing
    sc.r().outlinePolygon(two, 0xff00ff00);  // the segment there and back
    sc.r().outlinePolygon(std::span<const PointF>(two, 1), 0xff00ff00);
    const test::Picture p = sc.readTarget();
    EXPECT_EQ(p.at(20, 20), kRed);
    EXPECT_EQ(p.at(12, 27), kRed) << "both triangles of the fan";
    EXPECT_EQ(p.at(27, 12), kRed);
    EXPECT_EQ(p.at(35, 20), kBlack);
    EXPECT_EQ(p.at(55, 50), 0xff00ff00u);
    EXPECT_EQ(p.at(55, 51), kBlack);
}

// Pairs of fan triangles that SDL2's software renderer would take for the halves of a rectangle:
// each triangle fills as itself, no rectangle appears and none of them is lost.
TEST(Primitives, FansFillTheirOwnTrianglesWhereSdlWouldSeeARectangle) {
    // In the second case the thin triangle alone holds (65, 75), since the right-angled one starts
    // at row 80. The point (110, 90) is within that triangle's bounding box, 60 to 120 by 80 to
    // 160, but above its long side, which is at about row 147 there. It turns red only if the box
    // is filled as a rectangle. In the first case the repeated corner makes the last triangle of
    // the fan empty.
    struct Case {
        const char* what;
        std::vector<PointF> fan;
        PointF inside, outside;
    } cases[] = {
        {"the last corner repeats the first", {{432, 68}, {421, 62}, {400, 67}, {400, 84}, {432, 68}}, {412, 74}, {436, 74}},
        {"an upright right-angled triangle after a thin one", {{60, 160}, {70, 60}, {60, 80}, {120, 160}}, {65, 75}, {110, 90}},
    };
    for (const Case& c : cases) {
        SoftwareCanvas sc(640, 360);
        ASSERT_TRUE(sc.ok());
        sc.r().beginFrame(kBlack);
        sc.r().fillPolygon(c.fan, kRed);
        const test::Picture p = sc.readTarget();
        EXPECT_EQ(p.at(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kRed) << c.what;
        EXPECT_EQ(p.at(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kBlack) << c.what;
    }
}

// The fade falls evenly over 64 rows, so row 32 is about half red. The glow's corner point is 30
// pixels left of and 30 above the centre, about 42 away, where the shading has already run out.
TEST(Primitives, FadeAndGlowShadeTheirRectangles) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kBlack);
    ASSERT_NE(sc.r().effectTexture(true), nullptr);
    EXPECT_EQ(sc.r().effectTexture(true), sc.r().effectTexture(true)) << "made once";
    sc.r().drawFadeRect(0, 0, 64, 64, kRed);
    sc.r().drawGlow({200, 100}, 32, 32, 0xff00ff00, false);
    sc.r().drawGlow({300, 100}, 32, 32, 0xff00ff00, true);
    const test::Picture p = sc.readTarget();
    EXPECT_GE(redOf(p.at(10, 0)), 250) << "fade: full colour along the top";
    EXPECT_NEAR(redOf(p.at(10, 32)), 128, 6);
    EXPECT_LE(redOf(p.at(10, 63)), 6) << "and nothing at the bottom";
    EXPECT_GE(greenOf(p.at(200, 100)), 235) << "glow centre";
    EXPECT_EQ(p.at(170, 70), kBlack) << "glow corner";
    EXPECT_GE(greenOf(p.at(300, 100)), 235) << "additive glow";
}

// Adopting a texture hands it to the renderer, so the test never destroys one itself. releaseAtlas
// must destroy the atlas's pages and also make the renderer forget them, or they would be
// destroyed again at the end.
TEST(Textures, AdoptedAndReleasedTexturesAreDestroyedExactlyOnce) {
    // Under AddressSanitizer a texture destroyed twice, or never, fails the run.
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    SDL_Texture* kept = sdl::createTexture(sc.r().sdlRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    sc.r().adoptTexture(kept);
    sc.r().adoptTexture(kept);  // a second adoption adds no second owner
    SpriteAtlas atlas;
    for (int i = 0; i < 2; ++i) {
        SDL_Texture* t = sdl::createTexture(sc.r().sdlRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
        sc.r().adoptTexture(t);
        atlas.pageTextures.push_back(t);
    }
    // This is a second pointer to the first page and not another texture, so the release has to
    // clear it without destroying that page twice.
    atlas.texture = atlas.pageTextures[0];
    atlas.sprites = {{"x"}};
    sc.r().releaseAtlas(atlas);
    EXPECT_TRUE(atlas.sprites.empty());
    EXPECT_TRUE(atlas.pageTextures.empty());
    EXPECT_EQ(atlas.texture, nullptr);
    int w = 0;
    EXPECT_EQ(SDL_QueryTexture(kept, nullptr, nullptr, &w, nullptr), 0) << "other textures stay";
    EXPECT_EQ(w, 4);
}

// At 1400x900 the whole zoom is 2, which makes the band 700x450. The 1280x720 canvas is centred
// across, (1400 - 1280) / 2 = 60, and all 900 - 720 = 180 spare rows lie above it.
TEST(Band, FillsTheWindowBehindTheCanvas) {
    SoftwareCanvas sc(1400, 900);
    ASSERT_TRUE(sc.ok());
    sc.r().allow2x = true;
    sc.r().beginFrame(kClear);
    // From here until endBand, drawing goes to the band, as targetSize shows. The canvas no longer
    // hides the band with its opaque clear colour: only what is drawn after endBand covers it.
    sc.r().beginBand(0xff00ff00);
    ASSERT_EQ(sc.r().bandZoom(), 2);
    EXPECT_EQ(sc.r().bandSize(), (IntSize{700, 450}));
    EXPECT_EQ(sc.r().targetSize(), (IntSize{700, 450}));
    sc.r().fillRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(sc.r().windowToBand(100, 100), (PointF{50, 50}));
    sc.r().endBand();
    // Window point (700, 300) is canvas point (320, 60), above this fill, so the band shows
    // through. Point (700, 600) is (320, 210), inside it.
    sc.r().fillRect(0, 100, 640, 260, 0xffff0000);
    EXPECT_EQ(sc.r().canvasRect(), (RectF{60, 180, 1280, 720})) << "the canvas sits at the bottom";
    sc.r().present();
    EXPECT_EQ(sc.windowPixel(5, 5), kRed) << "band at zoom 2";
    EXPECT_EQ(sc.windowPixel(30, 100), 0xff00ff00u) << "band margin";
    EXPECT_EQ(sc.windowPixel(700, 300), 0xff00ff00u) << "band through the canvas's transparent part";
    EXPECT_EQ(sc.windowPixel(700, 600), 0xffff0000u) << "canvas drawing over the band";
}

// 1280x720 is filled exactly at zoom 2, so there is no margin, and 1000x700 would need a zoom of
// 1.5625. In both cases beginBand leaves the canvas as the target, with bandZoom 0 as the sign
// that no band was started.
TEST(Band, DoesNothingWithoutAMarginOrAWholeZoom) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 700}}) {
        SoftwareCanvas sc(w, h);
        ASSERT_TRUE(sc.ok());
        sc.r().beginFrame(kClear);
        sc.r().beginBand(0xff00ff00);
        EXPECT_EQ(sc.r().bandZoom(), 0) << w << "x" << h;
        EXPECT_EQ(sc.r().targetSize(), (IntSize{640, 360}));
    }
}

}  // namespace
}  // namespace bw
