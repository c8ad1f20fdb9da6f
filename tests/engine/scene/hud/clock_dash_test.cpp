// The panels of the clock and quiz dashes: the readout, money and next event, the counters, the
// gauge (a ring on the clock, a badge on the quiz), the meters, the ticker, the quiz's scanlines
// and its own colours for the shared blocks, and the switch between the two. The metrics font
// draws every character 6 wide, lines 16 high; the plate's top is 302, so both panels' b is 283.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/hud/clock_dash.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

// The panel's top is 302 - 19 = 283, so it rises above the plate.
constexpr float kTop = 302, kB = kTop - 19;
// The first row is at 285 and the second at 300, only 15 further down although a line is 16 high.
constexpr float kY0 = kB + 2, kClockY2 = kY0 + 15;  // the clock panel's rows
// The quiz panel's rows start one pixel lower than the clock's, at 286 and 301.
constexpr float kC0 = kB + 3, kQuizY2 = kC0 + 15;  // the quiz panel's rows
// Colours are written as alpha, blue, green, red from the high byte down, so kBad, 0xFF3040CC, is
// a red: red 0xCC, green 0x40, blue 0x30.
constexpr std::uint32_t kDisplay = 0xFF121412, kLit = 0xFF34A4EC, kInk = 0xFF24221E, kLabelInk = 0xFF4E4C46,
                        kGood = 0xFF5CB05C, kMiddling = 0xFF34A0E0, kBad = 0xFF3040CC, kDarkEdge = 0xFF58544E,
                        kLightEdge = 0xFFA6A6A0;
// The scanline is black at alpha 70 (0x46), so what lies below stays visible.
constexpr std::uint32_t kQuizNavy = 0xFF280E0E, kQuizScreen = 0xFF220C0A, kQuizSlot = 0xFF401C18,
                        kQuizPink = 0xFFAA40FF, kQuizPurple = 0xFFC83C78, kQuizRed = 0xFF3C32FF, kQuizCyan = 0xFFDCE628,
                        kQuizGold = 0xFF50C4FF, kQuizMauve = 0xFFBE8C96, kQuizWhite = 0xFFFAECF0,
                        kScanline = 0x46000000;

// Binds the two dash functions to the painter, theme, state and mouse of one run. Tests make a new
// run for each draw, so the recorded ops belong to that draw alone.
struct ClockRun : test::HudRun {
    HudClicks draw() { return drawClockDash(painter, theme, state, mouse); }
    HudClicks drawQuiz() { return drawQuizDash(painter, theme, state, mouse); }

    // Gives the position of the first text op that matches exactly, for checking what is drawn
    // over what. The -1 for a missing text is lower than any real index, so an order check needs
    // another check that the text was drawn.
    int indexOfText(const std::string& text) const {
        for (std::size_t i = 0; i < painter.ops.size(); ++i) {
            if (painter.ops[i].kind == PaintOp::Text && painter.ops[i].text == text) return static_cast<int>(i);
        }
        return -1;
    }
};

// The ghost "88:88" and the time share one position, so the ghost must come first or it would
// cover the lit digits.
TEST(ClockDash, ReadoutShowsTheClockOverUnlitSegments) {
    for (const char* clock : {"", "07:45"}) {
        ClockRun run;
        run.state.clock.clock = clock;
        run.draw();
        EXPECT_TRUE(run.filled({188, kY0 + 2, 38, 13}, kDisplay)) << "the width of 00:00 and 8";
        // An empty clock shows dashes, which are as wide as a time, so the readout keeps its size.
        const std::string shown = *clock ? clock : "--:--";
        EXPECT_EQ(run.text("88:88").rect, (RectF{192, kY0 - 1, 0, 0}));
        EXPECT_EQ(run.text("88:88").colour, 0xFF1A405Au);
        EXPECT_EQ(run.text(shown).rect, (RectF{192, kY0 - 1, 0, 0}));
        EXPECT_EQ(run.text(shown).colour, kLit);
        EXPECT_LT(run.indexOfText("88:88"), run.indexOfText(shown)) << "the ghost first";
    }
    ClockRun quiz;
    quiz.drawQuiz();
    // "87 --:--" is 8 characters, 48 wide, plus 3 pixels on each side: 54.
    EXPECT_TRUE(quiz.filled({187, kC0 + 2, 54, 13}, kQuizPink));
    EXPECT_EQ(quiz.text("87 --:--").rect, (RectF{190, kC0 - 1, 0, 0}));
    EXPECT_EQ(quiz.text("87 --:--").colour, kQuizWhite);
}

