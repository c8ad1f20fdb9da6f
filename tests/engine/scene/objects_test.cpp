// Walls, placed objects and loose items: colours, placeholder blocks, open state, facing sprites,
// animation frames, scenery drifting past, and walls faded in front of the player.
#include <gtest/gtest.h>

#include <optional>

#include "render/colour.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

// Feeds small maps to the scene code and checks what it makes of walls, placed objects and loose
// items. The object tests read the list of draw instances, taking the first object through this
// helper, which returns a copy, or nothing if the map yields no object. The wall and item tests
// draw into a recording painter and look at the calls it kept. Each loop builds a new map and view
// for its case, while the fixture and the sprite atlas are shared by the whole test.
std::optional<DrawInstance> objectIn(const std::vector<DrawInstance>& all) {
    for (const DrawInstance& d : all)
        if (d.drawKind == DrawKind::Object) return d;
    return std::nullopt;
}

// Height comes from the template and, for a door, from its open state: 28 closed, 3 open. Opening
// a container leaves its height alone but darkens its colour to 55. For the sprite, the open form
// is tried before the facing form, and each falls back to the plain one.
TEST(Objects, HeightColourAndSpriteFollowTheTemplateTheOpenStateAndTheFacing) {
    test::SceneRun run;
    const SpriteAtlas atlas = test::atlasOf({"crate", "crate.open", "crate.east", "chest", "barrel.f1"});
    struct Case {
        const char* what;
        const char* objectTemplate;
        bool open;
        Facing facing;
        float height;
        std::uint32_t colour;
        const char* sprite;  // null: none
    } cases[] = {
        {"closed door (blocks): door height", "door", false, Facing::South, 28, test::kRock, nullptr},
        {"open door", "door", true, Facing::South, 3, test::kRock, nullptr},
        {"blocking thing", "barrel", false, Facing::South, 20, test::kRock, nullptr},
        {"thing underfoot", "rug", false, Facing::South, 4, test::kGreen, nullptr},
        {"unknown template: low magenta block", "nowhere", false, Facing::South, 4, test::kMagenta, nullptr},
        {"closed container", "crate", false, Facing::South, 4, test::kSand, "crate"},
        {"open container with an open sprite", "crate", true, Facing::South, 4, scaleColour(test::kSand, 55), "crate.open"},
        {"open container without one keeps its sprite", "chest", true, Facing::South, 20, scaleColour(test::kSand, 55), "chest"},
        {"facing sprite", "crate", false, Facing::East, 4, test::kSand, "crate.east"},
        {"no sprite for the facing: the plain one", "crate", false, Facing::West, 4, test::kSand, "crate"},
        {"open sprite has no facing form: the plain open one", "crate", true, Facing::East, 4, scaleColour(test::kSand, 55), "crate.open"},
    };
    for (const Case& c : cases) {
        MapDoc map = test::sandMap(3, 3);
        map.objects = {test::placedObject("it", c.objectTemplate, {1, 1}, c.facing)};
        // A closed case still lists some other object as open, so the state has to be found by id
        // and not by the list merely having an entry.
        const std::vector<std::string> open = {c.open ? "it" : "other"};
        SceneView view;
        view.atlas = &atlas;
        view.openObjects = open;
        const auto o = objectIn(run.instances(map, view));
        ASSERT_TRUE(o) << c.what;
        EXPECT_EQ(o->height, c.height) << c.what;
        EXPECT_EQ(o->colour, c.colour) << c.what;
        // A missing sprite counts as an empty id on both sides, so the null cases pass through the
        // same check and no null pointer is read.
        EXPECT_EQ(o->sprite ? o->sprite->id : "", c.sprite ? c.sprite : "") << c.what;
    }
}

