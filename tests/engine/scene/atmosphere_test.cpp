// What lies over the map's things: tints, fog patches, lights, haze and weather, and the day's
// tint and lamp light a game can ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/day_cycle_tint.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

// Everything drawn after the empty shadow layer of a map without cells.
std::vector<SceneOp> overEmptyMap(test::SceneRun& run, const MapDoc& map, const SceneView& view) {
    // The two ops skipped are the shadow layer's BeginLayer and CompositeLayer, which a map
    // without cells still records. The iterator arithmetic needs both to be there; with fewer ops,
    // begin() + 2 would run past the end.
    const auto& ops = run.draw(map, view).ops;
    // The result is a copy, so a list kept from one draw can be compared with that of a later draw
    // on the same run.
    return {ops.begin() + 2, ops.end()};
}

// Draws the same view at rising amounts. 0.01 must leave no ops after the shadow layer, 0.02 must
// leave some, and 1 and 3 must give equal lists, which shows that the amount is capped at 1.
TEST(Weather, NothingAtOrBelowOnePercentFullStrengthFromOneUp) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({});
    // Streaks and banks are drawn differently, so the threshold and the cap are checked for both.
    for (bool streaks : {false, true}) {
        SceneView view;
        view.weatherStreaks = streaks;
        view.weatherColour = {100, 150, 200};
        // The time stays fixed through all four draws. The particles move with it, so the lists at
        // amounts 1 and 3 are comparable only at one moment.
        view.effectTime = 3.5f;
        view.weatherAmount = 0.01f;
        EXPECT_TRUE(overEmptyMap(run, map, view).empty()) << streaks;
        view.weatherAmount = 0.02f;
        EXPECT_FALSE(overEmptyMap(run, map, view).empty()) << streaks;
        view.weatherAmount = 1;
        const auto full = overEmptyMap(run, map, view);
        view.weatherAmount = 3;
        EXPECT_EQ(overEmptyMap(run, map, view), full) << streaks;
    }
}

// At half strength the list is one darkening fade, then 320 streaks at indices 1 to 320, then 46
// puffs from index 321. Without streaks it is the fade and 70 wide banks.
TEST(Weather, StreaksOfGritWithPuffsOrSlowBanks) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({});
    SceneView view;
    view.weatherAmount = 0.5f;
    view.weatherColour = {100, 150, 200};
    view.weatherStreaks = true;
    auto ops = overEmptyMap(run, map, view);
    ASSERT_EQ(ops.size(), 1u + 320u + 46u);
    // Colours are packed as alpha, blue, green, red from the high byte down. Red 100 x 0.55 = 55
    // (0x37), green 150 x 0.55 = 82.5 cut to 82 (0x52), blue 200 x 0.6 = 120 (0x78).
    EXPECT_EQ(ops[0], (SceneOp{SceneOp::Fade, {}, {0, 0, 640, 360}, 0x2f785237u}));  // 55 %, 55 %, 60 %, alpha 47
    // Streak 0 at time 0: its top at (0, 0), 10 pixels long, leaning 0.22 to the left.
    EXPECT_EQ(ops[1].points, (std::vector<PointF>{{-40, -30}, {-38.8f, -30}, {-38.8f - 2.2f, -20}, {-40 - 2.2f, -20}}));
    // Red 100 + 70 = 170 (0xaa) and green 150 + 70 = 220 (0xdc). Blue would be 270 and stops at
    // 255 instead of spilling into the alpha byte, which is 35 (0x23).
    EXPECT_EQ(ops[1].colour, 0x23ffdcaau);  // the colour brightened by 70, alpha 70 x 0.5
    EXPECT_EQ(ops[321].kind, SceneOp::Glow);
    // A Glow's rect holds its centre and its two radii, not a corner and a size, so this puff is
    // centred on (0, 0) and reaches 2 pixels sideways and 1 up and down.
    EXPECT_EQ(ops[321].rect, (RectF{0, 0, 2, 1})) << "puff 0 at its cycle's start";
    EXPECT_EQ(ops[321].colour, 0x37ffdcaau);

    view.weatherStreaks = false;
    ops = overEmptyMap(run, map, view);
    ASSERT_EQ(ops.size(), 1u + 70u);
    // Red 100 becomes 75 (0x4b), green 150 becomes 112.5 cut to 112 (0x70), and blue 200 becomes
    // 150 (0x96).
    EXPECT_EQ(ops[0].colour, 0x3c96704bu);  // three quarters, alpha 60
    // The banks keep the weather's colour as given, 100, 150, 200, where the puffs brighten it;
    // alpha is 57 (0x39).
    EXPECT_EQ(ops[1], (SceneOp{SceneOp::Glow, {}, {-130, 0, 90, 7}, 0x39c89664u}));
}

// Builds a light of the map's own. The colour is a palette reference such as "ui.green", and
// strength 0 has a special meaning: the light then follows the view's lamp level.
MapLight mapLight(TilePos pos, std::string colour, std::int32_t strength, std::int32_t radius = 50) {
    MapLight light;
    light.pos = pos;
    light.light.color = std::move(colour);
    light.light.strength = strength;
    light.light.radius = radius;
    return light;
}

