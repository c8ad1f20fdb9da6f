// The street panel of the home dash: the name plate and money, the lawn mown from the left, the
// rating's little homes, the people by attitude, the notice strip, the panel's click, and what is
// left without a font. The metrics font draws every character 6 wide, lines 16 high; the plate's
// top is 302, so the panel's b is 281, the lawn row r 299 and the people's row c 321.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/hud/home_dash.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

constexpr float kTop = 302, kB = kTop - 21, kRow = kB + 18, kPeopleRow = kRow + 22;
// The red channel sits in the lowest byte, as kRed's C4 shows, and alpha in the highest, so these
// values read backwards from the usual RRGGBB order.
constexpr std::uint32_t kStreet = 0xFFD2E2E8, kGreen = 0xFF4CA058, kAmber = 0xFF3C9CD8, kRed = 0xFF3846C4,
                        kGrass = 0xFF4A9E96, kMownDark = 0xFF469660, kMownLight = 0xFF56AE78, kKerb = 0xFFA8BCC4,
                        kLitRoof = 0xFF3C5CC4;

// The painter keeps each recorded op, so the tests build a fresh HomeRun for each case; drawing
// twice into one would double the columns and break text(), which wants exactly one match.
struct HomeRun : test::HudRun {
    HudClicks draw() { return drawHomeDash(painter, theme, state, mouse); }

    // The 1-pixel-wide columns of the lawn strip, left to right.
    std::vector<PaintOp> lawnColumns() const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : painter.ops) {
            // 186 to 290 gives 104 columns. The width test drops wide fills such as the baseline,
            // which also starts at kRow + 12, just below the accepted range; the x test drops the
            // post's 1-pixel highlight at 443.
            if (op.kind == PaintOp::Fill && op.rect.w == 1 && op.rect.x >= 186 && op.rect.x < 290 &&
                op.rect.y >= kRow && op.rect.y < kRow + 12)
                out.push_back(op);
        }
        return out;
    }
};

TEST(HomeDash, LawnIsMownInStripesFromTheLeft) {
    const struct {
        const char* why;
        std::int32_t lawn, max;
        // Columns mown are 104 * lawn / max with the fraction dropped: 1 of 3 gives 34.67, so 34,
        // and 9 of 10 gives 93.6, so 93. 30 of 10 is held at the full 104.
        int mown;
        const char* label;
        std::uint32_t colour;
    } cases[] = {
        {"nothing mown", 0, 10, 0, "LAWN 0%", kRed},
        {"half", 5, 10, 52, "LAWN 50%", kAmber},
        {"a third rounds down", 1, 3, 34, "LAWN 33%", kRed},
        {"nine tenths", 9, 10, 93, "LAWN 90%", kGreen},
        {"a maximum of 0 divides by 1", 1, 0, 104, "LAWN 100%", kGreen},
        {"more than the lawn", 30, 10, 104, "LAWN 100%", kGreen},
    };
    for (const auto& c : cases) {
        HomeRun run;
        run.state.home.lawn = c.lawn;
        run.state.home.lawnMax = c.max;
        run.draw();
        EXPECT_TRUE(run.filled({186, kRow + 12, 104, 2}, 0xFF3E5870)) << c.why << ": the baseline";
        const std::vector<PaintOp> columns = run.lawnColumns();
        // Stops the test here on a wrong count, because the loop below indexes all 104 entries.
        ASSERT_EQ(columns.size(), 104u) << c.why;
        for (int i = 0; i < 104; ++i) {
            const PaintOp& col = columns[static_cast<std::size_t>(i)];
            // Also fixes the drawing order: the i-th recorded column must be the i-th from the
            // left.
            EXPECT_EQ(col.rect.x, 186 + i) << c.why;
            if (i < c.mown) {
                EXPECT_EQ(col.rect, (RectF{186.0f + static_cast<float>(i), kRow + 10, 1, 2}))
                    << c.why << " column " << i;
                // Stripes are 6 columns wide, starting dark: 0 to 5 dark, 6 to 11 light. With 52
                // mown the last stripe is cut short, 48 to 51, and 48 / 6 = 8 makes it dark.
                EXPECT_EQ(col.colour, (i / 6) % 2 ? kMownLight : kMownDark) << c.why << " column " << i;
            } else {
                // Uncut blades repeat their heights every 5 columns and their shade every 3.
                // Column 52 has 52 % 5 = 2, so it is 7 high and starts at kRow + 5, and 52 % 3 = 1
                // leaves it plain kGrass.
                const float heights[] = {3, 5, 7, 4, 6};
                const float h = heights[i % 5];
                EXPECT_EQ(col.rect, (RectF{186.0f + static_cast<float>(i), kRow + 12 - h, 1, h}))
                    << c.why << " column " << i;
                EXPECT_EQ(col.colour, i % 3 == 0 ? scaleColour(kGrass, 120) : kGrass) << c.why << " column " << i;
            }
        }
        const PaintOp label = run.text(c.label);
        // Text ops are compared by position alone, with zero width and height. The label starts 6
        // pixels right of the strip's end at 290.
        EXPECT_EQ(label.rect, (RectF{296, kRow, 0, 0})) << c.why;
        EXPECT_EQ(label.colour, c.colour) << c.why;
    }
    HomeRun hidden;
    hidden.state.home.lawn = -1;
    // The maximum is a valid one, so only the negative lawn can be what hides the strip and its
    // baseline.
    hidden.state.home.lawnMax = 10;
    hidden.draw();
    EXPECT_TRUE(hidden.lawnColumns().empty());
    EXPECT_TRUE(hidden.fillsIn(0xFF3E5870).empty());
}