// The space for the event ends 6 pixels before the money, or 6 before the right edge when there is
// none. On the clock with money that is 412 - 232 - 6 = 174, or 29 characters: 27 of the text and
// the two dots.
TEST(ClockDash, NextEventTakesWhatTheReadoutAndMoneyLeave) {
    // "NEXT ROLL CALL AT THE YARD GATE" is 186 wide.
    const struct {
        const char* why;
        bool quiz;
        // A negative amount hides the money, and the event then gets its space.
        std::int32_t money;
        const char* moneyText;
        // Written as the right edge minus the width, since the money is right-aligned: "L 120" is
        // 5 x 6 = 30 wide.
        float moneyX;
        const char* next;
        // The event starts 6 pixels after the readout: 188 + 38 + 6 = 232 on the clock and 187 +
        // 54 + 6 = 247 on the quiz.
        float nextX;
    } cases[] = {
        {"clock, with money: 174 left", false, 120, "L 120", 442 - 30, "NEXT ROLL CALL AT THE YARD ..", 232},
        {"clock, no money: 204 left", false, -1, nullptr, 0, "NEXT ROLL CALL AT THE YARD GATE", 232},
        {"quiz, with money: 158 left", true, 120, "L 120", 441 - 30, "NEXT ROLL CALL AT THE YA..", 199 + 48},
        {"quiz, no money: 188 left", true, -1, nullptr, 0, "NEXT ROLL CALL AT THE YARD GATE", 199 + 48},
    };
    for (const auto& c : cases) {
        ClockRun run;
        run.state.money = c.money;
        run.state.clock.nextEvent = "ROLL CALL AT THE YARD GATE";
        c.quiz ? run.drawQuiz() : run.draw();
        // Texts in the first row are drawn one pixel above the row's position.
        const float y = c.quiz ? kC0 - 1 : kY0 - 1;
        if (c.moneyText) {
            EXPECT_EQ(run.text(c.moneyText).rect, (RectF{c.moneyX, y, 0, 0})) << c.why;
            EXPECT_EQ(run.text(c.moneyText).colour, c.quiz ? kQuizGold : kInk) << c.why;
        }
        EXPECT_EQ(run.text(c.next).rect, (RectF{c.nextX, y, 0, 0})) << c.why;
        EXPECT_EQ(run.text(c.next).colour, c.quiz ? kQuizCyan : kInk) << c.why;
    }
}

// B's place follows from A's width plus a gap of 12: "DAYS 0" is 36 wide, so B is at 188 + 36 + 12
// = 236, and "DAYS 12345" moves it to 260. A negative tally hides its counter, and B then moves to
// the start of the row.
TEST(ClockDash, CountersOneAfterTheOther) {
    const struct {
        const char* why;
        bool quiz;
        std::int32_t tallyA, tallyB;
        const char* a;
        std::uint32_t aColour;
        // 0 is shown in a quiet colour, while anything above it takes the warning tint; B's colour
        // doesn't depend on its value.
        const char* b;
        float bX;
    } cases[] = {
        {"clock: 0 in the plain ink", false, 0, 3, "DAYS 0", kInk, "FIGHTS 3/5", 188 + 36 + 12},
        {"clock: 1 in the alarm tint", false, 1, 3, "DAYS 1", scaleColour(kBad, 80), "FIGHTS 3/5", 236},
        {"clock: no A, B in its place", false, -1, 3, nullptr, 0, "FIGHTS 3/5", 188},
        {"clock: a wide A pushes B right", false, 12345, 999999, "DAYS 12345", scaleColour(kBad, 80), "FIGHTS 999999/5",
         188 + 60 + 12},
        {"quiz: 0 in mauve", true, 0, 3, "DAYS 0", kQuizMauve, "FIGHTS 3/5", 189 + 36 + 12},
        {"quiz: 1 in pink", true, 1, 3, "DAYS 1", scaleColour(kQuizPink, 110), "FIGHTS 3/5", 237},
        {"quiz: no A", true, -1, 3, nullptr, 0, "FIGHTS 3/5", 189},
        {"quiz: no B", true, 2, -1, "DAYS 2", scaleColour(kQuizPink, 110), nullptr, 0},
    };
    for (const auto& c : cases) {
        ClockRun run;
        ClockSection& clock = run.state.clock;
        clock.tallyA = c.tallyA;
        clock.tallyB = c.tallyB;
        clock.tallyALabel = "DAYS";
        clock.tallyBLabel = "FIGHTS";
        clock.tallyBSuffix = "/5";
        c.quiz ? run.drawQuiz() : run.draw();
        const float x = c.quiz ? 189 : 188, y = c.quiz ? kQuizY2 : kClockY2;
        if (c.a) {
            EXPECT_EQ(run.text(c.a).rect, (RectF{x, y, 0, 0})) << c.why;
            EXPECT_EQ(run.text(c.a).colour, c.aColour) << c.why;
        }
        if (c.b) {
            EXPECT_EQ(run.text(c.b).rect, (RectF{c.bX, y, 0, 0})) << c.why;
            EXPECT_EQ(run.text(c.b).colour, c.quiz ? kQuizWhite : kInk) << c.why;
        }
        // A hidden counter must leave no trace, so the texts are searched for its label. rfind
        // with position 0 tests just the start of the string, which catches the label whatever
        // number follows it.
        for (const std::string& t : run.texts()) {
            if (!c.a) {
                EXPECT_EQ(t.rfind("DAYS", 0), std::string::npos) << c.why;
            }
            if (!c.b) {
                EXPECT_EQ(t.rfind("FIGHTS", 0), std::string::npos) << c.why;
            }
        }
    }
    // What counter B may use: up to 402 (clock) or 381 (quiz).
    ClockRun squeezed;
    squeezed.state.clock.tallyA = 0;
    // A is 32 characters with its space and digit, so B starts at 188 + 192 + 12 = 392 and has 10
    // pixels up to 402, less than the 18 that "B 7" needs.
    squeezed.state.clock.tallyALabel = std::string(30, 'A');  // "AAA... 0": 192 wide, B from 392
    squeezed.state.clock.tallyB = 7;
    squeezed.state.clock.tallyBLabel = "B";
    squeezed.draw();
    EXPECT_EQ(squeezed.text("B 7..").rect.x, 392) << "a 3-byte text too wide just gets the dots";
}

