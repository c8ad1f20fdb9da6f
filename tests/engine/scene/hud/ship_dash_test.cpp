// The ship dash through the recording painter: the ship panel's meters, hold, engines and guns,
// wanted and crew lights, the three-space cut of its place plate, clicks and hover edges, and
// what stays without a font. The plate's top is 302 on a 640x360 target; the test font is 6
// pixels a character, 16 a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/hud/ship_dash.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"
#include "tests/engine/scene/hud/dash_probes.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

constexpr float kTop = 302;
constexpr std::uint32_t kBrass = 0xFF4A92B8, kPanelText = 0xFF80C8E8;
// A strip three pixels high around the row of wanted lights, which sit at y 286 and x 354 to 386.
// Lights are found by area, so one drawn outside the strip is not counted.
const RectF kWantedRow{350, kTop - 17, 50, 3};
// The same for the crew: fourteen lights, 9 apart from x 234, end at 351 and stay inside it.
const RectF kCrewRow{230, kTop + 40, 170, 3};

// Inherits the constructors, so a test can also ask for another canvas size, as the place label
// test does with 800.
struct ShipRun : test::HudRun {
    using HudRun::HudRun;
    // Reads state and mouse at the time of the call, so both must be set up before it.
    HudClicks draw() { return drawShipDash(painter, theme, state, mouse); }
};

TEST(ShipDash, HullAndFuelMeters) {
    // HULL's trough at (266, top - 2), FUEL's at (266, top + 11), each 40 by 6.
    const struct {
        const char* why;
        std::int32_t value, max;
        bool fuel;
        // The filled part in pixels of a 40 wide trough: 20 of 40 fills 20, and 10 of 100 fills 4.
        // A max of 0 counts as 1, so a value of 1 fills the trough.
        float filled;  // -1: the trough alone, no ticks
        bool low;
    } cases[] = {
        {"an empty hull", 0, 40, false, 0, true},
        {"hullMax 0 divides by 1", 1, 0, false, 40, false},
        {"half a hull", 20, 40, false, 20, false},
        {"a low tank", 10, 100, true, 4, true},
        {"no fuel reading", -1, 100, true, -1, false},
    };
    for (const auto& c : cases) {
        ShipRun run;
        (c.fuel ? run.state.ship.fuel : run.state.ship.hull) = c.value;
        (c.fuel ? run.state.ship.fuelMax : run.state.ship.hullMax) = c.max;
        // Gives the tank an ordinary half reading in the hull cases, so the unusual value under
        // test is the hull's alone.
        if (!c.fuel) {
            run.state.ship.fuel = 50;
            run.state.ship.fuelMax = 100;
        }
        run.draw();
        const float y = c.fuel ? kTop + 11 : kTop - 2;
        EXPECT_EQ(run.text(c.fuel ? "FUEL" : "HULL").rect, (RectF{232, y - 5, 0, 0})) << c.why;
        EXPECT_EQ(run.text(c.fuel ? "FUEL" : "HULL").colour, run.theme.textDim) << c.why;
        EXPECT_TRUE(run.filled({266, y, 40, 6}, scaleColour(run.theme.background, 60))) << c.why;
        const std::uint32_t fill = c.low ? run.theme.worldTag : kBrass;
        // Works in both directions: where the expected width is 0 or -1, no fill of that rectangle
        // may have been recorded.
        EXPECT_EQ(run.filled({266, y, c.filled, 6}, fill), c.filled > 0) << c.why;
        // The first tick is 10 pixels in, a quarter of the trough. An empty meter still has its
        // ticks, while a meter without a reading has none.
        EXPECT_EQ(run.filled({276, y, 1, 6}, scaleColour(run.theme.background, 40)), c.filled >= 0) << c.why;
    }
}

TEST(ShipDash, HoldLine) {
    // Full means hold at or above holdMax, so 12/10 and 0/0 both take the alarm colour. A holdMax
    // of -1 hides the label and the numbers together.
    const struct {
        std::int32_t hold, holdMax;
        const char* text;  // empty: hidden
        bool full;
    } cases[] = {{3, 10, "3/10", false}, {10, 10, "10/10", true}, {12, 10, "12/10", true}, {3, -1, "", false},
                 {0, 0, "0/0", true}};
    for (const auto& c : cases) {
        ShipRun run;
        run.state.ship.hold = c.hold;
        run.state.ship.holdMax = c.holdMax;
        run.draw();
        if (!*c.text) {
            // The label must be absent here, so the test goes through all the texts instead of
            // looking one up.
            for (const std::string& t : run.texts()) EXPECT_NE(t, "HOLD");
            continue;
        }
        EXPECT_EQ(run.text("HOLD").rect, (RectF{318, kTop - 7, 0, 0}));
        EXPECT_EQ(run.text("HOLD").colour, run.theme.textDim);
        EXPECT_EQ(run.text(c.text).rect, (RectF{352, kTop - 7, 0, 0})) << c.text;
        EXPECT_EQ(run.text(c.text).colour, c.full ? run.theme.worldTag : run.theme.text) << c.text;
    }
}

