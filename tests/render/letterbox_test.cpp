// Where the canvas lands in windows of several sizes, and which texture scale it is drawn at.
#include <gtest/gtest.h>

#include "render/letterbox.hpp"

namespace bw {
namespace {

// Checks computeLetterbox, chooseCanvasScale and letterboxToCanvas against worked numbers for a
// 640 by 360 canvas. Both tests walk a table of window sizes and compute the box first, because
// the other two functions take it as input. In the tables the scale is the smaller of width / 640
// and height / 360, cut to a whole number from 2 up and never below 1. Fractions of a pixel are
// dropped from the rectangle.
TEST(Letterbox, PlacesTheCanvasAndPicksItsTextureScale) {
    struct Case {
        const char* what;
        int ow, oh;
        bool band;
        float scale;
        RectF rect;
        int canvasScale;  // with 2x allowed
    };
    const Case cases[] = {
        {"exact 2x", 1280, 720, false, 2, {0, 0, 1280, 720}, 2},
        {"fractional between 1x and 2x", 1000, 700, false, 1.5625f, {0, 69, 1000, 562}, 1},
        {"just below 2x stays at a 1x texture", 1275, 720, false, 1.9921875f, {0, 1, 1275, 717}, 1},
        {"whole numbers from 2x up", 1920, 1080, false, 3, {0, 0, 1920, 1080}, 2},
        {"centred in a wider window", 2000, 1080, false, 3, {40, 0, 1920, 1080}, 2},
        {"2.9x truncates to 2x", 1860, 1050, false, 2, {290, 165, 1280, 720}, 2},
        {"never shrunk: cropped evenly", 600, 300, false, 1, {-20, -30, 640, 360}, 1},
        {"failed size query", 0, 0, false, 1, {-320, -180, 640, 360}, 1},
        {"a band puts the canvas at the bottom", 1400, 900, true, 2, {60, 180, 1280, 720}, 2},
    };
    for (const Case& c : cases) {
        const Letterbox box = computeLetterbox(c.ow, c.oh, 640, 360, c.band);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.what;
        EXPECT_EQ(box.rect, c.rect) << c.what << ": " << box.rect.x << "," << box.rect.y << " " << box.rect.w << "x" << box.rect.h;
        // The texture scale has its own limit: a box at 3x still gets a 2x texture.
        EXPECT_EQ(chooseCanvasScale(box, 640, true), c.canvasScale) << c.what;
        EXPECT_EQ(chooseCanvasScale(box, 640, false), 1) << c.what << " without 2x";
    }
}

TEST(Letterbox, WindowPositionsMapBackToCanvasPixelsUnclamped) {
    struct Case {
        const char* what;
        int ow, oh;
        float px, py;
        PointF expected;
    };
    const Case cases[] = {
        {"centre of a 2x window", 1280, 720, 640, 360, {320, 180}},
        {"left margin is negative", 2000, 1080, 10, 30, {-10, 10}},
        {"right margin is over range", 2000, 1080, 1990, 1079, {650, 359.666667f}},
        {"fractional scale, both axes by W / cw", 1000, 700, 500, 69 + 1.5625f * 100, {320, 100}},
    };
    for (const Case& c : cases) {
        // At 1000 by 700 the rectangle is 562 high instead of 562.5, so dividing y by 562 / 360
        // would give about 100.09; the expected 100 needs 1000 / 640 on both axes.
        const PointF p = letterboxToCanvas(computeLetterbox(c.ow, c.oh, 640, 360, false), 640, c.px, c.py);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
    }
}

}  // namespace
}  // namespace bw
