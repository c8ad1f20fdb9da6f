// What lies on the floor between the flat tiles and the raised things (shadows, decals, exits,
// the grid, the hovered cell, a path) and the ghost of a decoration being placed.
#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

// The white shapes drawn into the shadow layer.
std::vector<SceneOp> shadowShapes(const test::RecordingScenePainter& p) {
    // Collects the ops between the first BeginLayer and the first CompositeLayer, both markers
    // left out.
    std::vector<SceneOp> out;
    const long begin = p.firstOf(SceneOp::BeginLayer), end = p.firstOf(SceneOp::CompositeLayer);
    // This is an EXPECT because gtest's ASSERT macros return without a value and so can't be used
    // in a function that returns one. With both markers absent the loop below doesn't run.
    EXPECT_TRUE(begin >= 0 && end > begin);
    for (long i = begin + 1; i < end; ++i) out.push_back(p.ops[static_cast<std::size_t>(i)]);
    return out;
}

// Each case puts one wall or object on cell (1, 1) and reads its shadow's six-point outline. The
// edge from p[0] to p[1] shows how far the shadow stretches, and p[4] and p[5] are the bottom and
// left corners of the base it starts from.
TEST(Shadows, StretchToTheRightByTheThingsHeightWithinSixToFortyFourPixels) {
    test::SceneRun run;
    struct Case {
        const char* what;
        char wall;  // a walls key, or 0 for an object
        const char* objectTemplate;
        Sprite sprite;  // given to the wall or the object; an empty id: no atlas
        float length, halfWidth;
    } cases[] = {
        {"a wall without a sprite", 'w', nullptr, {}, 35.2f, 32},
        {"an object 4 pixels high: the minimum", 0, "rug", {}, 6, 14.4f},
        {"a blocking object", 0, "barrel", {}, 11, 14.4f},
        {"a sprite 200 high at detail 2: the cap", 0, "barrel", test::namedSprite("barrel", 200, 2), 44, 14.4f},
        {"a wall sprite 40 high", 'b', nullptr, test::namedSprite("brick", 40), 13.2f, 32},
    };
    for (const Case& c : cases) {
        // The thing stands in the middle of the second row. With wall 0 that row stays empty and
        // the object is placed there instead.
        MapDoc map = test::rowsMap({"sss", "sss"}, {}, {"...", c.wall ? std::string{'.', c.wall, '.'} : "..."});
        if (c.objectTemplate) map.objects = {test::placedObject("o", c.objectTemplate, {1, 1})};
        const SpriteAtlas atlas = test::atlasOf(std::vector<Sprite>{c.sprite});
        SceneView view;
        // The atlas is built even from an empty sprite, so the pointer decides whether the scene
        // sees one.
        view.atlas = c.sprite.id.empty() ? nullptr : &atlas;
        run.draw(map, view);
        const auto shapes = shadowShapes(run.painter);
        // One thing casts one shape; the ASSERTs guard the indexing that follows.
        ASSERT_EQ(shapes.size(), 1u) << c.what;
        const auto& p = shapes[0].points;
        ASSERT_EQ(p.size(), 6u) << c.what;
        const PointF s = test::screenOf({1, 1});
        // The difference of two screen positions picks up float rounding, hence the tolerance. The
        // shadow drops 0.15 pixels for each pixel to the right: a length of 11 goes down by 1.65.
        EXPECT_NEAR(p[1].x - p[0].x, c.length, 1e-4) << c.what;
        EXPECT_NEAR(p[1].y - p[0].y, 0.15f * c.length, 1e-4) << c.what;
        // The base is a diamond half as high as it is wide. A wall's half width of 32 fills the
        // cell, and an object's 14.4 reaches 7.2 below the cell's centre.
        EXPECT_EQ(p[4], (PointF{s.x, s.y + 16 + c.halfWidth / 2})) << c.what;
        EXPECT_EQ(p[5], (PointF{s.x - c.halfWidth, s.y + 16})) << c.what;
        // The shapes are opaque white inside the layer; the shadow's real colour and alpha come in
        // when the layer is composited.
        EXPECT_EQ(shapes[0].colour, 0xffffffffu) << c.what;
    }
}

// Three neighbouring walls give three shapes in a single layer. Because the colour is applied once
// to the whole layer, places where shadows overlap don't get darker.
TEST(Shadows, OverlappingShadowsShareOneLayerLaidOnceEvenWhenEmpty) {
    test::SceneRun run;
    const MapDoc walls = test::rowsMap({"sss", "sss"}, {}, {"ww.", "w.."});
    run.draw(walls, {});
    EXPECT_EQ(shadowShapes(run.painter).size(), 3u);
    EXPECT_EQ(run.painter.of(SceneOp::BeginLayer).size(), 1u);
    ASSERT_EQ(run.painter.of(SceneOp::CompositeLayer).size(), 1u);
    EXPECT_EQ(run.painter.of(SceneOp::CompositeLayer)[0].colour, 0x4812161Bu);
    // A map without raised things still opens and lays the layer. The count of one also shows that
    // a new draw starts with an empty record.
    run.draw(test::sandMap(3, 3), {});
    EXPECT_TRUE(shadowShapes(run.painter).empty());
    EXPECT_EQ(run.painter.of(SceneOp::CompositeLayer).size(), 1u);
}