TEST(HomeDash, RatingLightsAHomePerTwentyPoints) {
    const struct {
        // Lit homes are the rating rounded to the nearest 20, halves up: 9 lights none, 10 lights
        // one, 89 gives 99 / 20 = 4. Above 100 the count stays at 5; the largest int32 is there
        // because adding 10 to it before limiting would overflow.
        std::int32_t rating;
        int lit;
    } cases[] = {{0, 0},   {9, 0},   {10, 1},
                 {50, 3},  {89, 4},  {90, 5},
                 {100, 5}, {200, 5}, {std::numeric_limits<std::int32_t>::max(), 5}};
    for (const auto& c : cases) {
        HomeRun run;
        run.state.home.homeRating = c.rating;
        run.draw();
        std::vector<PaintOp> roofs;
        for (const PaintOp& op : run.of(PaintOp::Polygon)) {
            // Roofs are the only triangles expected; discs are polygons of 16 points.
            if (op.points.size() == 3) roofs.push_back(op);
        }
        ASSERT_EQ(roofs.size(), 5u) << c.rating;
        for (int i = 0; i < 5; ++i) {
            // Homes are 9 wide at a pitch of 11, so the fifth starts at 427 and ends at 436.
            const float x = 383 + 11 * static_cast<float>(i);
            const bool on = i < c.lit;
            const PaintOp& roof = roofs[static_cast<std::size_t>(i)];
            EXPECT_EQ(roof.points, (std::vector<PointF>{{x, kRow + 9}, {x + 4.5f, kRow + 5}, {x + 9, kRow + 9}}));
            EXPECT_EQ(roof.colour, on ? kLitRoof : kKerb) << c.rating << " home " << i;
            EXPECT_TRUE(run.filled({x + 1, kRow + 9, 7, 5}, on ? 0xFFAAD2E2 : scaleColour(kKerb, 110))) << c.rating;
            EXPECT_TRUE(run.filled({x + 4, kRow + 11, 2, 3}, on ? 0xFF385478 : kKerb)) << c.rating;
        }
    }
    // Relies on a default HudState having a negative rating; a default of 0 would draw five unlit
    // homes and fail here.
    HomeRun hidden;
    hidden.draw();
    for (const PaintOp& op : hidden.of(PaintOp::Polygon))
        EXPECT_NE(op.points.size(), 3u) << "a negative rating hides them";
}

