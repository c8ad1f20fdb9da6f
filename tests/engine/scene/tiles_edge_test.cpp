// Tiles and what lies beyond the map: per-cell sprite variants, ground drifting past outside the
// floors, the ring of ground beyond the edge and its fade into the background colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

TEST(SpriteVariants, ListsStopAtTheFirstGapTakeAtMostEightAndAreFixedPerCell) {
    const SpriteAtlas gap = test::atlasOf({"sand", "sand.1", "sand.3"});
    const SpriteAtlas nine = test::atlasOf({"sand", "sand.1", "sand.2", "sand.3", "sand.4", "sand.5", "sand.6",
                                            "sand.7", "sand.8", "sand.9"});
    const SpriteAtlas noBase = test::atlasOf({"sand.1", "sand.2"});
    struct Case {
        const char* what;
        const SpriteAtlas* atlas;
        std::string id;
        TilePos cell;
        const char* expected;  // null: none
    } cases[] = {
        {"hash 0: bit 7 clear, the base", &nine, "sand", {0, 0}, "sand"},
        {"bit 7 clear, the base", &nine, "sand", {1, 0}, "sand"},
        {"bit 7 set: 1 + h mod 8", &nine, "sand", {0, 1}, "sand.8"},
        {"another variant", &nine, "sand", {2, 0}, "sand.3"},
        {"negative columns hash as unsigned", &nine, "sand", {-1, 0}, "sand.4"},
        {"a gap ends the list: only sand.1", &gap, "sand", {0, 1}, "sand.1"},
        {"a gap ends the list: base kept", &gap, "sand", {1, 0}, "sand"},
        {"no base sprite: no variants", &noBase, "sand", {0, 1}, nullptr},
        {"no atlas", nullptr, "sand", {0, 1}, nullptr},
        {"empty id", &nine, "", {0, 1}, nullptr},
    };
    for (const Case& c : cases) {
        scene::SpriteCache cache(c.atlas);
        for (int again = 0; again < 2; ++again) {
            const Sprite* s = cache.variantAt(c.id, c.cell.x, c.cell.y);
            EXPECT_EQ(s ? std::optional<std::string>(s->id) : std::nullopt,
                      c.expected ? std::optional<std::string>(c.expected) : std::nullopt)
                << c.what;
        }
    }
    scene::SpriteCache cache(&nine);
    int base = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::string id = cache.variantAt("sand", x, y)->id;
            EXPECT_NE(id, "sand.9");
            base += id == "sand";
        }
    EXPECT_GT(base, 1024 / 4) << "about half the cells show the base sprite";
    EXPECT_LT(base, 1024 * 3 / 4);
}

// The ground instances (sort kind 0) of one cell.
std::vector<DrawInstance> groundAt(const std::vector<DrawInstance>& all, TilePos cell) {
    std::vector<DrawInstance> out;
    for (const DrawInstance& d : all)
        if (d.cell == cell && d.sortKind == SortKind::Ground) out.push_back(d);
    return out;
}

TEST(DriftingGround, ColumnsShowTheGroundOfColumnXMinusKShiftedByTheFraction) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({"sssrss", "ssssss"});
    struct Case {
        float speed;
        TilePos rockShowsAt;  // k = 1 and k = -2, both with f = 0.5
    } cases[] = {{0.5f, {4, 0}}, {-0.5f, {1, 0}}};
    for (const Case& c : cases) {
        SceneView view;
        view.motionTime = 3;
        view.driftSpeed = c.speed;
        const auto ground = groundAt(run.instances(map, view), c.rockShowsAt);
        ASSERT_EQ(ground.size(), 1u) << c.speed;
        EXPECT_EQ(ground[0].colour, test::kRock) << c.speed;
        const PointF s = test::screenOf(c.rockShowsAt);
        EXPECT_EQ((PointF{ground[0].sx, ground[0].sy}), (PointF{s.x + 16, s.y + 8})) << c.speed;
    }
}

