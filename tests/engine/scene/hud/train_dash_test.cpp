// The cab panel of the train dash: the fuel dial and its needle, the condition lamps, the line
// plate with the running state squeezed beside it, the load, money and alarm rows, and the route
// strip with the locomotive between stations; and what is left without a font. The metrics font
// draws every character 6 wide, lines 16 high; the plate's top is 302, so the cab's b is 285 and
// the dial's centre (218, 311).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/hud/train_dash.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

constexpr float kTop = 302, kB = kTop - 17, kDialY = kB + 26;
constexpr std::uint32_t kRed = 0xFF2430A8, kDarkInk = 0xFF1E262C, kSteel = 0xFF2A4860, kBlue = 0xFF578DB0,
                        kSky = 0xFF84C4E2, kGreen = 0xFF68C47C, kAmber = 0xFF4CB0E8, kCab = 0xFF222622,
                        kPaleBlue = 0xFFB8D4DE;

// Adds the train dash and a view of single-pixel fills to the shared fixture. The dial's ticks and
// needle are made of such pixels, so dots() is how the tests read them, in the order they were
// painted.
struct TrainRun : test::HudRun {
    HudClicks draw() { return drawTrainDash(painter, theme, state, mouse); }

    // The 1x1 fills in a colour, as points.
    std::vector<PointF> dots(std::uint32_t colour) const {
        std::vector<PointF> out;
        for (const RectF& r : fillsIn(colour)) {
            if (r.w == 1 && r.h == 1) out.push_back({r.x, r.y});
        }
        return out;
    }
};

// Screen y grows downwards, so 2.356 rad points down-left. The first tick's dots fit radii 14 and
// 15 rounded to whole pixels: 218 + 14 * cos(2.356) = 208.1 and 311 + 14 * sin(2.356) = 320.9 give
// (208, 321). The ticks lie 4.712 / 8 = 0.589 rad apart.
TEST(TrainDash, DialScaleHasTwoRedTicksAtTheEmptyEnd) {
    TrainRun run;
    run.draw();
    // Nine ticks, two dots each: from 2.356 rad (down-left) round to 7.069 rad (down-right).
    EXPECT_EQ(run.dots(kRed), (std::vector<PointF>{{208, 321}, {207, 322}, {204, 314}, {203, 314}}));
    const std::vector<PointF> dark = run.dots(kDarkInk);
    ASSERT_EQ(dark.size(), 14u) << "no needle without fuel";
    EXPECT_EQ(dark.back(), (PointF{229, 322}));
    EXPECT_EQ(run.discs(kSteel, 20), (std::vector<PointF>{{218, kDialY}}));
    EXPECT_EQ(run.discs(kPaleBlue, 17), (std::vector<PointF>{{218, kDialY}}));
    EXPECT_EQ(run.discs(kSteel, 2), (std::vector<PointF>{{218, kDialY}})) << "the hub";
    EXPECT_EQ(run.text("FUEL").rect, (RectF{208, kDialY + 3, 0, 0}));
}