TEST(ShipDash, EnginesAndGunsTurnAlarmBelowThirty) {
    // 29 is alarm and 30 is not, for either number and independent of the other. Engines at -1
    // hide the guns as well, even with a valid 50.
    const struct {
        std::int32_t engines, guns;
        bool shown, enginesLow, gunsLow;
    } cases[] = {
        {80, 29, true, false, true},
        {80, 30, true, false, false},
        {29, 100, true, true, false},
        {0, 0, true, true, true},
        {-1, 50, false, false, false},
    };
    for (const auto& c : cases) {
        ShipRun run;
        run.state.ship.engines = c.engines;
        run.state.ship.guns = c.guns;
        run.draw();
        const float y = kTop + 16 - 10;
        std::vector<PaintOp> row;
        for (const PaintOp& op : run.painter.texts()) {
            // Other blocks may write at the same height, so only texts from x 318 on belong to
            // this row.
            if (op.rect.y == y && op.rect.x >= 318) row.push_back(op);
        }
        if (!c.shown) {
            EXPECT_TRUE(row.empty()) << c.engines;
            continue;
        }
        // Stops the test unless there are exactly four texts, because the checks below index them
        // in drawing order: label, number, label, number.
        ASSERT_EQ(row.size(), 4u) << c.engines << "/" << c.guns;
        const std::uint32_t dim = run.theme.textDim, low = run.theme.worldTag, plain = run.theme.text;
        EXPECT_EQ(row[0].text, "ENG");
        EXPECT_EQ(row[0].rect.x, 318);
        EXPECT_EQ(row[0].colour, dim);
        EXPECT_EQ(row[1].text, std::to_string(c.engines));
        // Three letters and a space at 6 pixels each: 318 + 24 = 342, and likewise 364 + 24 = 388
        // for the guns.
        EXPECT_EQ(row[1].rect.x, 342);
        EXPECT_EQ(row[1].colour, c.enginesLow ? low : plain) << c.engines;
        EXPECT_EQ(row[2].text, "GUN");
        EXPECT_EQ(row[2].rect.x, 364);
        EXPECT_EQ(row[3].text, std::to_string(c.guns));
        EXPECT_EQ(row[3].rect.x, 388);
        EXPECT_EQ(row[3].colour, c.gunsLow ? low : plain) << c.guns;
    }
}

TEST(ShipDash, WantedLightsOneMoreEveryTwentyFromOne) {
    const struct {
        std::int32_t wanted;
        // The lit count is wanted / 20 rounded up: 20 gives 1, 21 gives 2 and 81 gives 5. At 0 the
        // five lights are there but dark; at -1 there are none.
        int shown, lit;
    } cases[] = {{0, 5, 0}, {1, 5, 1}, {20, 5, 1}, {21, 5, 2}, {80, 5, 4}, {81, 5, 5}, {100, 5, 5}, {-1, 0, 0}};
    for (const auto& c : cases) {
        ShipRun run;
        run.state.ship.wanted = c.wanted;
        run.draw();
        const std::vector<test::Pip> lights = test::pipsIn(run, kWantedRow);
        // Must stop the test on a wrong count, since the loop indexes the list up to the expected
        // number.
        ASSERT_EQ(lights.size(), static_cast<std::size_t>(c.shown)) << c.wanted;
        for (int k = 0; k < c.shown; ++k) {
            const test::Pip& p = lights[static_cast<std::size_t>(k)];
            EXPECT_EQ(p.at, (PointF{354 + 8 * static_cast<float>(k), kTop - 16})) << c.wanted;
            EXPECT_EQ(p.lit, k < c.lit) << c.wanted << " light " << k;
            EXPECT_EQ(p.colour, p.lit ? run.theme.worldTag : scaleColour(run.theme.frameDim, 130));
        }
    }
}

TEST(ShipDash, CrewLightsShowTheFirstFourteen) {
    ShipRun run;
    // Values on both sides of the two limits: 50 takes checkTag, 25 and 49 are brass, and 24 takes
    // worldTag.
    run.state.ship.shipCrew = {25, 50, 24, 49};
    // Growing the list keeps the first four and adds sixteen more at 70, six more than the row
    // shows.
    run.state.ship.shipCrew.resize(20, 70);
    run.draw();
    const std::vector<test::Pip> lights = test::pipsIn(run, kCrewRow);
    ASSERT_EQ(lights.size(), 14u);
    EXPECT_EQ(lights[0], (test::Pip{{234, kTop + 41}, kBrass, true}));
    EXPECT_EQ(lights[1].colour, run.theme.checkTag);
    EXPECT_EQ(lights[2].colour, run.theme.worldTag);
    EXPECT_EQ(lights[3].colour, kBrass);
    EXPECT_EQ(lights[13].at, (PointF{234 + 9 * 13, kTop + 41}));
}