TEST(DriftingGround, FloorsAndWallsStayWhileTheGroundAroundThemSlides) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({"ssssss", "ssssss"}, {"......", "..q..."}, {".....w", "..w..."});
    SceneView view;
    view.motionTime = 1.25f;
    view.driftSpeed = 1;  // k = 1, f = 0.25
    const auto all = run.instances(map, view);
    const auto kindsAt = [&](TilePos cell) {
        std::vector<std::pair<SortKind, PointF>> out;
        for (const DrawInstance& d : all)
            if (d.cell == cell) out.push_back({d.sortKind, {d.sx, d.sy}});
        return out;
    };
    const PointF floorCell = test::screenOf({2, 1}), outside = test::screenOf({5, 0}), left = test::screenOf({-1, 1});
    const PointF shift{8, 4};
    // The floor ends here, so its drifting ground lies under it too, reaching past its edge.
    EXPECT_EQ(kindsAt({2, 1}), (std::vector<std::pair<SortKind, PointF>>{{SortKind::Ground, {floorCell.x + shift.x, floorCell.y + shift.y}},
                                                                        {SortKind::Ground, floorCell},
                                                                        {SortKind::Floor, floorCell},
                                                                        {SortKind::Wall, floorCell}}));
    EXPECT_EQ(kindsAt({5, 0}), (std::vector<std::pair<SortKind, PointF>>{
                                   {SortKind::Ground, {outside.x + shift.x, outside.y + shift.y}}, {SortKind::Wall, outside}}));
    EXPECT_EQ(kindsAt({-1, 1}), (std::vector<std::pair<SortKind, PointF>>{
                                    {SortKind::Ground, {left.x + shift.x, left.y + shift.y}}}))
        << "the column left of the map shows only drifting ground";
    view.driftSpeed = 0;
    EXPECT_TRUE(kindsAt({-1, 1}).size() == 1 && run.instances(map, view).size() == 15u) << "no drift: no column -1";
}

TEST(DriftingGround, TheGroundSlidingOutFromUnderAFloorLeavesNoGapBehindIt) {
    test::SceneRun run;
    // Floors on columns 1 to 3; the land moves a quarter cell past them.
    const MapDoc map = test::rowsMap({"srsgss"}, {".qqq.."});
    SceneView view;
    view.motionTime = 1.25f;
    view.driftSpeed = 1;  // k = 1, f = 0.25
    std::vector<std::pair<std::int32_t, std::uint32_t>> shifted;  // column, colour
    for (const DrawInstance& d : run.instances(map, view)) {
        const PointF s = test::screenOf(d.cell);
        if (d.sortKind == SortKind::Ground && d.sx == s.x + 8) shifted.push_back({d.cell.x, d.colour});
    }
    // Column 4 shows column 3's gravel; the floor's last cell lays column 2's sand, which covers
    // the quarter cell between the floor and column 4's shifted ground. Inside the run nothing is
    // laid twice.
    EXPECT_EQ(shifted, (std::vector<std::pair<std::int32_t, std::uint32_t>>{
                           {-1, test::kSand}, {0, test::kSand}, {3, test::kSand}, {4, test::kRock}, {5, test::kSand}}));
}

TEST(DriftingGround, VariantsSlideWithTheGround) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({"dddddddd", "dddddddd"});
    const SpriteAtlas atlas = test::atlasOf({"dune", "dune.1", "dune.2", "dune.3"});
    SceneView still, moving;
    still.atlas = moving.atlas = &atlas;
    moving.motionTime = 2;
    moving.driftSpeed = 1;  // k = 2, f = 0
    const auto before = run.instances(map, still), after = run.instances(map, moving);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 8; ++x)
            EXPECT_EQ(groundAt(after, {x, y})[0].sprite, groundAt(before, {x - 2, y})[0].sprite) << x << "," << y;
}

// Fill polygons drawn as a cell's full diamond at the cell's screen position.
std::optional<SceneOp> diamondAt(const std::vector<SceneOp>& ops, TilePos cell, PointF camera) {
    const scene::Diamond d = scene::cellDiamond(test::screenOf(cell, camera));
    for (const SceneOp& op : ops)
        if (op.kind == SceneOp::FillPolygon && op.points == std::vector<PointF>(d.begin(), d.end())) return op;
    return std::nullopt;
}