// The frame is the cell's own offset plus the quarter seconds passed, modulo the frame count.
// Frames are counted up to the first gap, so lamp, lamp.f1 and lamp.f2 make three. Time is rounded
// down: 0.74 * 4 = 2.96 counts as 2, and -0.25 as -1, which must wrap to frame 2 and not become a
// negative index.
TEST(Objects, AnimationFramesRunFourASecondEachCellOnItsOwnPhase) {
    test::SceneRun run;
    const SpriteAtlas atlas = test::atlasOf({"lamp", "lamp.f1", "lamp.f2", "lamp.f4", "lamp.east"});
    struct Case {
        TilePos cell;
        Facing facing;
        float time;
        const char* frame;
    } cases[] = {
        {{2, 3}, Facing::South, 0, "lamp.f2"},  // (14 + 0 + 39) mod 3 = 2; lamp.f4 lies past the gap
        {{2, 3}, Facing::South, 0.25f, "lamp"},  // 54 mod 3
        {{2, 3}, Facing::South, 0.74f, "lamp.f1"},  // 55 mod 3
        {{2, 3}, Facing::South, -1, "lamp.f1"},  // (14 - 4 + 39) mod 3
        {{0, 0}, Facing::South, -0.25f, "lamp.f2"},  // -1 counts round to the last frame
        {{2, 3}, Facing::East, 0.25f, "lamp.east"},  // a facing sprite never animates
        {{2, 3}, Facing::East, 0, "lamp.east"},
    };
    for (const Case& c : cases) {
        MapDoc map = test::sandMap(5, 5);
        map.objects = {test::placedObject("l", "lantern", c.cell, c.facing)};
        SceneView view;
        view.atlas = &atlas;
        view.motionTime = c.time;
        const auto o = objectIn(run.instances(map, view));
        ASSERT_TRUE(o && o->sprite) << c.time;
        EXPECT_EQ(o->sprite->id, c.frame) << c.cell.x << "," << c.cell.y << " at " << c.time;
    }
    // A clock far beyond any frame count still picks one of the frames.
    for (float time : {1e30f, -1e30f, 3e9f}) {
        // Four times 3e9 no longer fits 32 bits, and 1e30 fits no built-in integer. Converting
        // such a float straight to an integer is undefined in C++, so the clock has to be brought
        // into range first.
        MapDoc map = test::sandMap(5, 5);
        map.objects = {test::placedObject("l", "lantern", {4, 4})};
        SceneView view;
        view.atlas = &atlas;
        view.motionTime = time;
        const auto o = objectIn(run.instances(map, view));
        ASSERT_TRUE(o && o->sprite) << time;
        // Floats this large are too coarse to hold quarter seconds, so no particular frame is
        // expected, just one of the three in the run.
        EXPECT_TRUE(o->sprite->id == "lamp" || o->sprite->id == "lamp.f1" || o->sprite->id == "lamp.f2") << time;
    }
}

// Column is the start plus speed times time, wrapped on a loop longer than the map. With 20
// columns and no margin the loop is 22 long: 0 - 1.5 = -1.5 comes back at 20.5, and 19 + 2.5 =
// 21.5 comes back at -0.5.
TEST(Objects, DriftingSceneryLeavesPastOneEdgeAndComesBackBeyondTheOther) {
    test::SceneRun run;
    struct Case {
        const char* what;
        const char* objectTemplate;
        std::int32_t x;
        float speed;
        std::int32_t margin;
        float column;  // where it stands now
        std::int32_t sortColumn;
    } cases[] = {
        {"half a cell past the right edge", "post", 19, 1.5f, 0, 20.5f, 21},
        {"going left wraps round to the right", "post", 0, -1.5f, 0, 20.5f, 21},
        {"the margin widens the loop", "post", 19, 1.5f, 2, 20.5f, 21},
        {"back in from the left", "post", 19, 2.5f, 0, -0.5f, -1},  // -0.5 rounds away from zero
        {"things that don't drift stay", "barrel", 19, 1.5f, 0, 19, 19},
    };
    for (const Case& c : cases) {
        MapDoc map = test::sandMap(20, 4);
        map.objects = {test::placedObject("p", c.objectTemplate, {c.x, 2})};
        SceneView view;
        view.motionTime = 1;
        view.driftSpeed = c.speed;
        view.edgeMargin = c.margin;
        const PointF camera{-100, 0};
        const auto o = objectIn(run.instances(map, view, camera));
        ASSERT_TRUE(o) << c.what;
        // The sorting cell is whole, so the column is rounded, halves away from zero: 20.5 gives
        // 21.
        EXPECT_EQ(o->cell, (TilePos{c.sortColumn, 2})) << c.what;
        // The screen place keeps the fraction, or the drift would jump from cell to cell. For
        // column 20.5 in row 2, with the camera at -100, sx is 18.5 * 32 + 100 = 692 and sy is
        // 22.5 * 16 = 360.
        EXPECT_FLOAT_EQ(o->sx, (c.column - 2) * 32 + 100) << c.what;
        EXPECT_FLOAT_EQ(o->sy, (c.column + 2) * 16) << c.what;
    }
}