// The bands change at 34 and 67, so each case sits on one side of an edge. The clock shows the
// band as a ring colour; the quiz shows it as a badge that is dim in the low band, label included.
TEST(ClockDash, GaugeBands) {
    const struct {
        std::int32_t gauge;
        std::uint32_t ring, badge, badgeLabel;
    } cases[] = {
        {0, kGood, scaleColour(kQuizRed, 25), scaleColour(kQuizRed, 55)},
        {33, kGood, scaleColour(kQuizRed, 25), scaleColour(kQuizRed, 55)},
        {34, kMiddling, scaleColour(kQuizRed, 75), kQuizWhite},
        {66, kMiddling, scaleColour(kQuizRed, 75), kQuizWhite},
        {67, kBad, kQuizRed, kQuizWhite},
        {100, kBad, kQuizRed, kQuizWhite},
    };
    // The ring's centre is 24 below the first row, at 309.
    const float gy = kY0 + 24;
    for (const auto& c : cases) {
        ClockRun run;
        run.state.clock.gauge = c.gauge;
        run.state.clock.gaugeLabel = "HEAT";
        run.draw();
        // The ring is three discs on top of each other with radii 6, 5 and 4: the dark edge, a
        // darker shade of the band's colour, and the colour itself, raised by half a pixel.
        EXPECT_EQ(run.discs(kDarkEdge, 6), (std::vector<PointF>{{435, gy}})) << c.gauge;
        EXPECT_EQ(run.discs(scaleColour(c.ring, 70), 5), (std::vector<PointF>{{435, gy}})) << c.gauge;
        EXPECT_EQ(run.discs(c.ring, 4), (std::vector<PointF>{{435, gy - 0.5f}})) << c.gauge;
        EXPECT_TRUE(run.filled({433, gy - 3, 2, 1}, scaleColour(c.ring, 160))) << c.gauge;
        // The label is right-aligned: "HEAT" is 24 wide and ends at 425, left of the ring.
        EXPECT_EQ(run.text("HEAT").rect, (RectF{425 - 24, kClockY2, 0, 0}));
        EXPECT_EQ(run.text("HEAT").colour, kLabelInk);

        ClockRun quiz;
        quiz.state.clock.gauge = c.gauge;
        quiz.state.clock.gaugeLabel = "HEAT";
        quiz.drawQuiz();
        // The badge is the label's width plus 8, 24 + 8 = 32, and the label starts 4 pixels inside
        // it.
        EXPECT_TRUE(quiz.filled({441 - 24 - 9, kC0 + 18, 32, 12}, c.badge)) << c.gauge;
        EXPECT_EQ(quiz.text("HEAT").rect, (RectF{441 - 24 - 5, kQuizY2, 0, 0}));
        EXPECT_EQ(quiz.text("HEAT").colour, c.badgeLabel) << c.gauge;
    }
    // The gauge keeps its default here, which is negative; the label alone must not bring up a
    // ring or a text.
    ClockRun hidden;
    hidden.state.clock.gaugeLabel = "HEAT";
    hidden.draw();
    EXPECT_TRUE(hidden.discs(kDarkEdge, 6).empty());
    for (const std::string& t : hidden.texts()) EXPECT_NE(t, "HEAT") << "a negative gauge hides its label";
}

