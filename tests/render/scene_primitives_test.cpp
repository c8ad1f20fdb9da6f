// The primitives as the map scene leans on them, on SDL2's software renderer: translucent
// polygons blend from a Renderer's very first frame, a union of polygons is laid once, and glows
// and fades with their colour baked in show what the modulated ones showed, in any number of
// colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/colour.hpp"
#include "tests/render/software_canvas.hpp"

namespace bw {
namespace {

using test::SoftwareCanvas;

constexpr std::uint32_t kGrey = 0xff808080u;

int maxChannelDifference(std::uint32_t a, std::uint32_t b) {
    return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)), std::abs(blueOf(a) - blueOf(b))});
}

TEST(ScenePrimitives, TranslucentPolygonsBlendFromTheFirstFrame) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(kGrey);  // a new renderer: nothing has set SDL's blending yet
    const PointF square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    sc.r().fillPolygon(square, packColour(0, 0, 0, 128));
    const std::uint32_t px = sc.readTarget().at(20, 20);
    EXPECT_NEAR(redOf(px), 128 * 127 / 255, 2) << "blended half way to black, not replaced by it";
}

TEST(ScenePrimitives, AUnionOfPolygonsIsLaidOnceAsWhiteOnALayerCompositedWithTheColour) {
    const std::vector<std::vector<PointF>> shapes = {{{10, 10}, {50, 10}, {50, 40}, {10, 40}},
                                                     {{30, 20}, {70, 20}, {70, 60}, {30, 60}},
                                                     {{200, 200}, {210, 200}}};  // too few points
    const std::uint32_t shadow = 0x4812161Bu;
    SoftwareCanvas viaLayer(640, 360), viaUnion(640, 360);
    ASSERT_TRUE(viaLayer.ok() && viaUnion.ok());
    viaLayer.r().beginFrame(kGrey);
    viaLayer.r().beginLayer();
    for (const auto& s : shapes) viaLayer.r().fillPolygon(s, 0xffffffffu);
    viaLayer.r().compositeLayer(shadow);
    viaUnion.r().beginFrame(kGrey);
    viaUnion.r().fillPolygonUnion(shapes, shadow);
    viaUnion.r().fillRect(100, 100, 4, 4, 0xff0000ffu);  // drawing is back on the canvas
    const test::Picture want = viaLayer.readTarget(), got = viaUnion.readTarget();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 15}, {40, 30}, {60, 50}, {5, 5}, {80, 80}})
        EXPECT_LE(maxChannelDifference(got.at(x, y), want.at(x, y)), 1) << x << "," << y;
    EXPECT_EQ(got.at(40, 30), got.at(20, 15)) << "the overlap no darker than one shape";
    EXPECT_NE(got.at(20, 15), kGrey);
    EXPECT_EQ(got.at(80, 80), kGrey);
    EXPECT_EQ(got.at(101, 101), 0xff0000ffu);
}

TEST(ScenePrimitives, GlowsAndFadesInManyColoursKeepTheirColours) {
    SoftwareCanvas sc(640, 360);
    ASSERT_TRUE(sc.ok());
    sc.r().beginFrame(0xff000000u);
    // More colours than the baked copies kept, then the first colour again.
    for (std::uint32_t i = 0; i < 120; ++i) sc.r().drawGlow({320, 180}, 8, 8, packColour(0, static_cast<std::uint8_t>(i), 0, 255), false);
    sc.r().beginFrame(0xff000000u);
    sc.r().drawGlow({100, 100}, 32, 32, 0xff00ff00u, false);
    sc.r().drawGlow({300, 100}, 32, 32, 0x80ff0000u, true);
    sc.r().drawFadeRect(0, 200, 64, 64, 0xff0000ffu);
    const test::Picture p = sc.readTarget();
    EXPECT_GE(greenOf(p.at(100, 100)), 235);
    EXPECT_EQ(redOf(p.at(100, 100)), 0);
    EXPECT_NEAR(blueOf(p.at(300, 100)), 122, 4) << "additive at half strength";
    EXPECT_EQ(greenOf(p.at(300, 100)), 0);
    EXPECT_GE(redOf(p.at(10, 200)), 250);
    EXPECT_EQ(p.at(70, 70), 0xff000000u);
}

}  // namespace
}  // namespace bw
