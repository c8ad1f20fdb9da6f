// The scene's depth order and the order of a frame's passes: flat things first, raised things back
// to front with fixed tie-breaks, the floor overlays between the two, the atmosphere and the
// placement preview last, whatever the map holds.
#include <gtest/gtest.h>

#include "engine/scene/palette_argb.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

DrawInstance at(TilePos cell, SortKind kind, std::int32_t order = 0) {
    DrawInstance d;
    d.cell = cell;
    d.sortKind = kind;
    d.order = order;
    return d;
}

TEST(DrawOrder, FlatThingsByKindThenDepthRaisedThingsByDepthThenKindOrderAndColumn) {
    struct Case {
        const char* what;
        DrawInstance a, b;
        bool aFirst;
    } cases[] = {
        {"a far wall after a near ground tile", at({9, 9}, SortKind::Ground), at({0, 0}, SortKind::Wall), true},
        {"every ground tile before every floor tile", at({9, 9}, SortKind::Ground), at({0, 0}, SortKind::Floor), true},
        {"a floor tile before any wall", at({9, 9}, SortKind::Floor), at({0, 0}, SortKind::Wall), true},
        {"flat: lower depth first", at({1, 1}, SortKind::Ground), at({0, 3}, SortKind::Ground), true},
        {"flat: same depth, lower column first", at({0, 2}, SortKind::Ground), at({1, 1}, SortKind::Ground), true},
        {"raised: depth before kind", at({0, 1}, SortKind::RoofCell), at({1, 1}, SortKind::Wall), true},
        {"raised: wall before low thing at one depth", at({1, 1}, SortKind::Wall), at({0, 2}, SortKind::LowThing), true},
        {"raised: fallen actor before ground item", at({1, 1}, SortKind::LowThing, -2), at({1, 1}, SortKind::LowThing, -1), true},
        {"raised: ground item before object", at({1, 1}, SortKind::LowThing, -1), at({1, 1}, SortKind::LowThing, 0), true},
        {"raised: object before standing actor", at({1, 1}, SortKind::LowThing, 0), at({1, 1}, SortKind::StandingActor, 0), true},
        {"raised: actors by their index", at({1, 1}, SortKind::StandingActor, 1), at({2, 0}, SortKind::StandingActor, 3), true},
        {"raised: standing actor before roof cell", at({1, 1}, SortKind::StandingActor, 7), at({1, 1}, SortKind::RoofCell), true},
        {"raised: same depth, kind and order, lower column first", at({0, 2}, SortKind::Wall), at({1, 1}, SortKind::Wall), true},
        {"cells far apart compare without overflow", at({2147483647, 1}, SortKind::Wall), at({0, 0}, SortKind::Wall), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawsBefore(c.a, c.b), c.aFirst) << c.what;
        EXPECT_FALSE(drawsBefore(c.b, c.a) && drawsBefore(c.a, c.b)) << c.what;
    }
}

TEST(DrawOrder, EqualInstancesKeepTheOrderTheyWereCollectedIn) {
    test::SceneRun run;
    MapDoc map = test::sandMap(4, 4);
    map.objects = {test::placedObject("second", "barrel", {2, 1}), test::placedObject("first", "crate", {2, 1})};
    const std::vector<CellMark> items = {{{1, 2}, 0xff000001u, "coin"}, {{1, 2}, 0xff000002u, "bone"}};
    const SpriteAtlas atlas = test::atlasOf({"barrel", "crate", "coin", "bone"});
    SceneView view;
    view.atlas = &atlas;
    view.items = items;
    // Both things share depth 3: items (order -1) before objects, each kind in its list's order.
    EXPECT_EQ(run.draw(map, view).sprites(), (std::vector<std::string>{"coin", "bone", "barrel", "crate"}));
}

// The kinds of the recorded ops, for comparing the shape of a frame.
std::vector<SceneOp::Kind> kindsOf(const std::vector<SceneOp>& ops) {
    std::vector<SceneOp::Kind> kinds;
    for (const SceneOp& op : ops) kinds.push_back(op.kind);
    return kinds;
}

// A view with every map-wide layer switched on: tint, weather, a preview.
SceneView everyLayerOn() {
    SceneView view;
    view.tint = 0xff808080u;
    view.weatherAmount = 1;
    view.weatherStreaks = false;
    view.preview.shown = true;
    view.preview.cell = {0, 0};
    view.preview.tint = 0xff00ff00u;
    return view;
}