TEST(HomeDash, PeopleByAttitudeAndAtMostSeven) {
    const struct {
        // Both limits are inclusive: 20 is already green and -20 already red, with amber from -19
        // to 19.
        std::int32_t attitude;
        std::uint32_t colour;
    } cases[] = {{20, kGreen}, {19, kAmber}, {0, kAmber}, {-19, kAmber}, {-20, kRed}};
    for (const auto& c : cases) {
        HomeRun run;
        run.state.home.people = {{"ED", c.attitude}};
        run.draw();
        // A darker disc of radius 5 lies one pixel below the face of radius 4.5. discs() compares
        // diameters, 10 against 9, so the two can't be confused.
        EXPECT_EQ(run.discs(scaleColour(c.colour, 70), 5), (std::vector<PointF>{{192, kPeopleRow}})) << c.attitude;
        EXPECT_EQ(run.discs(c.colour, 4.5f), (std::vector<PointF>{{192, kPeopleRow - 1}})) << c.attitude;
        EXPECT_TRUE(run.filled({190, kPeopleRow - 3, 2, 1}, scaleColour(c.colour, 150))) << c.attitude;
        EXPECT_EQ(run.text("ED").rect, (RectF{192 - 6, kPeopleRow + 2, 0, 0}));
        EXPECT_EQ(run.text("ED").colour, 0xFF62727Cu);
    }
    HomeRun crowd;
    for (int k = 0; k < 8; ++k) crowd.state.home.people.push_back({"BARTHOLOMEW" + std::to_string(k), 0});
    crowd.draw();
    std::vector<float> xs;
    for (const PointF& p : crowd.discs(kAmber, 4.5f)) xs.push_back(p.x);
    // Discs are 34 apart, so an eighth would be centred at 430 and its 30-pixel name would run to
    // 445, past the panel's content edge at 438.
    EXPECT_EQ(xs, (std::vector<float>{192, 226, 260, 294, 328, 362, 396})) << "the eighth is not drawn";
    // Names fitted to 30 pixels and centred under their discs.
    std::vector<float> names;
    for (const PaintOp& op : crowd.painter.texts()) {
        // The seven names shorten to the same text, so text() would fail on them. Three letters
        // and two dots are 30 wide, which puts the first at 192 - 15 = 177.
        if (op.text == "BAR..") names.push_back(op.rect.x);
    }
    EXPECT_EQ(names, (std::vector<float>{177, 211, 245, 279, 313, 347, 381}));
}

