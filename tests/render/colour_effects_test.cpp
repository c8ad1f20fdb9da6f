// Colour scaling and the alpha ramps of the glow and fade textures.
#include <gtest/gtest.h>

#include "render/colour.hpp"
#include "render/effect_pixels.hpp"

namespace bw {
namespace {

// Pins the colour helpers to exact numbers held in two tables. The first test takes packed colours
// through percentage scaling, where 122 at 45 percent is 54.9 and must come out as 54. The second
// builds both effect textures once, then samples their alpha at chosen columns and rows.
TEST(ScaleColour, ScalesRedGreenBlueTruncatingAndCappingButKeepsAlpha) {
    struct Case {
        const char* what;
        std::uint32_t colour;
        int percent;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"darken truncates", packColour(47, 127, 122), 45, packColour(21, 57, 54)},
        {"brighten", packColour(47, 127, 122), 150, packColour(70, 190, 183)},
        {"brightening caps at 255", packColour(128, 128, 128), 300, packColour(255, 255, 255)},
        {"alpha is kept", packColour(100, 60, 20, 128), 50, packColour(50, 30, 10, 128)},
        {"a huge percentage saturates instead of wrapping", packColour(200, 1, 0), 2000000000, packColour(255, 255, 0)},
        {"zero gives black", packColour(9, 9, 9, 7), 0, packColour(0, 0, 0, 7)},
    };
    for (const Case& c : cases) EXPECT_EQ(scaleColour(c.colour, c.percent), c.expected) << c.what;
}

TEST(EffectPixels, GlowAndFadeAlphasFollowTheirRamps) {
    const auto glow = effectPixels(true);
    const auto fade = effectPixels(false);
    // Pixels are stored row by row, and alpha is the top byte of a packed colour.
    auto alpha = [](const auto& px, int c, int r) { return px[static_cast<std::size_t>(r * kEffectSize + c)] >> 24; };
    struct Case {
        bool glow;
        int c, r;
        std::uint32_t alpha;
    };
    // The glow's middle lies between columns 31 and 32, so column 16 is 15.5 pixels away and
    // column 48 is 16.5, hence 68 against 60. The fade values fit 255 * (63 - r) / 63, rounded:
    // row 31 gives 129.5 and so 130.
    const Case cases[] = {
        {true, 31, 31, 244}, {true, 32, 32, 244}, {true, 0, 0, 0},   {true, 63, 0, 0},   {true, 0, 63, 0},
        {true, 63, 63, 0},   {true, 31, 0, 0},    {true, 16, 31, 68}, {true, 48, 31, 60}, {false, 5, 0, 255},
        {false, 5, 1, 251},  {false, 0, 31, 130}, {false, 63, 32, 125}, {false, 9, 62, 4}, {false, 9, 63, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alpha(c.glow ? glow : fade, c.c, c.r), c.alpha) << (c.glow ? "glow" : "fade") << " at " << c.c << "," << c.r;
    }
    for (std::uint32_t px : glow) EXPECT_EQ(px & 0xffffffu, 0xffffffu) << "every pixel is white";
}

}  // namespace
}  // namespace bw
