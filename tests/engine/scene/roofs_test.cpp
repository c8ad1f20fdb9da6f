// Arched roofs: hidden while the player stands under them, arched from the eaves to the ridge,
// with eave edges, a gable at the near end and lamps along the ridge.
#include <gtest/gtest.h>

#include "render/colour.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

RoofDef roofOver(TilePos from, TilePos to, bool ridgeAlongX, std::int32_t eaves = 40, std::int32_t rise = 24) {
    RoofDef roof;
    roof.from = from;
    roof.to = to;
    roof.ridgeAlongX = ridgeAlongX;
    roof.eaves = eaves;
    roof.rise = rise;
    roof.color = "ui.green";
    return roof;
}

// A map with nothing but roofs, so the roofs' shapes are all that is drawn after the empty
// shadow layer.
MapDoc roofsOnly(int w, int h, std::vector<RoofDef> roofs) {
    MapDoc map = test::rowsMap(std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')));
    map.roofs = std::move(roofs);
    return map;
}

std::vector<SceneOp> roofOps(test::SceneRun& run, const MapDoc& map, const SceneView& view = {},
                             PointF camera = test::kCamera) {
    const auto& ops = run.draw(map, view, camera).ops;
    EXPECT_EQ(ops[1].kind, SceneOp::CompositeLayer);
    return {ops.begin() + 2, ops.end()};
}

std::size_t roofCells(test::SceneRun& run, const MapDoc& map, const SceneView& view, PointF camera = test::kCamera) {
    std::size_t n = 0;
    for (const DrawInstance& d : run.instances(map, view, camera)) n += d.drawKind == DrawKind::RoofCell;
    return n;
}

TEST(Roofs, VanishWhileThePlayerStandsAnywhereUnderThem) {
    test::SceneRun run;
    const MapDoc map = roofsOnly(6, 6, {roofOver({3, 3}, {1, 1}, true)});
    struct Case {
        std::optional<TilePos> player;
        std::size_t cells;
    } cases[] = {{std::nullopt, 9}, {TilePos{3, 1}, 0}, {TilePos{2, 2}, 0}, {TilePos{4, 1}, 9}, {TilePos{1, 0}, 9}};
    for (const Case& c : cases) {
        SceneView view;
        view.player = c.player;
        EXPECT_EQ(roofCells(run, map, view), c.cells) << (c.player ? c.player->x : -9) << "," << (c.player ? c.player->y : -9);
    }
}

TEST(Roofs, ArchFromTheEavesAtBothLongEdgesToTheRidgeBrightestOnTop) {
    test::SceneRun run;
    // Three cells across (y), one along (x): each cell draws 6 strips, 6 ribs, its eave lines and
    // the gable (7 shapes).
    const auto ops = roofOps(run, roofsOnly(2, 4, {roofOver({0, 0}, {0, 2}, true)}));
    ASSERT_EQ(ops.size(), 20u + 19u + 21u);
    const PointF first = test::screenOf({0, 0}), middle = test::screenOf({0, 1}), last = test::screenOf({0, 2});
    // Strip 1 of the first cell starts at the eaves; strip 6 of the last one ends there.
    EXPECT_FLOAT_EQ(ops[0].points[0].y, first.y - 40);
    EXPECT_FLOAT_EQ(ops[39 + 5].points[3].y, last.y + 16 - 40);
    // The middle cell's middle reaches eaves + rise and its middle strips are the brightest.
    EXPECT_FLOAT_EQ(ops[20 + 2].points[3].y, middle.y + 8 - 64);
    EXPECT_EQ(ops[0].colour, scaleColour(test::kGreen, 81));
    EXPECT_EQ(ops[20 + 2].colour, scaleColour(test::kGreen, 107));
    EXPECT_EQ(ops[20 + 3].colour, scaleColour(test::kGreen, 107));
    // The low eave on the first cell, the doubled high eave on the last one.
    EXPECT_EQ(ops[12].colour, scaleColour(test::kGreen, 48));
    EXPECT_EQ(ops[39 + 12].colour, scaleColour(test::kGreen, 45));
    EXPECT_EQ(ops[39 + 13].colour, scaleColour(test::kGreen, 40));
    EXPECT_FLOAT_EQ(ops[39 + 13].points[0].y, ops[39 + 12].points[0].y + 1);
}

TEST(Roofs, OneCellAcrossArchesWithinItAndGetsBothEaves) {
    test::SceneRun run;
    const auto ops = roofOps(run, roofsOnly(3, 3, {roofOver({1, 0}, {1, 0}, false, 30, 10)}));
    // 6 strips, 6 ribs (along 0 is even), the low and the doubled high eave, the gable; no lamp.
    ASSERT_EQ(ops.size(), 6u + 6u + 1u + 2u + 7u);
    const PointF s = test::screenOf({1, 0});
    EXPECT_FLOAT_EQ(ops[2].points[3].y, s.y + 8 - 40) << "the ridge in the cell's middle";
    EXPECT_EQ(ops[12].colour, scaleColour(test::kGreen, 48));
    EXPECT_EQ(ops[13].colour, scaleColour(test::kGreen, 45));
    EXPECT_EQ(ops[15].points.size(), 9u) << "the gable: the arch's seven points and two at the eaves";
}

TEST(Roofs, LampsHangOnEveryFourthCellWhereTheRidgeRuns) {
    test::SceneRun run;
    struct Case {
        const char* what;
        RoofDef roof;
        std::vector<TilePos> lamps;
    } cases[] = {
        {"odd span: the middle row", roofOver({0, 0}, {9, 2}, true), {{1, 1}, {5, 1}, {9, 1}}},
        {"even span: both rows by the ridge", roofOver({0, 3}, {5, 4}, true), {{1, 3}, {5, 3}, {1, 4}, {5, 4}}},
        {"ridge along y", roofOver({4, 0}, {6, 5}, false), {{5, 1}, {5, 5}}},
        {"a flat roof has none", roofOver({0, 0}, {9, 2}, true, 40, 0), {}},
    };
    for (const Case& c : cases) {
        const auto ops = roofOps(run, roofsOnly(12, 12, {c.roof}), {}, {-200, -40});
        std::vector<SceneOp> rects;
        for (const SceneOp& op : ops)
            if (op.kind == SceneOp::FillRect) rects.push_back(op);
        ASSERT_EQ(rects.size(), 2 * c.lamps.size()) << c.what;
        for (std::size_t i = 0; i < rects.size(); i += 2) {
            EXPECT_EQ(rects[i].rect.w, 6) << c.what;
            EXPECT_EQ(rects[i].rect.h, 3) << c.what;
            EXPECT_EQ(rects[i + 1].rect.y, rects[i].rect.y - 1) << c.what;
            EXPECT_EQ(rects[i + 1].colour, scaleColour(test::kGreen, 120)) << c.what;
        }
    }
    // The lamp of the odd span's first cell sits on the ridge: cell (1, 1) at 64 pixels up.
    const auto ops = roofOps(run, roofsOnly(12, 12, {cases[0].roof}), {}, {-200, -40});
    for (const SceneOp& op : ops) {
        if (op.kind != SceneOp::FillRect) continue;
        const PointF s = scene::cellScreen(1, 1, {-200, -40});
        EXPECT_EQ(op.rect, (RectF{s.x - 3, s.y + 16 - 64 - 3, 6, 3}));
        break;
    }
}

TEST(Roofs, TheGableClosesOnlyTheNearEndAndOnlyOnTheGrid) {
    test::SceneRun run;
    const auto gables = [&](const RoofDef& roof) {
        std::size_t n = 0;
        for (const SceneOp& op : roofOps(run, roofsOnly(6, 6, {roof}))) n += op.points.size() == 9;
        return n;
    };
    EXPECT_EQ(gables(roofOver({0, 1}, {3, 2}, true)), 2u) << "the two cells at x = 3";
    EXPECT_EQ(gables(roofOver({1, 0}, {2, 3}, false)), 2u) << "the two cells at y = 3";
    EXPECT_EQ(gables(roofOver({3, 1}, {7, 2}, true)), 0u) << "its near end lies past the grid";
}

TEST(Roofs, ShapeCountsTheWholeRectangleEvenPastTheGrid) {
    test::SceneRun run;
    // Across x from -1 to 1: the grid's only column of it, x = 0, is the middle of the arch.
    const auto ops = roofOps(run, roofsOnly(1, 1, {roofOver({-1, 0}, {1, 0}, false)}));
    ASSERT_GE(ops.size(), 6u);
    const PointF s = test::screenOf({0, 0});
    EXPECT_FLOAT_EQ(ops[2].points[3].y, s.y + 8 - 64);
}

TEST(Roofs, CellsBelowTheViewStillShowWhileTheirTopDoes) {
    test::SceneRun run;
    const MapDoc map = roofsOnly(8, 8, {roofOver({5, 5}, {5, 5}, true, 64, 18)});
    // Cell (5, 5) has its top corner at map pixel (0, 160); its roof reaches 82 pixels higher.
    struct Case {
        float sy;  // the cell's screen row
        std::size_t cells;
    } cases[] = {
        {360 + 120, 1},  // below the view, its top 38 pixels above the bottom edge
        {360 + 170, 1},
        {360 + 200, 0},  // its top too is below the view's margin
        {-20, 1},
        {-40, 0},  // the whole roof above the view
    };
    for (const Case& c : cases) EXPECT_EQ(roofCells(run, map, {}, {-320, 160 - c.sy}), c.cells) << c.sy;
}

}  // namespace
}  // namespace bw