TEST(MapEdge, ContinuesTheNearestEdgeCellsGroundInARingWithRoundedCorners) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({"sr", "rs"});
    SceneView view;
    view.edgeMargin = 6;  // corners cut where dx^2 + dy^2 > 29
    const auto& ops = run.draw(map, view, {-320, -180}).ops;
    struct Case {
        TilePos cell;
        std::optional<std::uint32_t> colour;
    } cases[] = {
        {{-2, 0}, test::kSand}, {{-1, 1}, test::kRock}, {{0, -3}, test::kSand}, {{1, -5}, test::kRock},
        {{5, 1}, test::kSand},  {{-5, 0}, test::kSand}, {{-6, 0}, std::nullopt}, {{-5, -3}, std::nullopt},
        {{-4, -3}, test::kSand},
    };
    for (const Case& c : cases) {
        const auto op = diamondAt(ops, c.cell, {-320, -180});
        EXPECT_EQ(op ? std::optional(op->colour) : std::nullopt, c.colour) << c.cell.x << "," << c.cell.y;
    }
}

TEST(MapEdge, FromFloorTakesTheCommonestFloorTileAndAtMostFourCells) {
    test::SceneRun run;
    // Boards and planks are equally common; planks reached that count first.
    const MapDoc map = test::rowsMap({"ss", "ss"}, {"qp", "pq"});
    const SpriteAtlas atlas = test::atlasOf({"plank"});
    SceneView view;
    view.atlas = &atlas;
    view.edgeMargin = 6;
    view.edgeFromFloor = true;  // four cells: corners cut where dx^2 + dy^2 > 12
    run.draw(map, view, {-320, -180});
    std::vector<TilePos> ring;
    for (const SceneOp& op : run.painter.of(SceneOp::DrawSprite)) {
        if (op.sprite != "plank") continue;
        // Sprites are anchored at the diamond's centre.
        const float u = ((op.rect.x - 320) / 32 + (op.rect.y - 16 - 180) / 16) / 2;
        const float v = ((op.rect.y - 16 - 180) / 16 - (op.rect.x - 320) / 32) / 2;
        ring.push_back({static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v))});
    }
    const auto has = [&](TilePos c) { return std::find(ring.begin(), ring.end(), c) != ring.end(); };
    EXPECT_TRUE(has({-3, 0}));
    EXPECT_TRUE(has({-2, -2}));
    EXPECT_TRUE(has({4, 1}));
    EXPECT_FALSE(has({-4, 0})) << "16 > 12";
    EXPECT_FALSE(has({-3, -2})) << "13 > 12";
}

TEST(MapEdge, FadesInThreeBandsACellIntoTheBackgroundColour) {
    test::SceneRun run;
    const MapDoc map = test::sandMap(2, 2);
    SceneView view;
    view.edgeMargin = 2;
    run.draw(map, view, {-320, -180});
    std::vector<SceneOp> bands;
    for (const SceneOp& op : run.painter.of(SceneOp::FillPolygon))
        if ((op.colour & 0xffffffu) == (test::kBlack & 0xffffffu)) bands.push_back(op);
    ASSERT_EQ(bands.size(), 6u * 4u) << "3 bands a cell, each with its north, east, south and west side";
    std::vector<std::uint32_t> alphas;
    for (std::size_t i = 0; i < bands.size(); i += 4) alphas.push_back(bands[i].colour >> 24);
    // (3 - 2t) t^2 of the band's middle: nearly clear at the edge, nearly opaque two cells out.
    EXPECT_EQ(alphas, (std::vector<std::uint32_t>{5, 39, 95, 159, 215, 249}));
    // The first band's north side runs along the map's north edge out to a third of a cell.
    const auto at = [](float u, float v) { return scene::tileScreen(u, v, {-320, -180}); };
    const float third = 2.0f * 1 / 6;
    EXPECT_EQ(bands[0].points, (std::vector<PointF>{at(0, 0), at(2, 0), at(2 + third, -third), at(-third, -third)}));

    view.edgeMargin = 0;
    run.draw(map, view, {-320, -180});
    for (const SceneOp& op : run.painter.of(SceneOp::FillPolygon))
        EXPECT_NE(op.colour & 0xffffffu, test::kBlack & 0xffffffu) << "no ring, no fade";
}

}  // namespace
}  // namespace bw
