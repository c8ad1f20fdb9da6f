// Cost of drawing the map scene on SDL2's software renderer, full screen at 1280x720: a 128x128
// map of sand with rock-walled rooms under roofs, 300 objects, 100 actors walking in view and 20
// lights, with sprites; the same at 2x from a 640x360 canvas; with placeholder shapes only; and
// with fog and a storm on top. Against a frame that only clears and presents the canvas, the
// share of every frame the scene itself does not cost. Target: under 16 ms a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/scene_art.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/scene/renderer_scene_painter.hpp"

namespace {

constexpr int kSide = 128;

bw::MapDoc benchMap() {
    bw::MapDoc map("bench", "Bench", kSide, kSide, "land");
    map.tileKeys = {{"s", "sand"}, {"r", "rock"}};
    map.layers.ground.assign(kSide, std::string(kSide, 's'));
    map.layers.floor.assign(kSide, std::string(kSide, '.'));
    map.layers.walls.assign(kSide, std::string(kSide, '.'));
    // Rooms of 6x6 cells every 16 cells, walled with a door gap, floored with sand, roofed.
    for (int oy = 4; oy + 6 < kSide; oy += 16)
        for (int ox = 4; ox + 6 < kSide; ox += 16) {
            for (int i = 0; i < 6; ++i) {
                map.layers.walls[oy][ox + i] = map.layers.walls[oy + 5][ox + i] = 'r';
                map.layers.walls[oy + i][ox] = map.layers.walls[oy + i][ox + 5] = 'r';
            }
            map.layers.walls[oy + 5][ox + 2] = '.';
            for (int y = 1; y < 5; ++y)
                for (int x = 1; x < 5; ++x) map.layers.floor[oy + y][ox + x] = 's';
            bw::RoofDef roof;
            roof.from = {ox, oy};
            roof.to = {ox + 5, oy + 5};
            roof.color = "land.rock";
            map.roofs.push_back(roof);
        }
    for (int i = 0; i < 300; ++i) {
        bw::ObjectPlacement o;
        o.id = "o" + std::to_string(i);
        o.template_ = i % 3 == 0 ? "lamp" : "pump";
        o.pos = {(i * 37) % kSide, (i * 53 + 11) % kSide};
        map.objects.push_back(o);
    }
    for (int i = 0; i < 20; ++i) {
        bw::MapLight light;
        light.pos = {44 + (i % 5) * 6, 44 + (i / 5) * 5};
        light.light.color = "land.lamp";
        light.light.radius = 80;
        light.light.pulseMs = 1800;
        map.lights.push_back(light);
    }
    map.ambient = "ui.yellow";
    map.haze = "land.sand";
    return map;
}

struct SceneBench {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<bw::Renderer> renderer;
    std::unique_ptr<bw::ContentDB> db;
    bw::MapDoc map = benchMap();
    bw::SpriteAtlas atlas;
    std::vector<bw::ActorView> actors;
    bw::SceneView view;
    bw::PointF camera;

    SceneBench(int canvasW, int canvasH, bool sprites) {
        renderer = std::make_unique<bw::Renderer>(sdl, canvasW, canvasH);
        renderer->allow2x = true;
        db = std::make_unique<bw::ContentDB>(bw::FolderSource(std::string(BW_SOURCE_DIR) + "/tests/data/sample_game"));
        if (sprites) {
            atlas = bw::bench::sceneAtlas(*renderer);
            db->tiles.at("sand").sprite = "sand";
            db->tiles.at("rock").sprite = "rock";
            db->objects.at("pump").sprite = "pump";
            db->objects.at("lamp").sprite = "lamp";
            view.atlas = &atlas;
        }
        // The camera on the middle of the map; a 20x30 block of actors around it, all in view.
        const bw::TilePos centre{56, 56};
        camera = {static_cast<float>((centre.x - centre.y) * 32 - canvasW / 2),
                  static_cast<float>((centre.x + centre.y) * 16 - canvasH / 2)};
        for (int i = 0; i < 100; ++i) {
            bw::ActorView a;
            a.cell = {centre.x - 5 + i % 10, centre.y - 5 + i / 10};
            a.x = static_cast<float>((a.cell.x - a.cell.y) * 32 + 7);
            a.y = static_cast<float>((a.cell.x + a.cell.y) * 16 + 16);
            a.sprite = i % 2 ? "player" : "warden";
            a.facing = i % 2 ? bw::Facing::East : bw::Facing::West;
            a.walkFrame = i % 3 == 0 ? 1 : -1;
            a.held = "knife";
            a.colour = 0xff3070c0u;
            a.ringColour = 0xff20c0f0u;
            a.showRing = i == 0;
            actors.push_back(a);
        }
        view.actors = actors;
        view.tint = 0xff9a7a64u;
        view.lampLevel = 200;
        view.edgeMargin = 3;
        view.player = centre;
    }
    ~SceneBench() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    void frame(float time, bool draw) {
        renderer->beginFrame(0xff101010u);
        if (draw) {
            view.effectTime = view.motionTime = time;
            bw::drawMapScene(*renderer, *db, map, camera, view);
        }
        renderer->present();
    }
};

void sceneFrames(benchmark::State& state, int canvasW, int canvasH, bool sprites, bool weather, bool draw = true) {
    SceneBench bench(canvasW, canvasH, sprites);
    if (!bench.sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    if (weather) {
        bench.map.fog = bw::FogDef{"land.sand", 50, {}};
        bench.view.weatherAmount = 0.8f;
        bench.view.weatherStreaks = true;
        bench.view.weatherColour = {200, 160, 96};
    }
    float time = 0;
    for (auto _ : state) {
        bench.frame(time, draw);
        time += 1.0f / 60;
    }
    state.counters["canvasScale"] = bench.renderer->canvasScale();
}

void BM_Scene1280x720Sprites(benchmark::State& s) { sceneFrames(s, 1280, 720, true, false); }
void BM_Scene640x360At2xSprites(benchmark::State& s) { sceneFrames(s, 640, 360, true, false); }
void BM_Scene1280x720Placeholders(benchmark::State& s) { sceneFrames(s, 1280, 720, false, false); }
void BM_Scene1280x720SpritesFogAndStorm(benchmark::State& s) { sceneFrames(s, 1280, 720, true, true); }
void BM_ClearAndPresentOnly1280x720(benchmark::State& s) { sceneFrames(s, 1280, 720, true, false, false); }

BENCHMARK(BM_Scene1280x720Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene640x360At2xSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene1280x720Placeholders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene1280x720SpritesFogAndStorm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAndPresentOnly1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