// One meter level with the bar colour expected on each dash. The value is the raw one, before it
// is held to 0 to 100, and inverted marks a meter where a high level is the bad one.
struct MeterCase {
    const char* why;
    std::int32_t value;
    bool inverted;
    std::uint32_t clock, quiz;
};

// From 67 up a level is good, from 34 to 66 middling, and below that bad; inverted swaps good and
// bad. The quiz doesn't reuse its colours for that: plain meters go pink, purple, mauve, inverted
// ones red, gold, cyan.
TEST(ClockDash, MeterColoursFollowTheClampedLevel) {
    const MeterCase cases[] = {
        {"full", 100, false, kGood, kQuizPink},
        {"full and inverted", 100, true, kBad, kQuizRed},
        {"two thirds", 67, false, kGood, kQuizPink},
        {"just under", 66, false, kMiddling, kQuizPurple},
        {"middling inverted", 50, true, kMiddling, kQuizGold},
        {"a third", 34, false, kMiddling, kQuizPurple},
        {"just under a third", 33, false, kBad, kQuizMauve},
        {"empty", 0, false, kBad, kQuizMauve},
        {"empty and inverted", 0, true, kGood, kQuizCyan},
        {"above 100 is full", 150, false, kGood, kQuizPink},
        {"below 0 is empty", -5, true, kGood, kQuizCyan},
    };
    for (const MeterCase& c : cases) {
        // The same limits the dash applies, so 150 is expected to look like 100 and -5 like 0.
        const float level = std::clamp(static_cast<float>(c.value), 0.0f, 100.0f);
        ClockRun run;
        run.state.clock.meters = {{"MOOD", c.value, c.inverted}};
        run.draw();
        // One meter: the whole row, a 246-pixel bar at y3 = y0 + 2LH.
        const float y3 = kY0 + 32;
        // The trough is 4 high. Its lowest row is then painted light, and the bar's colour covers
        // the three rows above it.
        EXPECT_TRUE(run.filled({188, y3 + 11, 246, 4}, kDarkEdge)) << c.why;
        EXPECT_TRUE(run.filled({188, y3 + 14, 246, 1}, kLightEdge)) << c.why;
        // Widths are cut to whole pixels: 67 % of 246 is 164.82, so the bar is 164 wide.
        const float width = std::floor(level / 100 * 246);
        // An empty meter must not draw a bar of width 0; nothing at all may be filled in the
        // level's colour.
        EXPECT_EQ(run.fillsIn(c.clock).size(), width > 0 ? 1u : 0u) << c.why;
        if (width > 0) {
            EXPECT_TRUE(run.filled({188, y3 + 11, width, 3}, c.clock)) << c.why;
        }
        EXPECT_EQ(run.text("MOOD").rect, (RectF{188, y3 - 3, 0, 0})) << c.why;
        EXPECT_EQ(run.text("MOOD").colour, kLabelInk) << c.why;

        ClockRun quiz;
        quiz.state.clock.meters = {{"MOOD", c.value, c.inverted}};
        quiz.drawQuiz();
        const float by = kC0 + 32 + 11;
        // The quiz's trough has a one-pixel border all round, so its inside is 244 wide against
        // the clock's 246, and 67 % gives 163.
        EXPECT_TRUE(quiz.filled({188, by - 1, 246, 6}, scaleColour(kQuizCyan, 40))) << c.why;
        EXPECT_TRUE(quiz.filled({189, by, 244, 4}, kQuizSlot)) << c.why;
        const float quizWidth = std::floor(level / 100 * 244);
        if (quizWidth > 0) {
            EXPECT_TRUE(quiz.filled({189, by, quizWidth, 4}, c.quiz)) << c.why;
            // The bar's top row is painted over in a lighter shade as a highlight.
            EXPECT_TRUE(quiz.filled({189, by, quizWidth, 1}, scaleColour(c.quiz, 150))) << c.why;
        }
        EXPECT_EQ(quiz.text("MOOD").colour, kQuizMauve) << c.why;
    }
}