// Each case puts one light on a map without cells, so the light's glow is the one op that can
// follow the shadow layer. Its alpha byte is the light's own strength, or the lamp level held to
// at most 255 when the strength is 0: 200 gives 0xc8, 90 gives 0x5a, 300 gives 0xff.
TEST(Lights, GlowAtTheCellCentreWithTheirStrengthOrTheLampLevel) {
    test::SceneRun run;
    struct Case {
        const char* what;
        MapLight light;
        std::int32_t lamp;
        // Unset means that the light must not record any op, which is stricter than a glow with
        // alpha 0.
        std::optional<std::uint32_t> colour;
    } cases[] = {
        {"own strength", mapLight({1, 1}, "ui.green", 200), 0, 0xc840c040u},
        {"strength 0 follows the lamps", mapLight({1, 1}, "ui.green", 0), 90, 0x5a40c040u},
        {"lamp level clamped", mapLight({1, 1}, "ui.green", 0), 300, 0xff40c040u},
        {"no lamps: invisible", mapLight({1, 1}, "ui.green", 0), 0, std::nullopt},
        {"negative lamps: invisible", mapLight({1, 1}, "ui.green", 0), -5, std::nullopt},
        {"a colour that doesn't resolve glows magenta", mapLight({1, 1}, "ui.purple", 255), 0, 0xffff00ffu},
        {"off screen by more than its radius", mapLight({-12, 12}, "ui.green", 255), 0, std::nullopt},
        {"centre off screen, glow reaching in", mapLight({-1, 10}, "ui.green", 255, 70), 0, 0xff40c040u},
    };
    for (const Case& c : cases) {
        MapDoc map = test::rowsMap({});
        map.lights = {c.light};
        SceneView view;
        view.lampLevel = c.lamp;
        const auto ops = overEmptyMap(run, map, view);
        // Stops the test on a wrong count, since ops[0] is read below.
        ASSERT_EQ(ops.size(), c.colour ? 1u : 0u) << c.what;
        if (!c.colour) continue;
        EXPECT_EQ(ops[0].colour, *c.colour) << c.what;
        const PointF s = test::screenOf(c.light.pos);
        const float r = static_cast<float>(c.light.light.radius);
        // screenOf gives the top corner of the cell's diamond, so 16 pixels further down is its
        // centre. The glow is flattened to lie on the floor: radius 50 becomes 50 across and 27.5
        // down.
        EXPECT_EQ(ops[0].rect, (RectF{s.x, s.y + 16, r, 0.55f * r})) << c.what;
    }
}

// Five objects and one map light give four glows: the two torches, the beacon and the map's own
// light. The barrel and the object with the unknown template "nowhere" add none.
TEST(Lights, ObjectLightsInMapOrderThenTheMapsOwnAdditiveWhenAsked) {
    test::SceneRun run;
    MapDoc map = test::sandMap(4, 4);
    // The torch at (2, 0) is listed before the one at (0, 0), although it is deeper, so the test
    // can tell list order from depth order.
    map.objects = {test::placedObject("t2", "torch", {2, 0}), test::placedObject("b", "barrel", {1, 0}),
                   test::placedObject("t1", "torch", {0, 0}), test::placedObject("x", "nowhere", {3, 0}),
                   test::placedObject("d", "beacon", {1, 2})};
    map.lights = {mapLight({3, 3}, "ui.green", 100)};
    SceneView view;
    view.driftSpeed = 1;  // the beacon drifts 1.5 cells, its light stays
    view.motionTime = 1.5f;
    run.draw(map, view);
    const auto glows = run.painter.of(SceneOp::Glow);
    ASSERT_EQ(glows.size(), 4u);
    // The centre is that of cell (1, 2), where the beacon was placed, without the 1.5 cells of
    // drift.
    EXPECT_EQ((PointF{glows[2].rect.x, glows[2].rect.y}), (PointF{test::screenOf({1, 2}).x, test::screenOf({1, 2}).y + 16}));
    EXPECT_EQ(glows[2].colour, 0x6440c040u);
    EXPECT_EQ(glows[0].rect.x, test::screenOf({2, 0}).x);
    EXPECT_EQ(glows[1].rect.x, test::screenOf({0, 0}).x);
    // Blending belongs to the light: the torches' glows add to what is below, while the map's
    // light, which mapLight leaves without that flag, does not.
    EXPECT_TRUE(glows[0].additive && glows[1].additive);
    EXPECT_EQ(glows[0].colour, 0xc820c0f0u);
    EXPECT_EQ(glows[3].rect.x, test::screenOf({3, 3}).x);
    EXPECT_FALSE(glows[3].additive);
}

