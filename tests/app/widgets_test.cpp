// Widgets on a real canvas (SDL's software renderer): hit-testing at the edges, the progress
// bar's label and fill, wrapped text.
#include <gtest/gtest.h>

#include <limits>

#include "app/app.hpp"
#include "app/widgets.hpp"
#include "render/colour.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/render/synthetic_font.hpp"

namespace bw::launcher {
namespace {

// Puts an App on an off-screen 640 by 360 canvas and calls the widget functions directly, with no
// frame loop in between. A test sets the pointer and click, or the job's phase and byte counts, in
// the App; the widget reads them while it draws. Results come back as return values, as the App's
// animating flag, as pixels of the render target or as the canvas's count of presented frames. The
// percent and label tests need no canvas, since those functions work from their arguments alone.
class Widgets : public ::testing::Test {
protected:
    // The renderer moves into the App while the screen keeps the target that pixel() reads. The
    // theme points at the font inside the same App, so that object has to stay where it is. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        app.canvas = std::move(screen.renderer);
        app.font.regular = test::metricsFont();
        app.theme.font = &app.font;
        app.theme.text = colours::amber;
        app.canvas->beginFrame(colours::panelBlack);
    }
    // The state holds until the next call: drawing a widget doesn't use up the click.
    void pointAt(float x, float y, bool click) {
        app.mouse = {x, y};
        app.clicked = click;
    }
    // Reads what has been drawn so far, so a test can check pixels without presenting the frame.
    std::uint32_t pixel(int x, int y) { return screen.readTarget().at(x, y); }