TEST(TrainDash, NeedlePointsByTheFuelFraction) {
    const struct {
        const char* why;
        std::int32_t fuel, max;
        std::uint32_t colour;
        // The needle turns 4.712 rad from empty to full. For 20 of 100 the angle is 2.356 + 0.942
        // = 3.298 rad, so the tip is at 218 + 13 * cos(3.298) = 205.2 and 311 + 13 * sin(3.298) =
        // 309.0, rounded to (205, 309). For 19 the height is 309.6, which rounds to 310.
        PointF tip;  // the dot at radius 13
    } cases[] = {
        {"empty points down-left, in red", 0, 100, kRed, {209, 320}},
        {"just under a fifth is red", 19, 100, kRed, {205, 310}},
        {"a fifth is dark", 20, 100, kDarkInk, {205, 309}},
        {"full points down-right", 100, 100, kDarkInk, {227, 320}},
        {"above the maximum stops at full", 150, 100, kDarkInk, {227, 320}},
        {"a maximum of 0 divides by 1", 1, 0, kDarkInk, {227, 320}},
    };
    for (const auto& c : cases) {
        TrainRun run;
        run.state.train.trainFuel = c.fuel;
        run.state.train.trainFuelMax = c.max;
        run.state.hp = 7;  // not a number the dial shows
        run.draw();
        const std::vector<PointF> dots = run.dots(c.colour);
        // Asserted because the iterator arithmetic below needs at least 14 dots. A red needle
        // follows 4 red tick dots and a dark one follows 14 dark ones.
        ASSERT_GE(dots.size(), 14u) << c.why;
        // The needle's 14 dots come after the ticks, from the hub outwards.
        const std::vector<PointF> needle(dots.end() - 14, dots.end());
        EXPECT_EQ(needle.front(), (PointF{218, kDialY})) << c.why;
        EXPECT_EQ(needle.back(), c.tip) << c.why;
        // The number is the raw fuel, not the clamped fraction: 150 of 100 is written as 150. It
        // is centred under the hub by taking 3 pixels per character off 218, so 150 starts at 209.
        const std::string number = std::to_string(c.fuel);
        const PaintOp text = run.text(number);
        EXPECT_EQ(text.rect, (RectF{218 - 3 * static_cast<float>(number.size()), kDialY + 19, 0, 0})) << c.why;
        EXPECT_EQ(text.colour, kSky) << c.why;
    }
}

TEST(TrainDash, ConditionLampsByValue) {
    // Below 0 the lamp is unlit; 0 to 29 is worldTag, 30 to 59 amber and 60 upwards green. The
    // label changes colour in the lowest lit band alone, so a value of 30 has an amber pip and a
    // plain label.
    const struct {
        std::int32_t value;
        bool lit;
        std::uint32_t pip;  // 0: worldTag
        bool alarmLabel;
    } cases[] = {{-1, false, 0, false},     {0, true, 0, true},        {29, true, 0, true},
                 {30, true, kAmber, false}, {59, true, kAmber, false}, {60, true, kGreen, false},
                 {100, true, kGreen, false}};
    for (const auto& c : cases) {
        for (int which = 0; which < 3; ++which) {
            TrainRun run;
            // The pointers aim into this run's state, so the table is rebuilt for each run.
            // Setting one value at a time shows that each lamp reads its own field.
            std::int32_t* values[] = {&run.state.train.engine, &run.state.train.brakes, &run.state.train.coupling};
            *values[which] = c.value;
            run.draw();
            const char* labels[] = {"ENGINE", "BRAKES", "COUPLE"};
            const float y = kB + 8 + 11 * static_cast<float>(which);
            // The unlit case must be tested first, because its pip entry is 0 as well and would
            // otherwise be taken for worldTag.
            const std::uint32_t pip = !c.lit  ? scaleColour(run.theme.frameDim, 130)
                                      : c.pip ? c.pip
                                              : run.theme.worldTag;
            EXPECT_TRUE(run.filled({249, y, 4, 6}, pip)) << labels[which] << " " << c.value;
            const PaintOp label = run.text(labels[which]);
            EXPECT_EQ(label.rect, (RectF{257, y - 5, 0, 0}));
            EXPECT_EQ(label.colour, c.alarmLabel ? run.theme.worldTag : scaleColour(kPaleBlue, 80))
                << labels[which] << " " << c.value;
        }
    }
}