// Four marks take three paths: "splat" is in the atlas, with one variant, "smear" is not and
// becomes two blots, and the mark at (90, 0) is culled.
TEST(Decals, ShowTheirShapeSpritesVariantPerCellOrTwoBlots) {
    test::SceneRun run;
    const SpriteAtlas atlas = test::atlasOf({"splat", "splat.1"});
    // The last mark uses a shape the atlas has, so if culling failed it would show up as a third
    // sprite.
    const std::vector<CellMark> decals = {{{0, 0}, 0xff1020e0u, "splat"},
                                          {{0, 1}, 0xff1020e0u, "splat"},
                                          {{1, 1}, 0x801020e0u, "smear"},
                                          {{90, 0}, 0xff1020e0u, "splat"}};
    SceneView view;
    view.atlas = &atlas;
    view.decals = decals;
    run.draw(test::sandMap(2, 2), view);
    const auto sprites = run.painter.of(SceneOp::DrawSprite);
    ASSERT_EQ(sprites.size(), 2u) << "the decal far off screen is culled";
    EXPECT_EQ(sprites[0].sprite, "splat");  // (0, 0) hashes to the base
    EXPECT_EQ(sprites[1].sprite, "splat.1");  // (0, 1) to a variant
    // The sprite's alpha is a value of its own, 235, while the mark's colour is handed over
    // unchanged.
    EXPECT_EQ(sprites[0].alpha, 235);
    EXPECT_EQ(sprites[0].colour, 0xff1020e0u);
    // A shape the atlas lacks: two blots in the mark's colour at alpha 200.
    std::vector<SceneOp> blots;
    // The ground diamonds are filled polygons too, so the blots are picked by colour: the mark's
    // 0x80 alpha is replaced by 200 (0xc8).
    for (const SceneOp& op : run.painter.of(SceneOp::FillPolygon))
        if (op.colour == 0xc81020e0u) blots.push_back(op);
    ASSERT_EQ(blots.size(), 2u);
    const PointF s = test::screenOf({1, 1});
    EXPECT_EQ(blots[0].points.size(), 12u);
    // A blot's first point lies straight to the right of its centre. The large blot is centred at
    // (-4, 17) from the cell's top corner with radius 14; the small one below at (9, 14) with
    // radius 6.
    EXPECT_EQ(blots[0].points[0], (PointF{s.x - 4 + 14, s.y + 17}));
    EXPECT_EQ(blots[1].points.size(), 10u);
    EXPECT_EQ(blots[1].points[0], (PointF{s.x + 9 + 6, s.y + 14}));
}

// Each overlay gets a colour of its own, so one pass over the recorded ops can sort them. Exits
// are drawn even off screen, grid cells are culled, and the hover and the path are held to cells
// of the map.
TEST(FloorMarkers, ExitsUnculledGridCulledHoverAndPathOnlyOnTheGrid) {
    test::SceneRun run;
    MapDoc map = test::sandMap(30, 30);
    MapExit near, far;
    near.pos = {0, 0};
    far.pos = {29, 29};  // below the view
    map.exits = {near, far};
    // (40, 0) is past the last column and (-1, 0) before the first; the two valid cells must keep
    // their order.
    const std::vector<TilePos> path = {{1, 0}, {40, 0}, {2, 0}, {-1, 0}};
    SceneView view;
    view.showExits = true;
    view.exitColour = 0xff00ff00u;
    view.showGrid = true;
    view.gridColour = 0xff0000ffu;
    view.hover = TilePos{3, 0};
    view.hoverColour = 0xffff0000u;
    view.path = path;
    view.pathColour = 0xffffff00u;
    run.draw(map, view);
    std::vector<SceneOp> exits, grid, hover, pathCells;
    for (const SceneOp& op : run.painter.ops) {
        // An exit's fill has the exit colour with its alpha replaced by 90 (0x5a), while its
        // outline keeps the full colour, so both are matched.
        if (op.colour == 0x5a00ff00u || (op.kind == SceneOp::OutlinePolygon && op.colour == 0xff00ff00u)) exits.push_back(op);
        if (op.colour == 0xff0000ffu) grid.push_back(op);
        if (op.colour == 0xffff0000u) hover.push_back(op);
        if (op.colour == 0xffffff00u) pathCells.push_back(op);
    }
    ASSERT_EQ(exits.size(), 4u) << "both exits, each filled at alpha 90 and outlined";
    const PointF far29 = test::screenOf({29, 29});
    // The exit's diamond is 0.7 of the cell: 0.7 x 32 = 22.4 to the sides and 0.7 x 16 = 11.2 up
    // and down from the centre.
    EXPECT_EQ(exits[2].points, (std::vector<PointF>{{far29.x, far29.y + 16 - 11.2f}, {far29.x + 22.4f, far29.y + 16},
                                                     {far29.x, far29.y + 16 + 11.2f}, {far29.x - 22.4f, far29.y + 16}}));
    EXPECT_GT(grid.size(), 50u);
    // The map has 30 x 30 = 900 cells, so fewer than 900 outlines proves that some were culled.
    EXPECT_LT(grid.size(), 900u) << "only the cells on screen";
    ASSERT_EQ(hover.size(), 1u);
    const scene::Diamond d = scene::cellDiamond(test::screenOf({3, 0}));
    EXPECT_EQ(hover[0].points, std::vector<PointF>(d.begin(), d.end()));
    ASSERT_EQ(pathCells.size(), 2u) << "cells off the grid are skipped";
    EXPECT_EQ(pathCells[1].points[0], test::screenOf({2, 0}));

    // The columns run from 0 to 29, so 30 is the first one off the grid.
    view.hover = TilePos{30, 0};
    run.draw(map, view);
    for (const SceneOp& op : run.painter.ops) EXPECT_NE(op.colour, 0xffff0000u) << "a hover off the grid shows nothing";
}