    test::SoftwareCanvas screen{640, 360};  // outlives the App, which holds its Renderer
    App app;
};

TEST_F(Widgets, ButtonHitsIncludeLeftAndTopEdgesOnly) {
    // Covers x from 232 up to but not including 324, and y from 304 up to but not including 328.
    const RectF r{232, 304, 92, 24};
    struct Case {
        const char* name;
        float x, y;
        bool clicked, enabled, expected;
    } cases[] = {
        {"left edge", 232, 304, true, true, true},
        {"just inside the right edge", 323.9f, 310, true, true, true},
        {"right edge is outside", 324, 310, true, true, false},
        {"bottom edge is outside", 240, 328, true, true, false},
        {"hover without a click", 240, 310, false, true, false},
        {"disabled under a click", 240, 310, true, false, false},
        {"before the first mouse event", -1, -1, true, true, false},
    };
    for (const Case& c : cases) {
        pointAt(c.x, c.y, c.clicked);
        EXPECT_EQ(button(app, r, "PLAY", c.enabled), c.expected) << c.name;
    }
}

// The checkbox at x 10 ends at 10 + 38 = 48, so 47.5 hits and 48 misses; from y 100 it ends at
// 116. The link ends at 300 + 24 = 324. Both are tried at every point, so a hit on one must also
// be a miss on the other.
TEST_F(Widgets, CheckboxAndLinkAreasFollowTheirText) {
    // "Step" is 24 wide: the checkbox's area is 24 + 14 by 16, the link's 24 by the line height.
    struct Case {
        const char* name;
        float x, y;
        bool checkbox, link;
    } cases[] = {
        {"on the box", 10, 103, true, false},
        {"last column of the checkbox", 47.5f, 110, true, false},
        {"past the checkbox", 48, 110, false, false},
        {"below the checkbox", 20, 116, false, false},
        {"on the link", 300, 100, false, true},
        {"right edge of the link", 324, 100, false, false},
    };
    for (const Case& c : cases) {
        pointAt(c.x, c.y, true);
        EXPECT_EQ(checkbox(app, 10, 100, "Step", false), c.checkbox) << c.name;
        EXPECT_EQ(link(app, 300, 100, "Step", colours::cream), c.link) << c.name;
    }
}

// The point lies inside both rectangles and the first button doesn't swallow the click, so a
// screen has to keep its active widgets apart.
TEST_F(Widgets, OverlappingWidgetsBothTakeTheClick) {
    pointAt(250, 310, true);
    EXPECT_TRUE(button(app, {232, 304, 92, 24}, "A", true));
    EXPECT_TRUE(button(app, {240, 300, 50, 20}, "B", true));
}

// A total of zero gives 0 whatever is done. The largest values would overflow if done were simply
// multiplied by 100 in 64 bits. As max is odd, max / 2 is just under half and gives 49, not 50.
TEST(ProgressPercent, IsExactAndCapped) {
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t done, total;
        int expected;
    } cases[] = {
        {0, 0, 0},         {5, 0, 0},       {999, 1000, 99},     {1000, 1000, 100}, {1500, 1000, 100},
        // Float division rounds these up to 100 %; the bar and the badge must both say 99.
        {999'999'999'999, 1'000'000'000'000, 99}, {max - 1, max, 99}, {max, max, 100}, {max / 2, max, 49},
    };
    for (const Case& c : cases) EXPECT_EQ(progressPercent(c.done, c.total), c.expected) << c.done << "/" << c.total;
}

// Sizes are decimal: 1500000 bytes read as 1.5 MB. Without a total the download shows only the
// bytes so far, and with none yet only its name. An unknown phase such as 9 has no name but keeps
// its percent.
TEST(ProgressLabel, NamesPhasePercentAndSizes) {
    struct Case {
        std::int32_t phase;
        std::uint64_t done, total;
        const char* expected;
    } cases[] = {
        {0, 0, 0, "CHECKING"},
        {1, 1500000, 3000000, "DOWNLOADING  50%   1.5 MB OF 3.0 MB"},
        {1, 4000, 0, "DOWNLOADING   4 KB"},
        {1, 0, 0, "DOWNLOADING"},
        {2, 999, 1000, "VERIFYING  99%"},
        {3, 7, 5, "UNPACKING  100%"},
        {9, 1, 2, "  50%"},
    };
    for (const Case& c : cases) EXPECT_EQ(progressLabel(c.phase, c.done, c.total), c.expected);
}

TEST_F(Widgets, ProgressBarFillsToTheCappedFraction) {
    app.job = std::make_shared<JobState>();
    app.job->phase = 4;
    // The fill is a dimmed teal, so it can be told from the full teal of the frame.
    const std::uint32_t fill = scaleColour(colours::teal, 80);
    struct Case {
        // Half of the inner 100 pixels fills x 102 to 151: column 140 is filled and 201 isn't. 7
        // of 5 stops at the full width.
        std::uint64_t done, total;
        bool lastColumnFilled, middleFilled;
    } cases[] = {{7, 5, true, true}, {1, 2, false, true}, {0, 10, false, false}};
    for (const Case& c : cases) {
        app.job->done = c.done;
        app.job->total = c.total;
        // Clears the canvas, so a fuller bar from the case before can't be mistaken for this one's
        // fill.
        app.canvas->beginFrame(colours::panelBlack);
        drawProgress(app, {100, 100, 104, 20});  // inner width 100, from x 102 to 201
        EXPECT_EQ(pixel(201, 117) == fill, c.lastColumnFilled) << c.done << "/" << c.total;
        EXPECT_EQ(pixel(140, 117) == fill, c.middleFilled) << c.done << "/" << c.total;
        EXPECT_EQ(pixel(100, 100), colours::teal);
    }
}

TEST_F(Widgets, OnlyTheSwingingBlockAnimates) {
    app.job = std::make_shared<JobState>();
    struct Case {
        std::int32_t phase;
        std::uint64_t done, total;
        bool animating;
    } cases[] = {{0, 0, 0, true}, {1, 5000, 0, false}, {1, 1, 2, false}};
    for (const Case& c : cases) {
        app.job->phase = c.phase;
        app.job->done = c.done;
        app.job->total = c.total;
        // Reset for each case, or the true left by the first would carry over into the next.
        app.animating = false;
        drawProgress(app, {100, 100, 104, 20});
        EXPECT_EQ(app.animating, c.animating) << c.phase << " " << c.done << "/" << c.total;
    }
}

TEST_F(Widgets, TheBarRedrawsOnlyWhenItGrowsAWholePixel) {
    app.canvas->skipUnchangedFrames = true;
    app.job = std::make_shared<JobState>();
    app.job->phase = 4;  // INSTALLING: a label without byte counts
    app.job->total = 1000;
    // 504 and 509 of 1000 both give 50 pixels and 50%, so the frame equals the last one and is
    // skipped; 510 gives 51 of each.
    struct Step {
        std::uint64_t done;
        bool drawn;
    } steps[] = {{500, true}, {504, false}, {509, false}, {510, true}};  // 100 pixels: one per 10
    for (const Step& step : steps) {
        app.job->done = step.done;
        const auto before = app.canvas->presentedFrames();
        app.canvas->beginFrame(colours::panelBlack);
        drawProgress(app, {100, 100, 104, 20});
        app.canvas->present();
        EXPECT_EQ(app.canvas->presentedFrames() - before, step.drawn ? 1u : 0u) << step.done;
    }
}

TEST_F(Widgets, DrawWrappedDrawsAtMostItsLines) {
    // Four lines of text, two asked for: two drawn, y moves by two line heights.
    const std::string text = "aaaa bbbb cccc dddd";
    // At 6 a character a word is 24 wide and two with their blank are 54, so width 30 puts each
    // word on its own line, 16 high. The result is the y below the last line drawn, which is the
    // starting y when no lines are allowed.
    EXPECT_EQ(drawWrapped(app, 10, 50, 30, text, colours::amber, 2), 50 + 32);
    EXPECT_EQ(drawWrapped(app, 10, 50, 30, text, colours::amber, 99), 50 + 64);
    EXPECT_EQ(drawWrapped(app, 10, 50, 30, text, colours::amber, 0), 50);
}

}  // namespace
}  // namespace bw::launcher