TEST(TrainDash, LinePlateAndTheStateWordBesideIt) {
    const struct {
        const char* why;
        const char* line;
        std::int32_t state;
        const char* plate;
        // The word ends at 432 and is cut to what the plate leaves. MAIN LINE makes a plate of 9 *
        // 6 + 8 = 62, ending at 372, so the 60-wide AT STATION is cut to 54 pixels, while RUNNING
        // needs 42 and stays whole. Beside a very long plate the cut stops at three bytes and the
        // dots.
        const char* word;
        std::uint32_t colour;  // 0: worldTag
    } cases[] = {
        {"default line, at a station", "", 0, "MAIN LINE", "AT STAT..", kSky},
        {"running fits whole", "", 1, "MAIN LINE", "RUNNING", kGreen},
        {"halted on the line", "", 2, "MAIN LINE", "ON THE ..", 0},
        {"another state reads at a station", "", 7, "MAIN LINE", "AT STAT..", kSky},
        {"a short line leaves room", "EAST", 0, "EAST", "AT STATION", kSky},
        {"a long line leaves three bytes", "NORTHERN EXPRESS", 1, "NORTHERN EXPRESS", "RUN..", kGreen},
    };
    for (const auto& c : cases) {
        TrainRun run;
        run.state.train.lineName = c.line;
        run.state.train.trainState = c.state;
        run.draw();
        const float plateWidth = 6 * static_cast<float>(std::string(c.plate).size()) + 8;
        EXPECT_TRUE(run.filled({310, kB + 3, plateWidth, 13}, kBlue)) << c.why;
        EXPECT_EQ(run.text(c.plate).rect, (RectF{314, kB, 0, 0})) << c.why;
        const PaintOp word = run.text(c.word);
        EXPECT_EQ(word.rect, (RectF{432 - 6 * static_cast<float>(std::string(c.word).size()), kB, 0, 0})) << c.why;
        EXPECT_EQ(word.colour, c.colour ? c.colour : run.theme.worldTag) << c.why;
    }
}

TEST(TrainDash, LoadRowFillsTowardsTheAlarm) {
    const struct {
        const char* why;
        std::int32_t load, max;
        // The width is 48 * load / max without its fraction: 81 of 100 gives 38.88 and 80 gives
        // 38.4, both 38. The colour alone separates them, since amber begins above 80 percent.
        float width;
        std::uint32_t colour;  // 0: worldTag
    } cases[] = {
        {"full is the alarm", 10, 10, 48, 0},
        {"81 percent", 81, 100, 38, kAmber},
        {"80 percent exactly", 80, 100, 38, kBlue},
        {"a maximum of 0 divides by 1", 1, 0, 48, 0},
        {"empty", 0, 10, 0, kBlue},
    };
    for (const auto& c : cases) {
        TrainRun run;
        run.state.train.load = c.load;
        run.state.train.loadMax = c.max;
        run.draw();
        EXPECT_TRUE(run.filled({340, kB + 18, 48, 5}, 0xFF0E100E)) << c.why;
        const std::uint32_t colour = c.colour ? c.colour : run.theme.worldTag;
        // The line plate is filled in kBlue too, so the bar is picked out by its left edge at 340.
        std::vector<RectF> bar;
        for (const RectF& r : run.fillsIn(colour)) {
            if (r.x == 340) bar.push_back(r);
        }
        const std::vector<RectF> want =
            c.width > 0 ? std::vector<RectF>{{340, kB + 18, c.width, 5}} : std::vector<RectF>{};
        EXPECT_EQ(bar, want) << c.why;
        EXPECT_EQ(run.text("LOAD").rect, (RectF{310, kB + 13, 0, 0}));
        // The text shows the maximum as given: a maximum of 0 is counted as 1 for the bar and
        // still written 1/0.
        const std::string amount = std::to_string(c.load) + "/" + std::to_string(c.max);
        EXPECT_EQ(run.text(amount).rect.x, 432 - 6 * static_cast<float>(amount.size())) << c.why;
    }
    TrainRun hidden;
    hidden.state.train.load = 5;
    hidden.draw();
    EXPECT_TRUE(hidden.fillsIn(0xFF0E100E).empty()) << "a negative maximum hides the row";
    for (const std::string& t : hidden.texts()) EXPECT_NE(t, "LOAD");
}