// Looks for the sprite of the facing, then for the plain id, then falls back to a block, each
// after an outline of the cell. The ops are read from the end of the list because the preview is
// drawn last.
TEST(PlacementPreview, FacingSpriteThenPlainSpriteThenATintedBlockNeverCulled) {
    test::SceneRun run;
    const SpriteAtlas atlas = test::atlasOf({"rack", "rack.south", "rack.east", "stool"});
    struct Case {
        const char* what;
        const char* sprite;
        Facing facing;
        const char* drawn;  // null: the block
    } cases[] = {
        {"facing east: its own sprite", "rack", Facing::East, "rack.east"},
        {"facing south looks up only the plain id", "rack", Facing::South, "rack"},
        {"no sprite for the facing", "stool", Facing::West, "stool"},
        {"no sprite at all", "anvil", Facing::East, nullptr},
    };
    for (const Case& c : cases) {
        SceneView view;
        view.atlas = &atlas;
        // Cell (60, 60) is off the 2 x 2 map and far from the view, yet the preview must still
        // appear.
        view.preview = {{60, 60}, c.sprite, c.facing, 0x80a0c0e0u, true};
        const auto& ops = run.draw(test::sandMap(2, 2), view).ops;
        const PointF s = test::screenOf({60, 60});
        const scene::Diamond d = scene::cellDiamond(s);
        if (c.drawn) {
            ASSERT_GE(ops.size(), 2u);
            EXPECT_EQ(ops.end()[-2], (SceneOp{SceneOp::OutlinePolygon, {d.begin(), d.end()}, {}, 0x80a0c0e0u})) << c.what;
            // The sprite stands at the cell's centre with the preview's tint and a fixed alpha of
            // 175.
            EXPECT_EQ(ops.back(), (SceneOp{SceneOp::DrawSprite, {}, {s.x, s.y + 16, 0, 0}, 0x80a0c0e0u, false, c.drawn, 175}))
                << c.what;
        } else {
            ASSERT_GE(ops.size(), 5u);
            // The last five ops are the cell's outline, the block's three faces and the outline of
            // its lid, so the lid's fill is the last but one.
            EXPECT_EQ(ops.end()[-5].kind, SceneOp::OutlinePolygon) << c.what;
            EXPECT_EQ(ops.end()[-2].colour, 0xa0a0c0e0u) << "the block's lid at alpha 160";
            // The centre is 16 below s.y. The lid is 12 above that, and its top corner is another
            // 0.55 x 16 = 8.8 up.
            EXPECT_EQ(ops.end()[-2].points[0], (PointF{s.x, s.y + 16 - 12 - 8.8f})) << "0.55 wide, 12 high";
        }
    }
    // The final false is the shown flag; the other fields are filled in to prove that they don't
    // matter then.
    SceneView hidden;
    hidden.preview = {{0, 0}, "rack", Facing::South, 0xffffffffu, false};
    run.draw(test::rowsMap({}), hidden);
    EXPECT_EQ(run.painter.ops.size(), 2u) << "only the empty shadow layer";
}

// Called straight on a painter, without a scene. The camera position is subtracted from the
// cell's, and the corners lie 32 to each side and 16 above and below the centre at (-1386, -596).
TEST(TileQuad, OutlinesTheCellsDiamondUnculled) {
    test::RecordingScenePainter p;
    drawTileQuad(p, {-40, 3}, {10, 20}, 0xff123456u);
    // Centre ((-43) * 32 - 10, (-37) * 16 - 20 + 16).
    const std::vector<SceneOp> expected = {
        {SceneOp::OutlinePolygon, {{-1386, -612}, {-1354, -596}, {-1386, -580}, {-1418, -596}}, {}, 0xff123456u}};
    EXPECT_EQ(p.ops, expected);
}

}  // namespace
}  // namespace bw