TEST(HomeDash, NamePlateMoneyAndNoticeStrip) {
    const float strip = kB + 70 - 16;
    for (bool urgent : {false, true}) {
        HomeRun run;
        run.state.money = 75;
        run.state.home.notice =
            "THE HEDGE NEEDS TRIMMING BEFORE THE INSPECTOR COMES ROUND";  // 57 bytes: 342 wide, 240 allowed
        run.state.home.noticeUrgent = urgent;
        run.draw();
        // With no home name set the plate reads HOME: 24 pixels of text plus 4 on each side make
        // 32.
        EXPECT_TRUE(run.filled({186, kB + 3, 32, 13}, 0xFF3C4A3A)) << "plate around the default label";
        EXPECT_TRUE(run.filled({186, kB + 3, 32, 1}, 0xFF6C846E));
        EXPECT_EQ(run.text("HOME").rect, (RectF{190, kB, 0, 0}));
        EXPECT_EQ(run.text("HOME").colour, 0xFFC4E2E8u);
        // Money is aligned right to 438: four characters take 24 pixels.
        EXPECT_EQ(run.text("L 75").rect, (RectF{438 - 24, kB, 0, 0}));
        EXPECT_EQ(run.text("L 75").colour, 0xFF286896u);

        EXPECT_TRUE(run.filled({186, strip, 252, 15}, 0xFFC4ECF6));
        EXPECT_TRUE(run.filled({186, strip + 14, 252, 1}, 0xFF96C8D6));
        // Urgency recolours the dot and the text; the strip's own two fills stay the same.
        EXPECT_EQ(run.discs(urgent ? kRed : 0xFFAA6E46, 2), (std::vector<PointF>{{190, strip + 3}}));
        // 240 pixels hold 40 characters, so 38 of the notice remain before the two dots.
        const PaintOp notice = run.text("THE HEDGE NEEDS TRIMMING BEFORE THE IN..");
        EXPECT_EQ(notice.rect, (RectF{195, strip - 3, 0, 0}));
        EXPECT_EQ(notice.colour, urgent ? kRed : 0xFF282E34);
    }
    HomeRun named;
    named.state.home.homeName = "IVY COTTAGE";
    named.draw();
    EXPECT_TRUE(named.filled({186, kB + 3, 74, 13}, 0xFF3C4A3A));
    EXPECT_EQ(named.text("IVY COTTAGE").rect.x, 190);
    EXPECT_TRUE(named.fillsIn(0xFFC4ECF6).empty()) << "no notice, no strip";
    // rfind at position 0 tests for a prefix; "LAWN" wouldn't match because of the space. The
    // money is left at its default, which must be negative.
    for (const std::string& t : named.texts()) EXPECT_NE(t.rfind("L ", 0), 0u) << "no money when negative";
}

TEST(HomeDash, StreetPanelClickKerbAndPost) {
    HomeRun run;
    // Half a pixel inside the bottom right corner of the 270 by 72 panel, so a hit area even one
    // pixel short would miss it.
    run.pointAt(449.5f, kB + 71.5f, true);
    // The fields not named keep their defaults, so the comparison also demands that no other click
    // is reported.
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.filled({180, kB, 270, 72}, scaleColour(kStreet, 104)));
    EXPECT_TRUE(run.filled({182, kB + 68, 266, 2}, kKerb));
    EXPECT_TRUE(run.filled({443, kB + 6, 3, 58}, 0xFFC4C6C4));
    EXPECT_TRUE(run.filled({443, kB + 6, 1, 58}, 0xFFF0F2F0));
    EXPECT_TRUE(run.filled({9, kTop + 8, 118, 3}, 0xFF488C56)) << "the tool box's stripe";
}

TEST(HomeDash, WithoutAFontTheStreetKeepsItsDrawings) {
    HomeRun run;
    run.noFont();
    // Money, lawn, people and notice are all set, so the missing texts below come from the missing
    // font and not from an empty state.
    run.state.money = 75;
    run.state.home.lawn = 5;
    run.state.home.lawnMax = 10;
    run.state.home.homeRating = 100;
    run.state.home.people = {{"ED", 30}};
    run.state.home.notice = "HEDGE";
    run.draw();
    EXPECT_TRUE(run.texts().empty());
    EXPECT_TRUE(run.fillsIn(0xFF3C4A3A).empty()) << "no name plate";
    EXPECT_TRUE(run.fillsIn(0xFFC4ECF6).empty()) << "no notice strip";
    // lawnColumns() looks only at kRow, so it would come back empty if the rows moved up when
    // there is no font to give a line height.
    EXPECT_EQ(run.lawnColumns().size(), 104u) << "rows still 16 apart";
    int litRoofs = 0;
    for (const PaintOp& op : run.of(PaintOp::Polygon)) litRoofs += op.points.size() == 3 && op.colour == kLitRoof;
    EXPECT_EQ(litRoofs, 5);
    EXPECT_EQ(run.discs(kGreen, 4.5f), (std::vector<PointF>{{192, kPeopleRow - 1}}));
    // The mouse was not placed here, so the panel keeps its plain colour instead of the scaled one
    // seen under the pointer.
    EXPECT_TRUE(run.filled({180, kB, 270, 72}, kStreet));
}

}  // namespace
}  // namespace bw