// Patches lie on cells whose column and row add up to an even number, taken row by row: 8 of the
// 16 cells here. The zone list narrows them to the cells of the named zones.
TEST(Fog, PatchesSwayOnEveryOtherCellOnlyInItsZones) {
    test::SceneRun run;
    MapDoc map = test::sandMap(4, 4);
    MapZone yard;
    yard.id = "yard";
    // The corners are given in reverse on purpose; the zone must still cover (0, 0) to (1, 1). Two
    // of its four cells have an even sum, hence two patches.
    yard.from = {1, 1};
    yard.to = {0, 0};
    map.zones = {yard};
    struct Case {
        std::vector<std::string> zones;
        std::vector<TilePos> patches;
    } cases[] = {
        {{}, {{0, 0}, {2, 0}, {1, 1}, {3, 1}, {0, 2}, {2, 2}, {1, 3}, {3, 3}}},
        {{"yard"}, {{0, 0}, {1, 1}}},
        {{"nowhere"}, {}},
        {{"nowhere", "yard", "yard"}, {{0, 0}, {1, 1}}},
    };
    // An empty list means the whole map, but a list with just an unknown name means no fog at all.
    // Naming "yard" twice must not lay its patches twice.
    for (const Case& c : cases) {
        map.fog = FogDef{"land.sand", 80, c.zones};
        SceneView view;
        view.effectTime = 2;
        run.draw(map, view);
        const auto glows = run.painter.of(SceneOp::Glow);
        ASSERT_EQ(glows.size(), c.patches.size()) << c.zones.size();
        for (std::size_t i = 0; i < glows.size(); ++i) {
            const TilePos cell = c.patches[i];
            const PointF s = test::screenOf(cell);
            // The phase differs from cell to cell so that patches don't sway in step: cell (2, 0)
            // gets 14 and cell (1, 1) gets 20.
            const auto p = static_cast<float>(13 * cell.y + 7 * cell.x);
            // The sway is at most 10 pixels sideways and 4 up and down, around a point 6 pixels
            // above the cell's centre.
            const float ox = std::sin(2 * 0.15f + p) * 10, oy = std::cos(2 * 0.11f + 0.7f * p) * 4;
            EXPECT_EQ(glows[i].rect, (RectF{s.x + ox, s.y + 16 + oy - 6, 72, 34})) << cell.x << "," << cell.y;
            EXPECT_EQ(glows[i].colour, 0x5060a0c8u);
        }
    }
}

// The unresolvable ambient still tints, in magenta, and comes before the view's tint. The haze is
// a fade over the top 45 % of the screen, 0.45 x 360 = 162 pixels, at alpha 120 (0x78).
TEST(Tints, TheMapsAmbientThenTheDaysTintThenHazeFromTheTop) {
    test::SceneRun run;
    MapDoc map = test::rowsMap({});
    map.ambient = "ui.missing";
    map.haze = "ui.green";
    SceneView view;
    // The alpha byte is 0, yet the tint must be passed on unchanged and not dropped.
    view.tint = 0x00808080u;
    EXPECT_EQ(overEmptyMap(run, map, view),
              (std::vector<SceneOp>{{SceneOp::Tint, {}, {}, test::kMagenta},
                                    {SceneOp::Tint, {}, {}, 0x00808080u},
                                    {SceneOp::Fade, {}, {0, 0, 640, 162}, 0x7840c040u}}));
}

// For 10 %, the key before is the one at 80 and the next is at 20, 40 apart across midnight. 30 of
// those 40 have passed, so green goes 192 - 0.75 x 176 = 60 (0x3c) and the lamps 0 + 0.75 x 200 =
// 150.
TEST(DayCycleTint, BlendsBetweenTheKeysAroundTheMomentWrappingAcrossMidnight) {
    auto db = test::sceneContent();
    // Without keys there is no tint to give, so the result is empty and not a default colour.
    EXPECT_FALSE(dayCycleTint(*db, 50)) << "no keys";
    // Black with lamps at 200 at 20 %, green with lamps off at 80 %.
    db->config.dayCycle = {{20, "ui.black", 200}, {80, "ui.green", 0}};
    struct Case {
        double pct;
        DayTint expected;
    } cases[] = {
        {20, {0xff101010u, 200}},
        {50, {0xff286828u, 100}},  // half way: (16 + 64) / 2 = 40, (16 + 192) / 2 = 104
        {80, {0xff40c040u, 0}},
        {10, {0xff1c3c1cu, 150}},  // from the key at 80 toward the one at 20: 30 of 40
        {95, {0xff2e7e2eu, 75}},  // ... 15 of 40
        {0, {0xff286828u, 100}},  // ... 20 of 40
        {std::nan(""), {0xff286828u, 100}},  // not a number: the day's start, never a black tint
    };
    for (const Case& c : cases) EXPECT_EQ(dayCycleTint(*db, c.pct), c.expected) << c.pct;
    // With a single key the key before and the key after are the same, so there is no span to
    // blend over; any moment gives that key's colour and lamp level.
    db->config.dayCycle = {{60, "ui.yellow", 30}};
    for (double pct : {0.0, 60.0, 99.9}) EXPECT_EQ(dayCycleTint(*db, pct), (DayTint{0xff20c0f0u, 30})) << pct;
}

}  // namespace
}  // namespace bw