// The row of 254 pixels is divided by the number of meters shown and cut to whole pixels: 254 / 3
// gives 84 and 254 / 4 gives 63. Each bar is 8 narrower than its share, which leaves the gap.
// Meters after the fourth are left out.
TEST(ClockDash, MetersShareTheRowFourAtMost) {
    const struct {
        std::size_t count;
        float cell;
        std::size_t shown;
    } cases[] = {{3, 84, 3}, {4, 63, 4}, {6, 63, 4}};
    for (const auto& c : cases) {
        ClockRun run;
        for (std::size_t i = 0; i < c.count; ++i)
            run.state.clock.meters.push_back({"M" + std::to_string(i), 50, false});
        run.draw();
        std::vector<RectF> troughs;
        for (const RectF& r : run.fillsIn(kDarkEdge)) {
            // The panel's lower edge is filled in the same dark colour but is 1 high, so the
            // height picks out the troughs.
            if (r.h == 4) troughs.push_back(r);
        }
        ASSERT_EQ(troughs.size(), c.shown) << c.count;
        for (std::size_t i = 0; i < c.shown; ++i) {
            EXPECT_EQ(troughs[i], (RectF{188 + static_cast<float>(i) * c.cell, kY0 + 43, c.cell - 8, 4})) << c.count;
        }
    }
    ClockRun named;
    // Four meters leave bars of 55 pixels. The first name is 66 wide and is cut to 7 letters and
    // two dots, 9 x 6 = 54.
    named.state.clock.meters = {{"ANXIOUSNESS", 10, false}, {"B", 10, false}, {"C", 10, false}, {"D", 10, false}};
    named.draw();
    EXPECT_EQ(named.text("ANXIOUS..").rect.x, 188) << "names fitted to the 55-pixel bar";
}

// An alarm changes a different thing on each dash: the clock recolours the text on an unchanged
// strip, while the quiz recolours the strip and keeps its text white.
TEST(ClockDash, TickerAlongTheBottom) {
    for (bool alarm : {false, true}) {
        ClockRun run;
        run.state.clock.ticker = "LIGHTS OUT AT TEN. ROLL CALL AT SIX. NO TALKING IN THE YARD";  // 59 bytes
        run.state.clock.tickerAlarm = alarm;
        run.draw();
        // The strip ends at the panel's last inner row, one line height above 283 + 69, so its top
        // is at 336.
        const float ty = kB + 69 - 16;
        EXPECT_TRUE(run.filled({188, ty, 254, 14}, kDisplay));
        std::vector<RectF> lines;
        for (const RectF& r : run.fillsIn(kLabelInk)) lines.push_back(r);
        // Six short lines, two pixels apart, mark the strip's left end. They are compared in
        // drawing order, and labels in the same colour don't count because they are text ops, not
        // fills.
        EXPECT_EQ(lines, (std::vector<RectF>{{190, ty + 2, 7, 1},
                                             {190, ty + 4, 7, 1},
                                             {190, ty + 6, 7, 1},
                                             {190, ty + 8, 7, 1},
                                             {190, ty + 10, 7, 1},
                                             {190, ty + 12, 7, 1}}));
        // The whole text would be 59 x 6 = 354 wide. The clock's strip shows 39 characters, 234
        // pixels, with the dots; the quiz's has room for 41.
        const PaintOp text = run.text("LIGHTS OUT AT TEN. ROLL CALL AT SIX. ..");
        EXPECT_EQ(text.rect, (RectF{201, ty - 3, 0, 0}));
        EXPECT_EQ(text.colour, alarm ? kBad : kLit);

        ClockRun quiz;
        quiz.state.clock.ticker = run.state.clock.ticker;
        quiz.state.clock.tickerAlarm = alarm;
        quiz.drawQuiz();
        const float qy = kB + 68 - 16;
        EXPECT_TRUE(quiz.filled({183, qy, 264, 15}, alarm ? scaleColour(kQuizRed, 80) : scaleColour(kQuizPink, 75)));
        // A cyan bar 4 wide covers the left end of the strip, and the text starts 4 pixels after
        // it.
        EXPECT_TRUE(quiz.filled({183, qy, 4, 15}, kQuizCyan));
        const PaintOp quizText = quiz.text("LIGHTS OUT AT TEN. ROLL CALL AT SIX. NO..");
        EXPECT_EQ(quizText.rect, (RectF{191, qy - 3, 0, 0}));
        EXPECT_EQ(quizText.colour, kQuizWhite);
    }
}