TEST(ShipDash, MoneyAndToolFallback) {
    // Negative money is shown as 0, but negative uses mean there is no count to show, so that line
    // disappears. No tool name is set, which leaves the status place free for SHOT.
    const struct {
        std::int32_t money, uses;
        const char* moneyLine;
        const char* shot;  // empty: no line
    } cases[] = {{250, 3, "WATER 250", "SHOT 3"}, {-9, 0, "WATER 0", "SHOT 0"}, {0, -1, "WATER 0", ""}};
    for (const auto& c : cases) {
        ShipRun run;
        run.state.money = c.money;
        run.state.toolUses = c.uses;
        run.draw();
        EXPECT_EQ(run.text(c.moneyLine).rect, (RectF{230, kTop - 21, 0, 0}));
        EXPECT_EQ(run.text(c.moneyLine).colour, kPanelText);
        // Collects whatever was written at the status position, so the comparison catches an
        // unwanted text or a second one on top as well as a missing one.
        std::vector<std::string> status;
        for (const PaintOp& op : run.painter.texts()) {
            if (op.rect == RectF{11, kTop + 35, 0, 0}) status.push_back(op.text);
        }
        EXPECT_EQ(status, *c.shot ? std::vector<std::string>{c.shot} : std::vector<std::string>{}) << c.uses;
        if (*c.shot) {
            EXPECT_EQ(run.text(c.shot).colour, run.theme.text);
        }
    }
}

TEST(ShipDash, PlaceLabelKeepsItsSecondPartWhenTooWideForTheWell) {
    const struct {
        int width;
        const char* place;
        const char* shown;
    } cases[] = {
        {640, "OUTER RIMS   DRY WELLS", "DRY WELLS"},  // 132 > 134 - 8
        {640, "OUTER RIM   DRY WELLS", "OUTER RIM   DRY WELLS"},  // 126 fits
        {800, "OUTER RIMS   DRY WELLS", "OUTER RIMS   DRY WELLS"},  // the well is 294 wide
    };
    for (const auto& c : cases) {
        ShipRun run(c.width, 360);
        run.state.place = c.place;
        run.draw();
        // The well runs from x 416 to 90 short of the canvas: 550 - 416 = 134 at 640. With 8 kept
        // free, 126 just fits and 132 does not.
        const float wellRight = static_cast<float>(c.width) - 90;
        const float tw = 6 * static_cast<float>(std::string(c.shown).size());
        // For DRY WELLS, 54 wide, the plate starts at 550 - 54 - 14 = 482 and the text 7 further
        // in, at 489. The plate is 66 wide and ends two pixels before the well does.
        EXPECT_EQ(run.text(c.shown).rect, (RectF{wellRight - tw - 14 + 7, kTop - 14, 0, 0})) << c.place;
        EXPECT_TRUE(run.filled({wellRight - tw - 14, kTop - 11, tw + 12, 12}, run.theme.frame)) << c.place;
        EXPECT_TRUE(run.filled({416, kTop + 7, wellRight - 416, 42}, scaleColour(run.theme.background, 80)));
    }
}

TEST(ShipDash, PanelAndShpTabOpenTheShip) {
    // The panel spans x 224-400, y 288-352; SHP sits at (600-636, 332-352).
    const struct {
        const char* why;
        // The panel includes its left and top edges but not its right one: 224 is in, 399.9 is in,
        // 400 is out, and 0.1 above the top is out.
        float x, y;
        bool hasShip;
        HudClicks want;
        // Only a pointer on the panel itself lights its face; SHP opens the same panel without
        // lighting it.
        bool hovered;
    } cases[] = {
        {"the panel's corner", 224, kTop - 14, false, {.modePanel = true}, true},
        {"its far corner", 399.9f, kTop + 49.9f, false, {.modePanel = true}, true},
        {"past its right edge", 400, kTop + 10, false, {}, false},
        {"above it", 300, kTop - 14.1f, false, {}, false},
        {"SHP with a ship", 610, kTop + 40, true, {.modePanel = true}, false},
        {"SHP without one", 610, kTop + 40, false, {}, false},
        {"the tool box", 127.9f, kTop + 48.9f, false, {.toolBox = true}, false},
    };
    for (const auto& c : cases) {
        ShipRun run;
        // The panel opens even without a ship, while the SHP tab needs one, so the flag only
        // changes the outcome of the tab cases.
        run.state.ship.hasShip = c.hasShip;
        run.pointAt(c.x, c.y, true);
        EXPECT_EQ(run.draw(), c.want) << c.why;
        EXPECT_TRUE(run.filled({228, kTop - 6, 168, 54}, scaleColour(run.theme.background, c.hovered ? 130 : 90)))
            << c.why;
    }
}