TEST(TrainDash, MoneyAndAlarmRows) {
    TrainRun run;
    run.theme.moneyUnit = "cr";
    run.state.money = 250;
    run.state.train.trainAlarm = "BOILER PRESSURE HIGH";  // "! " and 20 bytes: 132 wide
    run.draw();
    EXPECT_EQ(run.text("cr 250").rect, (RectF{310, kB + 26, 0, 0}));
    EXPECT_EQ(run.text("cr 250").colour, kAmber);
    const PaintOp alarm = run.text("! BOILER PRESSURE ..");
    EXPECT_EQ(alarm.rect, (RectF{310, kB + 38, 0, 0}));
    EXPECT_EQ(alarm.colour, kAmber);

    TrainRun urgent;
    urgent.state.train.trainAlarm = "FIRE";
    urgent.state.train.trainAlarmOn = true;
    urgent.draw();
    EXPECT_EQ(urgent.text("! FIRE").colour, urgent.theme.worldTag);
    for (const std::string& t : urgent.texts()) EXPECT_EQ(t.find("L "), std::string::npos) << "no money when negative";
}

// One state of the route and what the strip must paint for it: stations up to the current one
// filled, those beyond it hollow, the marker, and the caption with its place and colour.
struct RouteCase {
    const char* why;
    std::vector<std::string> stations;
    std::int32_t station, next, state;
    std::vector<float> filled, hollow;  // station discs' x
    // The marker sits on whole pixels: a station at 257.5 puts it at 258 and the midpoint 286.25
    // puts it at 286.
    float markerX;  // the marker's left edge + 4
    std::uint32_t marker;  // 0: worldTag
    std::string caption;
    // The caption is centred on the unrounded position and then kept between 194 and 436. NEXT
    // CAIRN is 60 wide, so 286.25 - 30 = 256.25; EDGE would start at 430 - 12 = 418 and end at
    // 442, so it moves left to 412.
    float captionX;
    std::uint32_t captionColour;
};

TEST(TrainDash, RouteStripPlacesTheLocomotive) {
    const std::vector<std::string> five = {"ASH", "BRIAR", "CAIRN", "DUNMORE", "EDGE"};
    const std::vector<std::string> two = {"LONG STATION NAME", "FAR END OF THE LINE"};
    // Stations divide the 230-pixel rail evenly, five of them 57.5 apart, and a single one sits at
    // 200. The marker moves halfway to the next station when the state is 1 or 2 and the next
    // index exists; a next of -1 or 12 leaves it at the current station, whose own name is then
    // the caption.
    const RouteCase cases[] = {
        {"running between the second and third", five, 1, 2, 1, {200, 257.5f}, {315, 372.5f, 430},
         286, 0xFF344AC6, "NEXT CAIRN", 286.25f - 30, kGreen},
        {"at the second station", five, 1, 2, 0, {200, 257.5f}, {315, 372.5f, 430},
         258, 0xFF344AC6, "BRIAR", 242.5f, kSky},
        {"halted on the line, still midway", five, 1, 2, 2, {200, 257.5f}, {315, 372.5f, 430},
         286, 0, "NEXT CAIRN", 256.25f, kGreen},
        {"running with no station ahead stays put", five, 4, -1, 1, {200, 257.5f, 315, 372.5f, 430}, {},
         430, 0xFF344AC6, "EDGE", 436 - 24, kSky},
        {"one station", {"ASH"}, 0, 0, 1, {200}, {},
         200, 0xFF344AC6, "NEXT ASH", 194, kGreen},
        {"a negative station: all hollow, marker at the first", five, -1, -1, 0, {}, {200, 257.5f, 315, 372.5f, 430},
         200, 0xFF344AC6, "ASH", 194, kSky},
        {"beyond the end: all filled, marker at the last", five, 9, 12, 1, {200, 257.5f, 315, 372.5f, 430}, {},
         430, 0xFF344AC6, "EDGE", 436 - 24, kSky},
        {"a wide caption near the left starts at 194", two, 0, -1, 0, {200}, {430},
         200, 0xFF344AC6, "LONG STATION NAME", 194, kSky},
        {"a wide caption near the right ends at 436", two, 1, -1, 0, {200, 430}, {},
         430, 0xFF344AC6, "FAR END OF THE LINE", 436 - 114, kSky},
    };
    for (const RouteCase& c : cases) {
        TrainRun run;
        run.state.train.stations = c.stations;
        run.state.train.station = c.station;
        run.state.train.nextStation = c.next;
        run.state.train.trainState = c.state;
        run.draw();
        EXPECT_TRUE(run.filled({200, kB + 59, 230, 2}, kSteel)) << c.why;
        EXPECT_TRUE(run.filled({200, kB + 59, 230, 1}, kBlue)) << c.why;
        // A hollow station is a steel disc with a smaller disc in the cab's colour at its centre,
        // so the holes must match the hollow ones in number, place and order.
        std::vector<float> filled, hollow, holes;
        for (const PointF& p : run.discs(kSky, 2.5f)) filled.push_back(p.x);
        for (const PointF& p : run.discs(kSteel, 2.5f)) hollow.push_back(p.x);
        for (const PointF& p : run.discs(kCab, 1.2f)) holes.push_back(p.x);
        EXPECT_EQ(filled, c.filled) << c.why;
        EXPECT_EQ(hollow, c.hollow) << c.why;
        EXPECT_EQ(holes, c.hollow) << c.why;
        const std::uint32_t marker = c.marker ? c.marker : run.theme.worldTag;
        EXPECT_TRUE(run.filled({c.markerX - 4, kB + 64, 8, 4}, marker)) << c.why;
        EXPECT_TRUE(run.filled({c.markerX + 2, kB + 62, 2, 2}, scaleColour(marker, 70))) << c.why;
        EXPECT_TRUE(run.filled({c.markerX - 4, kB + 64, 8, 1}, scaleColour(marker, 140))) << c.why;
        const PaintOp caption = run.text(c.caption);
        EXPECT_EQ(caption.rect, (RectF{c.captionX, kB + 53, 0, 0})) << c.why;
        EXPECT_EQ(caption.colour, c.captionColour) << c.why;
    }
    TrainRun none;
    none.draw();
    // The dial's rim is kSteel as well, but it is recorded as a disc and so does not show among
    // the fills.
    EXPECT_TRUE(none.fillsIn(kSteel).empty()) << "no stations: no rail";
}