TEST(MapScene, FlatTilesThenFloorOverlaysThenRaisedThingsThenAtmosphereThenPreview) {
    test::SceneRun run;
    MapDoc map = test::rowsMap({"ss", "ss"}, {"..", ".q"}, {"..", "w."});
    map.ambient = "ui.yellow";
    map.haze = "land.sand";
    const auto& ops = run.draw(map, everyLayerOn()).ops;

    // Four ground diamonds, then the floor's diamond and its outline.
    ASSERT_GE(ops.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ops[i].colour, test::kSand) << i;
    EXPECT_EQ(ops[4].kind, SceneOp::FillPolygon);
    EXPECT_EQ(ops[4].colour, test::kYellow);
    EXPECT_EQ(ops[5].kind, SceneOp::OutlinePolygon);
    // The shadow layer, then the wall's block (three faces and the lid's outline).
    EXPECT_EQ(kindsOf({ops.begin() + 6, ops.begin() + 13}),
              (std::vector<SceneOp::Kind>{SceneOp::BeginLayer, SceneOp::FillPolygon, SceneOp::CompositeLayer,
                                          SceneOp::FillPolygon, SceneOp::FillPolygon, SceneOp::FillPolygon,
                                          SceneOp::OutlinePolygon}));
    // The map's tint, the view's tint, the haze, the weather; the preview's outline and block last.
    EXPECT_EQ(ops[13], (SceneOp{SceneOp::Tint, {}, {}, test::kYellow}));
    EXPECT_EQ(ops[14], (SceneOp{SceneOp::Tint, {}, {}, 0xff808080u}));
    EXPECT_EQ(ops[15].kind, SceneOp::Fade);
    EXPECT_EQ(ops[15].rect, (RectF{0, 0, 640, 0.45f * 360}));
    EXPECT_EQ(ops[16].kind, SceneOp::Fade) << "the weather's darkening";
    EXPECT_EQ(ops.end()[-5].kind, SceneOp::OutlinePolygon) << "the preview's cell";
    EXPECT_EQ(ops.end()[-5].colour, 0xff00ff00u);
}

TEST(MapScene, AMapWithoutCellsOrAllCulledStillDrawsOverlaysAtmosphereAndPreview) {
    test::SceneRun run;
    SceneView view = everyLayerOn();
    view.edgeMargin = 3;  // no edge to continue
    view.driftSpeed = 0.5f;  // and no column to take ground from
    view.motionTime = 7;
    MapDoc empty = test::rowsMap({});
    MapLight light;
    light.pos = {0, 0};
    light.light.color = "ui.yellow";
    light.light.strength = 255;
    empty.lights = {light};
    MapDoc culled = test::sandMap(3, 3);
    culled.lights = empty.lights;

    const auto expected = [](const std::vector<SceneOp>& ops) {
        ASSERT_GE(ops.size(), 3u);
        EXPECT_EQ(ops[0].kind, SceneOp::BeginLayer);
        EXPECT_EQ(ops[1].kind, SceneOp::CompositeLayer);
        EXPECT_EQ(ops[2], (SceneOp{SceneOp::Tint, {}, {}, 0xff808080u}));
        EXPECT_EQ(ops.back().kind, SceneOp::OutlinePolygon) << "the preview's block is last";
    };
    expected(run.draw(empty, view).ops);
    EXPECT_EQ(run.painter.of(SceneOp::Glow).size(), 71u) << "the light and the 70 banks";
    view.driftSpeed = 0;
    view.edgeMargin = 0;
    expected(run.draw(culled, view, {5000, 5000}).ops);
    MapDoc noRows = test::sandMap(0, 4);
    view.driftSpeed = -2;
    view.edgeMargin = 3;
    expected(run.draw(noRows, view).ops);
}

TEST(MapScene, WithoutAnAtlasEverythingIsDrawnAsItsPlaceholder) {
    test::SceneRun run;
    MapDoc map = test::rowsMap({"dd", "dd"}, {"p.", ".."}, {"..", ".b"});
    map.objects = {test::placedObject("c", "crate", {0, 1})};
    const std::vector<CellMark> items = {{{1, 0}, 0xff000001u, "coin"}};
    std::vector<ActorView> actors(1);
    actors[0].sprite = "nomad";
    actors[0].held = "knife";
    actors[0].cell = {1, 1};
    SceneView view;
    view.items = items;
    view.decals = items;
    view.actors = actors;
    view.preview = {{0, 0}, "crate", Facing::South, 0xffffffffu, true};
    view.edgeMargin = 2;
    run.draw(map, view);
    EXPECT_TRUE(run.painter.sprites().empty());
    // Every tile, block, item, mark and figure became shapes.
    EXPECT_GT(run.painter.of(SceneOp::FillPolygon).size(), 20u);
}

TEST(PaletteArgb, ResolvesThroughThePalettesAndFallsBackToMagenta) {
    const auto db = test::sceneContent();
    struct Case {
        const char* reference;
        std::uint32_t colour;
    } cases[] = {
        {"land.sand", test::kSand},   // "#RRGGBB" is opaque
        {"land.lamp", 0xCC80D0FFu},   // "#RRGGBBAA" keeps its alpha
        {"land.water", test::kMagenta},
        {"nowhere.sand", test::kMagenta},
        {"", test::kMagenta},
    };
    for (const Case& c : cases) EXPECT_EQ(paletteArgb(*db, c.reference), c.colour) << c.reference;
}

}  // namespace
}  // namespace bw
