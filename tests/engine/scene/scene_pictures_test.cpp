// The scene as a player sees it: a yard of the sample game (sand and gravel, a rock hut under an
// arched roof, the pump, lamp posts, a dropped canteen, the player, a warden and a fallen raider)
// drawn on SDL2's software renderer by day, by night, in a storm with the land going past, with sprites,
// and at 2x, compared pixel by pixel with the pictures under tests/data/scene/. Set
// BW_WRITE_SCENE_PICTURES to a folder to write the pictures there instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/scene/renderer_scene_painter.hpp"
#include "tests/render/reference_picture.hpp"
#include "tests/render/software_canvas.hpp"
#include "bench/scene_art.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

MapDoc dryWellsYard() {
    MapDoc map = test::rowsMap({"ssssssssssss", "ssssssssssgs", "ssssssssssgg", "ssssssssssss", "ssssssssssss",
                                "ssssssssssss", "ssssssssssss", "sgssssssssss", "ggssssssssss", "ssssssssssss"},
                               {"............", "............", "............", "...ss.......", "...sss......",
                                "............", "............", "............", "............", "............"},
                               {"............", "............", "..rrrr......", "..r..r......", "..r.........",
                                "..rrrr......", "............", "............", "............", "............"});
    map.objects = {test::placedObject("pump", "pump", {8, 3}), test::placedObject("lamp1", "lamp", {7, 6}),
                   test::placedObject("lamp2", "lamp", {3, 7})};
    RoofDef roof;
    roof.from = {2, 2};
    roof.to = {5, 5};
    roof.eaves = 64;
    roof.rise = 20;
    roof.color = "land.rock";
    map.roofs = {roof};
    MapExit gate;
    gate.id = "gate";
    gate.pos = {11, 6};
    map.exits = {gate};
    MapZone yard;
    yard.id = "yard";
    yard.from = {6, 0};
    yard.to = {11, 9};
    map.zones = {yard};
    return map;
}

ActorView actorAt(TilePos cell, std::string sprite, std::uint32_t colour, Facing facing) {
    ActorView a;
    a.cell = cell;
    a.x = static_cast<float>((cell.x - cell.y) * 32);
    a.y = static_cast<float>((cell.x + cell.y) * 16 + 16);
    a.sprite = std::move(sprite);
    a.colour = colour;
    a.ringColour = colour;
    a.facing = facing;
    return a;
}

// What every picture shows; each picture changes a few things.
struct Yard {
    MapDoc map = dryWellsYard();
    std::vector<ActorView> actors;
    std::vector<CellMark> items = {{{9, 5}, test::kGreen, "canteen"}};
    std::vector<CellMark> decals = {{{5, 8}, 0xff101080u, "blood"}};
    std::vector<TilePos> path = {{8, 4}, {8, 5}, {9, 6}};
    SceneView view;
    PointF camera{-304, -4};

    Yard() {
        actors.push_back(actorAt({7, 4}, "player", test::kYellow, Facing::East));
        actors[0].showRing = true;
        actors[0].held = "knife";
        actors[0].walkFrame = 1;
        actors[0].x -= 10;  // on its way between two cells
        actors[0].y -= 5;
        actors.push_back(actorAt({9, 3}, "warden", test::kGreen, Facing::West));
        actors.push_back(actorAt({5, 8}, "raider", 0xff3040a0u, Facing::South));
        actors[2].down = true;
        view.actors = actors;
        view.items = items;
        view.decals = decals;
        view.path = path;
        view.pathColour = test::kYellow;
        view.hover = TilePos{10, 5};
        view.hoverColour = 0xffffffffu;
        view.showExits = true;
        view.exitColour = test::kGreen;
        view.player = actors[0].cell;
        view.cutawayRadius = 2;
        view.effectTime = 1.25f;
        view.motionTime = 1.25f;
    }
};

struct Picture {
    const char* file;
    int outW, outH;
    bool sprites;
    void (*arrange)(Yard& yard);
};

const Picture kPictures[] = {
    {"yard_day_1x.png", 640, 360, false, [](Yard&) {}},
    {"yard_night_1x.png", 640, 360, false,
     [](Yard& y) {
         // The player indoors: the roof is gone, the walls in front are faded; lamps and fog outside.
         y.actors[0] = actorAt({3, 4}, "player", test::kYellow, Facing::East);
         y.view.player = TilePos{3, 4};
         y.view.tint = 0xff7a5a44u;
         y.view.lampLevel = 220;
         y.view.showExits = false;
         y.view.path = {};
         y.view.hover.reset();
         y.map.fog = FogDef{"land.sand", 60, {"yard"}};
         y.map.haze = "ui.black";
     }},
    {"yard_storm_1x.png", 640, 360, false,
     [](Yard& y) {
         y.view.weatherAmount = 0.8f;
         y.view.weatherStreaks = true;
         y.view.weatherColour = {200, 160, 96};
         y.view.driftSpeed = 0.6f;
         y.view.motionTime = 3;  // 1.8 cells gone past
         y.view.edgeMargin = 3;
         y.view.preview = {{10, 8}, "crate", Facing::South, 0xff80ff80u, true};
     }},
    {"yard_sprites_1x.png", 640, 360, true, [](Yard&) {}},
    {"yard_sprites_2x.png", 1280, 720, true, [](Yard&) {}},
};

// Draws a picture into a software canvas of its size and returns what the canvas holds.
test::Picture drawPicture(const Picture& picture, const char* saveTo) {
    test::SoftwareCanvas canvas(picture.outW, picture.outH);
    EXPECT_TRUE(canvas.ok());
    canvas.r().allow2x = true;
    auto db = test::sceneContent();
    SpriteAtlas atlas;
    Yard yard;
    picture.arrange(yard);
    yard.view.actors = yard.actors;
    if (picture.sprites) {
        atlas = bench::sceneAtlas(canvas.r());
        db->tiles.at("sand").sprite = "sand";
        db->tiles.at("rock").sprite = "rock";
        db->objects.at("pump").sprite = "pump";
        db->objects.at("lamp").sprite = "lamp";
        yard.view.atlas = &atlas;
    }
    canvas.r().beginFrame(0xff101010u);
    drawMapScene(canvas.r(), *db, yard.map, yard.camera, yard.view);
    if (saveTo) {
        EXPECT_TRUE(canvas.r().saveScreenshot(std::string(saveTo) + "/" + picture.file)) << picture.file;
    }
    return canvas.readTarget();
}

TEST(ScenePictures, MatchTheReferencePictures) {
    const char* writeTo = std::getenv("BW_WRITE_SCENE_PICTURES");
    for (const Picture& picture : kPictures) {
        const test::Picture got = drawPicture(picture, writeTo);
        if (writeTo) continue;
        test::expectMatchesReference(got, std::string(BW_TEST_DATA_DIR) + "/scene/" + picture.file);
    }
    if (writeTo) GTEST_SKIP() << "pictures written to " << writeTo;
}

}  // namespace
}  // namespace bw