TEST(ShipDash, BackdropToolSlotAndHealthColumn) {
    ShipRun run;
    // Low enough for the column to take the alarm colour. Its inside is 38 high, and 38 * 2 / 10 =
    // 7.6 is cut to the 7 rows expected below, standing on the column's floor.
    run.state.hp = 2;
    run.state.maxHp = 10;
    run.draw();
    EXPECT_TRUE(run.filled({224, kTop - 18, 176, 2}, kBrass)) << "the tab's stripe";
    // The tab's top edge lies exactly over the panel, x 224 to 400, and slants out 10 pixels on
    // either side down to the plate.
    EXPECT_EQ(run.of(PaintOp::Polygon).front().points,
              (std::vector<PointF>{{214, kTop + 1}, {224, kTop - 18}, {400, kTop - 18}, {410, kTop + 1}}));
    EXPECT_TRUE(run.filled({11, kTop + 10, 22, 22}, 0xFF322834));
    // The top two rows of the slot have a lighter shade, painted over the slot's own face.
    EXPECT_TRUE(run.filled({11, kTop + 10, 22, 2}, 0xFF54465A));
    EXPECT_TRUE(run.filled({224, kTop - 14, 176, 64}, 0xFF264E68)) << "the panel's wood";
    EXPECT_TRUE(run.filled({224, kTop - 14, 176, 1}, kPanelText)) << "its top edge";
    EXPECT_TRUE(run.filled({137, kTop + 40, 6, 7}, run.theme.worldTag)) << "the hp column at x 136";
    EXPECT_EQ(run.text("2").rect, (RectF{148, kTop + 33, 0, 0}));
}

TEST(ShipDash, WithoutAFontThePanelKeepsItsFrameFaceAndClick) {
    ShipRun run;
    run.noFont();
    run.state.place = "DRY WELLS";
    // Gives the meters, hold, lights and crew something to show, so what is absent below is absent
    // for want of a font and not of data. Designated initialisers must keep the order in which the
    // fields are declared.
    run.state.ship = {.hasShip = true, .hull = 5, .hullMax = 10, .fuel = 5, .fuelMax = 10, .holdMax = 10,
                      .wanted = 50, .engines = 50, .shipCrew = {60, 60}};
    run.state.maxAp = 3;
    run.pointAt(300, kTop, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.texts().empty());
    // The hovered shade, 130 instead of 90: pointing at the panel still works when nothing is
    // written on it.
    EXPECT_TRUE(run.filled({228, kTop - 6, 168, 54}, scaleColour(run.theme.background, 130)));
    EXPECT_FALSE(run.filled({266, kTop - 2, 40, 6}, scaleColour(run.theme.background, 60))) << "no meters";
    EXPECT_TRUE(test::pipsIn(run, kWantedRow).empty());
    EXPECT_TRUE(test::pipsIn(run, kCrewRow).empty());
    // Three pips for the maxAp of 3 set above; they need no letters, unlike the panel's lights.
    EXPECT_EQ(test::pipsIn(run, {145, kTop, 40, 30}).size(), 3u) << "the action pips stay";
    // The well is 42 high, so 21 lines come to one on every second row.
    EXPECT_EQ(run.fillsIn(withAlpha(run.theme.text, 10)).size(), 21u) << "the log well's scanlines";
}

TEST(ShipDash, MatchesTheReferencePicture) {
    // Declared before the state because the state holds only a pointer to it, which must stay
    // valid until the picture is drawn.
    const std::vector<std::string> log = {"A SAIL ON THE HORIZON, RUNNING DARK.", "THE BOSUN WANTS MORE POWDER."};
    HudState state;
    state.log = &log;
    state.hp = 18;
    state.maxHp = 20;
    state.maxAp = 6;
    state.toolName = "DECK GUN";
    state.toolAp = 5;
    state.toolRange = 12;
    state.money = 640;
    state.toolUses = 4;
    state.place = "OUTER REACHES   PORT SALT";
    // A mixed state, so one picture shows normal and alarm colours together: guns at 25 are under
    // 30 while engines at 80 are not, wanted at 35 lights two of five, and the crew's 30 and 10
    // fall in the two lower bands.
    state.ship = {.hasShip = true, .hull = 30, .hullMax = 40, .fuel = 8, .fuelMax = 40, .hold = 12, .holdMax = 20,
                  .wanted = 35, .engines = 80, .guns = 25, .shipCrew = {90, 60, 30, 10, 75}};
    // High over the board, far above the plate at 302, so no block is drawn hovered.
    const HudMouse mouse{60, 20, false};
    test::expectDashPicture("ship_1x.png", drawShipDash, state, mouse);
}

}  // namespace
}  // namespace bw