TEST(ClockDash, TickerLinesOfAVeryTallFontStayOnTheTarget) {
    // The strip of a 100000-pixel line reaches far above the target; only lines that can show
    // are drawn, so a frame stays a frame's work.
    ClockRun run;
    // The line height feeds into the strip's top, which lands near -99650. Lines two pixels apart
    // over the whole strip would be about 50000 fills.
    run.font.regular.lineHeight = 100000;
    run.state.clock.ticker = "LIGHTS OUT";
    run.draw();
    const std::vector<RectF> lines = run.fillsIn(kLabelInk);
    ASSERT_FALSE(lines.empty());
    // The screen is 360 high, so at most about 180 lines can show; 200 leaves some slack.
    EXPECT_LE(lines.size(), 200u);
    // -1 is allowed because the lines go in steps of two, so the first one may fall just above row
    // 0.
    EXPECT_GE(lines.front().y, -1);
    EXPECT_LT(lines.back().y, kB + 66) << "the last line stays above the strip's foot";
    // Skipping the lines above the screen must not disturb the spacing of those that remain.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].y - lines[i - 1].y, 2);
}

// The press is on the panel's top left pixel, which must count as inside. Comparing the whole
// HudClicks also proves that the press sets off nothing else.
TEST(ClockDash, ClockPanelEdgesRivetsAndClick) {
    ClockRun run;
    run.pointAt(180, kB, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.filled({180, kB, 270, 70}, scaleColour(0xFF86847E, 106)));
    // The light edge is one pixel inside the panel's top and the dark edge one pixel inside its
    // foot, which makes the panel look raised.
    EXPECT_TRUE(run.filled({181, kB + 1, 268, 1}, kLightEdge));
    EXPECT_TRUE(run.filled({181, kB + 68, 268, 1}, kDarkEdge));
    EXPECT_EQ(
        run.fillsIn(0xFF1E2C3A),
        (std::vector<RectF>{{182, kB + 2, 3, 3}, {182, kB + 65, 3, 3}, {445, kB + 2, 3, 3}, {445, kB + 65, 3, 3}}));
    // The tool box: a blue band with 18 ticks, and four lines across the slot.
    EXPECT_TRUE(run.filled({9, kTop + 8, 118, 4}, 0xFF2E6CCC));
    // The ticks stand 6 apart: 17 steps from 12 lead to 12 + 17 x 6 = 114.
    const std::vector<RectF> ticks = run.fillsIn(scaleColour(0xFF2E6CCC, 130));
    ASSERT_EQ(ticks.size(), 18u);
    EXPECT_EQ(ticks.front(), (RectF{12, kTop + 9, 1, 3}));
    EXPECT_EQ(ticks.back(), (RectF{114, kTop + 9, 1, 3}));
    EXPECT_EQ(run.fillsIn(0xFFAAB2B0),
              (std::vector<RectF>{
                  {11, kTop + 18, 22, 1}, {11, kTop + 23, 22, 1}, {11, kTop + 28, 22, 1}, {11, kTop + 33, 22, 1}}));
}

// An empty role falls back to a word that differs between the dashes. The note is right-aligned on
// the same line: "CELL 4" is 36 wide, so it starts at 124 - 36 = 88.
TEST(ClockDash, RoleAndItsNote) {
    const struct {
        bool quiz;
        const char* role;
        const char* shown;
        std::uint32_t roleColour, noteColour;
    } cases[] = {
        {false, "", "INMATE", 0xFF262A2C, 0xFF647076},
        {false, "TRUSTY", "TRUSTY", 0xFF262A2C, 0xFF647076},
        {true, "", "CONTESTANT", kQuizGold, kQuizMauve},
        {true, "CHAMPION", "CHAMPION", kQuizGold, kQuizMauve},
    };
    for (const auto& c : cases) {
        ClockRun run;
        run.state.clock.role = c.role;
        run.state.clock.roleNote = "CELL 4";
        c.quiz ? run.drawQuiz() : run.draw();
        EXPECT_EQ(run.text(c.shown).rect, (RectF{11, kTop + 35, 0, 0}));
        EXPECT_EQ(run.text(c.shown).colour, c.roleColour);
        EXPECT_EQ(run.text("CELL 4").rect, (RectF{124 - 36, kTop + 35, 0, 0})) << "ends at 124";
        EXPECT_EQ(run.text("CELL 4").colour, c.noteColour);
    }
}

