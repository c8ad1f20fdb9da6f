// Cost of drawing the map scene on SDL2's software renderer, full screen at 1280x720: a 128x128
// map of sand with rock-walled rooms under roofs, 300 objects, 100 actors walking in view and 20
// lights, with sprites and a haze; the same at 2x from a 640x360 canvas; with fog and a storm on
// top; and with placeholder shapes only. Beside them, in the same run, a frame that only clears
// and presents the canvas: the floor no scene frame gets under. The scenes take turns, run after
// run, so a busy machine slows them alike; each prints the best and the median of its runs, in
// milliseconds per frame, beside its target. BW_SCENE_PICTURES=folder saves each scene's last
// frame there as a PNG, to look at.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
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

struct Scene {
    const char* name;
    int canvasW, canvasH;
    bool sprites, weather, draw;
    double target;  // ms per frame; 0: none
    const char* file;  // for BW_SCENE_PICTURES
};

constexpr Scene kScenes[] = {
    {"clear and present only (the floor)", 1280, 720, true, false, false, 0, nullptr},
    {"1x, sprites", 1280, 720, true, false, true, 8, "scene_1x.png"},
    {"2x (a 640x360 canvas), sprites", 640, 360, true, false, true, 16, "scene_2x.png"},
    {"1x, sprites, fog, haze and a storm", 1280, 720, true, true, true, 16, "scene_fog_storm_1x.png"},
    {"1x, placeholder shapes", 1280, 720, false, false, true, 0, "scene_placeholders_1x.png"},
};
constexpr int kRuns = 9;
constexpr int kFramesPerRun = 20;

struct Running {
    std::unique_ptr<SceneBench> bench;
    float time = 0;
    std::vector<double> runs, cpuRuns;  // ms per frame, of the clock and of this thread's processor time
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void start(Running& r, const Scene& s) {
    r.bench = std::make_unique<SceneBench>(s.canvasW, s.canvasH, s.sprites);
    if (s.weather) {
        r.bench->map.fog = bw::FogDef{"land.sand", 50, {}};
        r.bench->view.weatherAmount = 0.8f;
        r.bench->view.weatherStreaks = true;
        r.bench->view.weatherColour = {200, 160, 96};
    }
}

void oneRun(Running& r, const Scene& s) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadCpuMs();
    for (int i = 0; i < kFramesPerRun; ++i) {
        r.bench->frame(r.time, s.draw);
        r.time += 1.0f / 60;
    }
    r.cpuRuns.push_back((threadCpuMs() - cpuBegin) / kFramesPerRun);
    r.runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / kFramesPerRun);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string loadAverage() {
    std::string line;
    std::getline(std::ifstream("/proc/loadavg"), line);
    return line.empty() ? "unknown" : line.substr(0, line.find(' ', line.find(' ', line.find(' ') + 1) + 1));
}

}  // namespace

int main() {
    std::vector<Running> running(std::size(kScenes));
    for (std::size_t i = 0; i < running.size(); ++i) {
        start(running[i], kScenes[i]);
        if (!running[i].bench->sdl) {
            std::fprintf(stderr, "no software renderer\n");
            return 1;
        }
        oneRun(running[i], kScenes[i]);  // warm: textures, copies and caches made
        running[i].runs.clear();
        running[i].cpuRuns.clear();
    }
    for (int run = 0; run < kRuns; ++run)
        for (std::size_t i = 0; i < running.size(); ++i) oneRun(running[i], kScenes[i]);

    if (const char* folder = std::getenv("BW_SCENE_PICTURES")) {
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (!kScenes[i].file) continue;
            SceneBench& b = *running[i].bench;
            b.renderer->beginFrame(0xff101010u);
            b.view.effectTime = b.view.motionTime = running[i].time;
            bw::drawMapScene(*b.renderer, *b.db, b.map, b.camera, b.view);
            const std::string path = std::string(folder) + "/" + kScenes[i].file;
            if (!b.renderer->saveScreenshot(path)) std::fprintf(stderr, "can't write %s\n", path.c_str());
            b.renderer->present();
        }
    }

    const double floorMedian = median(running[0].runs);
    std::printf("map scene on SDL2's software renderer, 1280x720 window: ms per frame, best and median of %d runs of %d frames\n",
                kRuns, kFramesPerRun);
    std::printf("%-38s %8s %8s %8s %10s %12s\n", "", "best", "median", "target", "x floor", "cpu median");
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Scene& s = kScenes[i];
        const auto& runs = running[i].runs;
        const double best = *std::min_element(runs.begin(), runs.end()), mid = median(runs);
        char target[32] = "-";
        if (s.target > 0) std::snprintf(target, sizeof target, "<= %.0f", s.target);
        const bool met = s.target <= 0 || mid <= s.target;
        std::printf("%-38s %8.2f %8.2f %8s %9.1fx %12.2f%s\n", s.name, best, mid, target, mid / floorMedian,
                    median(running[i].cpuRuns), s.target > 0 ? (met ? "  met" : "  NOT MET") : "");
    }
    std::printf("targets are met by the median; cpu: this thread's processor time, which a busy machine inflates less\n");
    std::printf("load average while running: %s (%u processors)\n", loadAverage().c_str(), std::thread::hardware_concurrency());
    return 0;
}