// Depth is x + y, and the player at (5, 5) has 10. Outdoors a wall fades 1 to 4 deeper if its x -
// y differs from the player's by at most 1: (7, 7) fades, (7, 8) is 5 deeper and (8, 6) is 2
// aside. Indoors it must be deeper and within the radius on each axis, so (7, 7) still fades with
// radius 2. A negative radius fades nothing.
TEST(Walls, FadeInFrontOfThePlayerOutdoorsInItsColumnIndoorsWithinTheRadius) {
    test::SceneRun run;
    const SpriteAtlas atlas = test::atlasOf({"brick"});
    struct Case {
        const char* what;
        bool indoors;
        std::int32_t radius;
        TilePos wall;
        std::uint8_t alpha;
    } cases[] = {
        {"three steps in front, same column", false, 0, {6, 7}, 70},
        {"one step in front", false, 0, {6, 5}, 70},
        {"four steps in front", false, 0, {7, 7}, 70},
        {"three steps, the neighbouring column", false, 0, {7, 6}, 70},
        {"five steps in front", false, 0, {7, 8}, 255},
        {"two columns aside", false, 0, {8, 6}, 255},
        {"behind", false, 0, {4, 5}, 255},
        {"indoors, in front within the radius", true, 2, {7, 5}, 70},
        {"indoors, far in front within the radius", true, 2, {7, 7}, 70},
        {"indoors, beyond the radius", true, 2, {8, 5}, 255},
        {"indoors, same depth", true, 2, {6, 4}, 255},
        {"indoors with a negative radius", true, -1, {6, 5}, 255},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ground(12, std::string(12, 's')), floor(12, std::string(12, '.')),
            walls(12, std::string(12, '.'));
        // One floor cell under the player is what makes the case indoors; the rest of the map has
        // none.
        if (c.indoors) floor[5][5] = 'p';
        // Rows come first, so y picks the string and x the character in it.
        walls[static_cast<std::size_t>(c.wall.y)][static_cast<std::size_t>(c.wall.x)] = 'b';
        const MapDoc map = test::rowsMap(ground, floor, walls);
        SceneView view;
        view.atlas = &atlas;
        view.player = TilePos{5, 5};
        view.cutawayRadius = c.radius;
        run.draw(map, view, {-320, 0});
        // Stays empty if the wall was never drawn. An empty optional equals no alpha, so a missing
        // wall fails the check.
        std::optional<std::uint8_t> alpha;
        for (const SceneOp& op : run.painter.of(SceneOp::DrawSprite))
            if (op.sprite == "brick") alpha = op.alpha;
        EXPECT_EQ(alpha, c.alpha) << c.what;
    }
}