// Both runs get the same state and pointer; one goes through the clock's function and the other
// straight to the quiz's. Equal clicks and equal ops, one by one, show that the quizRound flag
// hands over the whole dash, not just the panel.
TEST(ClockDash, DuringAQuizRoundTheClockDashIsTheQuizDash) {
    ClockRun quizRound, quiz;
    for (ClockRun* run : {&quizRound, &quiz}) {
        run->state.clock.quizRound = true;
        run->state.clock.clock = "09:00";
        run->state.clock.meters = {{"NERVE", 40, false}};
        run->state.clock.ticker = "QUESTION FOUR";
        // Being in combat on one's own turn brings up the turn label, whose quiz wording is
        // checked at the end.
        run->state.inCombat = run->state.myTurn = true;
        run->pointAt(300, kB + 10, true);
    }
    const HudClicks a = quizRound.draw();
    const HudClicks b = quiz.drawQuiz();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.modePanel);
    // The loop below indexes both lists with one counter, so the test must stop here if the
    // lengths differ.
    ASSERT_EQ(quizRound.painter.ops.size(), quiz.painter.ops.size());
    for (std::size_t i = 0; i < quiz.painter.ops.size(); ++i) {
        const PaintOp &x = quizRound.painter.ops[i], &y = quiz.painter.ops[i];
        EXPECT_TRUE(x.kind == y.kind && x.rect == y.rect && x.colour == y.colour && x.text == y.text &&
                    x.points == y.points)
            << "op " << i;
    }
    EXPECT_EQ(quiz.text("YOUR ROUND").colour, kQuizCyan);
}

// Sets just enough state for the shared blocks to show: a place name, low health, and one of two
// action points spent. The blocks keep their positions and take the quiz's colours.
TEST(ClockDash, QuizLookOfTheSharedBlocks) {
    ClockRun run;
    run.state.place = "STUDIO 4";
    run.state.hp = 2;
    run.state.maxHp = 10;
    run.state.maxAp = 2;
    run.state.ap = 1;
    run.state.inCombat = true;
    run.drawQuiz();
    const std::vector<PaintOp>& ops = run.painter.ops;
    // The drawn backdrop: navy plate and tab, a pink top row, a purple foot; no speckle.
    ASSERT_GE(ops.size(), 4u);
    // The first four ops are checked by index because their order matters: the pink row and the
    // purple foot lie on top of the navy plate.
    EXPECT_EQ(ops[0].rect, (RectF{0, kTop, 640, 58}));
    EXPECT_EQ(ops[0].colour, kQuizNavy);
    EXPECT_EQ(ops[1].kind, PaintOp::Polygon);
    EXPECT_EQ(ops[1].colour, kQuizNavy);
    EXPECT_EQ(ops[2].rect, (RectF{0, kTop, 640, 1}));
    EXPECT_EQ(ops[2].colour, kQuizPink);
    EXPECT_EQ(ops[3].rect, (RectF{0, kTop + 55, 640, 3}));
    EXPECT_EQ(ops[3].colour, kQuizPurple);
    // The panel: no frameDim border around it, a navy face and the screen inside.
    EXPECT_TRUE(run.filled({180, kB, 270, 70}, scaleColour(kQuizNavy, 140)));
    EXPECT_TRUE(run.filled({183, kB + 2, 264, 1}, scaleColour(kQuizCyan, 60)));
    EXPECT_FALSE(run.filled({179, kB - 1, 272, 72}, run.theme.frameDim));
    // The log well on the screen colour with its own dark lines.
    EXPECT_TRUE(run.filled({464, kTop + 7, 86, 42}, kQuizScreen));
    std::vector<RectF> wellLines;
    for (const RectF& r : run.fillsIn(kScanline)) {
        // The panel has scanlines in the same colour, so the x position picks out those of the log
        // well.
        if (r.x == 465) wellLines.push_back(r);
    }
    // Every second row from 8 to 46 below the plate's top: 38 / 2 + 1 = 20 lines.
    ASSERT_EQ(wellLines.size(), 20u);
    EXPECT_EQ(wellLines.front(), (RectF{465, kTop + 8, 84, 1}));
    EXPECT_EQ(wellLines.back(), (RectF{465, kTop + 46, 84, 1}));
    // The place plate: navy with a cyan top line and label, no rivets.
    const float plateX = 550 - 48 - 14;
    EXPECT_TRUE(run.filled({plateX, kTop - 11, 60, 12}, kQuizNavy));
    EXPECT_TRUE(run.filled({plateX, kTop - 11, 60, 1}, kQuizCyan));
    EXPECT_TRUE(run.fillsIn(0xFF1E2C3A).empty());
    EXPECT_EQ(run.text("STUDIO 4").rect, (RectF{plateX + 6, kTop - 14, 0, 0}));
    EXPECT_EQ(run.text("STUDIO 4").colour, kQuizCyan);
    // The health column: low in quiz red with a pink highlight; pips cyan and navy.
    EXPECT_TRUE(run.filled({136, kTop + 8, 8, 40}, kQuizScreen));
    // The trough's inside is 38 high. 2 of 10 health fills 7.6, cut to 7, measured up from the
    // bottom, so the bar starts at 47 - 7 = 40 below the plate's top.
    EXPECT_TRUE(run.filled({137, kTop + 40, 6, 7}, kQuizRed));
    EXPECT_TRUE(run.filled({138, kTop + 40, 1, 7}, scaleColour(kQuizPink, 160)));
    // One action point is left of two: the first pip is lit, and the second, 8 pixels on, is the
    // dark one.
    EXPECT_TRUE(run.filled({151, kTop + 10, 4, 6}, kQuizCyan));
    EXPECT_TRUE(run.filled({159, kTop + 10, 4, 6}, scaleColour(kQuizNavy, 130)));
    EXPECT_EQ(run.text("2").colour, kQuizRed);
    // The tool box: a pink band over a cyan line, four lines across the slot.
    EXPECT_TRUE(run.filled({9, kTop + 8, 118, 4}, kQuizPink));
    EXPECT_TRUE(run.filled({9, kTop + 12, 118, 1}, kQuizCyan));
    EXPECT_EQ(run.fillsIn(scaleColour(kQuizSlot, 130)).size(), 4u);
}