TEST(TrainDash, CabPanelClicksAndKeepsItsRivets) {
    TrainRun run;
    run.pointAt(300, kB + 60, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.filled({190, kB, 250, 68}, scaleColour(kCab, 125)));
    // The rivets lie 2 pixels in from each corner of the 250 by 68 panel: 435 + 3 is 438, two
    // short of the right edge at 440.
    EXPECT_EQ(
        run.fillsIn(0xFF1E2C3A),
        (std::vector<RectF>{{192, kB + 2, 3, 3}, {435, kB + 2, 3, 3}, {192, kB + 63, 3, 3}, {435, kB + 63, 3, 3}}));
    EXPECT_TRUE(run.filled({9, kTop + 8, 118, 3}, 0xFF283496)) << "the tool box's stripe";
    EXPECT_EQ(run.discs(scaleColour(run.theme.frame, 60), 3), (std::vector<PointF>{{120, kTop + 41}}));
}

TEST(TrainDash, WithoutAFontTheInstrumentsStay) {
    TrainRun run;
    run.noFont();
    run.state.train.trainFuel = 50;
    run.state.train.trainFuelMax = 100;
    run.state.train.engine = 80;
    run.state.train.loadMax = 10;
    run.state.money = 40;
    run.state.train.trainAlarm = "FIRE";
    run.state.train.stations = {"ASH", "BRIAR"};
    run.draw();
    EXPECT_TRUE(run.texts().empty());
    EXPECT_EQ(run.dots(kDarkInk).size() + run.dots(kRed).size(), 18u + 14u) << "ticks and needle";
    EXPECT_TRUE(run.filled({249, kB + 8, 4, 6}, kGreen)) << "the engine lamp";
    // The rail's upper row is kBlue and stays, so the check rules out just the plate's left edge.
    for (const RectF& r : run.fillsIn(kBlue)) EXPECT_NE(r.x, 310) << "no line plate";
    EXPECT_TRUE(run.fillsIn(0xFF0E100E).empty()) << "no load trough";
    EXPECT_EQ(run.discs(kSky, 2.5f).size(), 1u);
    EXPECT_TRUE(run.filled({196, kB + 64, 8, 4}, 0xFF344AC6));
}

}  // namespace
}  // namespace bw