TEST(Walls, WithoutASpriteACutAwayWallIsALowBlock) {
    test::SceneRun run;
    const MapDoc map = test::rowsMap({"sss", "sss", "sss"}, {}, {"...", "...", "..w"});
    SceneView view;
    // Reads the painter anew at each call, so it is meant to be used right after a draw. The
    // wall's lid must be the last fill for back() to find it.
    const auto lidTop = [&] {
        // The block's lid is its third filled face; its first point is the lid's top corner.
        const auto fills = run.painter.of(SceneOp::FillPolygon);
        return fills.back().points.front().y;
    };
    const PointF s = test::screenOf({2, 2});
    run.draw(map, view);
    // Down 16 to the cell's centre, up 64 for the full wall, and up 16 more to the lid's top
    // corner. The cut away wall below differs in the height alone, 10 instead of 64.
    EXPECT_FLOAT_EQ(lidTop(), s.y + 16 - 64 - 16);
    view.player = TilePos{0, 0};  // four steps behind the wall, same column
    run.draw(map, view);
    EXPECT_FLOAT_EQ(lidTop(), s.y + 16 - 10 - 16);
}

TEST(ShadedBlock, LeftAndRightFacesDarkerThanTheLidWhichIsOutlined) {
    test::RecordingScenePainter p;
    // A size of 0.5 halves a cell's 32 by 16 half sizes, and the given point is the cell's top
    // corner, 16 above its centre.
    drawShadedBlock(p, {100, 50}, 0.5f, 20, 0xff6496c8u);
    // Centre (100, 66); half sizes 16 and 8; the lid's centre 20 pixels up, at 46.
    const std::vector<SceneOp> expected = {
        {SceneOp::FillPolygon, {{84, 66}, {100, 74}, {100, 54}, {84, 46}}, {}, scaleColour(0xff6496c8u, 65)},
        {SceneOp::FillPolygon, {{100, 74}, {116, 66}, {116, 46}, {100, 54}}, {}, scaleColour(0xff6496c8u, 82)},
        {SceneOp::FillPolygon, {{100, 38}, {116, 46}, {100, 54}, {84, 46}}, {}, 0xff6496c8u},
        {SceneOp::OutlinePolygon, {{100, 38}, {116, 46}, {100, 54}, {84, 46}}, {}, scaleColour(0xff6496c8u, 55)},
    };
    // The whole record is compared, so order counts as well: both sides, then the lid over them,
    // then its outline. Any extra call fails the test.
    EXPECT_EQ(p.ops, expected);
}

TEST(GroundItems, DrawTheirSpriteOrASmallBlockAndAreCulled) {
    test::SceneRun run;
    const MapDoc map = test::sandMap(3, 3);
    // With coin.1 present, a variant could be picked; items must keep to the plain sprite.
    const SpriteAtlas atlas = test::atlasOf({"coin", "coin.1"});
    const std::vector<CellMark> items = {{{0, 0}, 0xff0000ffu, "coin"}, {{1, 0}, 0xff0000ffu, "bone"},
                                         {{200, 0}, 0xff0000ffu, "coin"}};
    SceneView view;
    view.atlas = &atlas;
    view.items = items;
    run.draw(map, view);
    const PointF s = test::screenOf({0, 0});
    EXPECT_EQ(run.painter.sprites(), (std::vector<std::string>{"coin"})) << "no variants for items; the far one culled";
    EXPECT_EQ(run.painter.of(SceneOp::DrawSprite)[0].rect, (RectF{s.x, s.y + 16, 0, 0}));
    // The item without a sprite: a block 0.3 of a cell wide and 3 pixels high.
    const PointF b = test::screenOf({1, 0});
    const auto fills = run.painter.of(SceneOp::FillPolygon);
    // The half sizes are 0.3 * 32 = 9.6 and 0.3 * 16 = 4.8. The lid's centre is at 16 - 3 = 13,
    // three pixels above the cell's centre.
    EXPECT_EQ(fills.back().points, (std::vector<PointF>{{b.x, b.y + 13 - 4.8f}, {b.x + 9.6f, b.y + 13}, {b.x, b.y + 13 + 4.8f},
                                                        {b.x - 9.6f, b.y + 13}}));
    EXPECT_EQ(fills.back().colour, 0xff0000ffu);
}

}  // namespace
}  // namespace bw