// The scanlines must come after the ticker's text so that they cross it like everything else on
// the screen. There is one on every second row from 286 to 348: 62 / 2 + 1 = 32.
TEST(ClockDash, QuizScanlinesRunOverTheTicker) {
    ClockRun run;
    run.state.clock.ticker = "QUESTION FOUR";
    run.drawQuiz();
    std::vector<RectF> lines;
    int first = -1;
    for (std::size_t i = 0; i < run.painter.ops.size(); ++i) {
        const PaintOp& op = run.painter.ops[i];
        // The x position separates these from the log well's lines, which have the same colour but
        // start at 465.
        if (op.kind == PaintOp::Fill && op.colour == kScanline && op.rect.x == 184) {
            if (first < 0) first = static_cast<int>(i);
            lines.push_back(op.rect);
        }
    }
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines.front(), (RectF{184, kC0, 262, 1}));
    EXPECT_EQ(lines.back(), (RectF{184, kB + 65, 262, 1}));
    // Ops are recorded in drawing order, so if the first scanline comes after the text, all of
    // them do.
    EXPECT_GT(first, run.indexOfText("QUESTION FOUR"));
}

// All the parts that need text are given a value, so their absence can only come from the missing
// font. Meters don't need a font and must still be drawn.
TEST(ClockDash, WithoutAFontBothPanelsKeepTheirShapesAndMeters) {
    for (bool quiz : {false, true}) {
        ClockRun run;
        run.noFont();
        run.state.money = 10;
        run.state.clock.gauge = 50;
        run.state.clock.tallyA = 3;
        run.state.clock.ticker = "QUESTION FOUR";
        run.state.clock.meters = {{"NERVE", 100, false}};
        quiz ? run.drawQuiz() : run.draw();
        EXPECT_TRUE(run.texts().empty()) << quiz;
        EXPECT_TRUE(run.fillsIn(kDisplay).empty()) << "no readout, no ticker";
        EXPECT_TRUE(run.discs(kDarkEdge, 6).empty()) << "no ring gauge";
        // The meter row moves up to the first row.
        if (quiz) {
            // With a font the slot is 43 below the first row; without the two text rows it moves
            // up by 32, to 11 below.
            EXPECT_TRUE(run.filled({189, kC0 + 11, 244, 4}, kQuizSlot));
            // A gauge of 50 is in the middle band, so this is the colour its badge would have.
            EXPECT_EQ(run.fillsIn(scaleColour(kQuizRed, 75)).size(), 0u) << "no badge";
        } else {
            // The meter is full, so its bar takes the whole 246 pixels.
            EXPECT_TRUE(run.filled({188, kY0 + 11, 246, 3}, kGood));
            EXPECT_EQ(run.fillsIn(0xFF1E2C3A).size(), 4u) << "the rivets";
        }
    }
}

}  // namespace
}  // namespace bw
