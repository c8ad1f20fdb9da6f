// What the live map view of a 512 x 512 map with 200 conditional placements, overlays, exits,
// lights and tints costs: built cold (every call a new combination of outcomes, so the per-thread
// cache never hits), served from the cache, and beside them a plain copy of the map document, the
// least a build must do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/db/folder_source.hpp"
#include "engine/rules/map_view.hpp"

namespace {

// Times bw::currentMapDoc on a generated map whose conditions all read one variable, step, so
// setting that variable picks the combination. world() builds the content database and game state
// on first use and hands the same pair to the three benchmarks. The two live-view ones set step
// before they call, so neither depends on what the other left behind.
constexpr std::int32_t kSide = 512;
constexpr std::int32_t kCombinations = 7;  // one more than the cache holds

// "step" at least n, or exactly n.
bw::Condition step(std::int32_t n, bool exactly) {
    // Just one of eq and gte is set: the conditional picks the member itself and n is assigned to
    // it. step(3, true) holds at 3 alone, step(3, false) from 3 up.
    bw::Condition condition;
    condition.var = "step";
    (exactly ? condition.eq : condition.gte) = n;
    return condition;
}

// An object or NPC placement: the two share these members.
template <class Placement>
Placement placed(const std::string& id, const char* fromTemplate, bw::TilePos pos, const bw::Condition& when) {
    Placement made;
    made.id = id;
    made.template_ = fromTemplate;
    made.pos = pos;
    made.visibleWhen = when;
    return made;
}

// Both factors are odd, so for i in 0..511 no two cells share a column or a row. The overlays'
// cells, from cell(500) = {68, 444} on, thus miss those of placements 0 to 199.
bw::TilePos cell(std::int32_t i) { return {(i * 37) % kSide, (i * 91) % kSide}; }

bw::MapDoc bigMap() {
    bw::MapDoc map("big", "Big", kSide, kSide, "land");
    map.tileKeys = {{"s", "sand"}, {"r", "rock"}};
    const std::string sand(kSide, 's');
    std::string walls(kSide, '.');
    for (std::size_t x = 0; x < walls.size(); x += 7) walls[x] = 'r';
    map.layers.ground.assign(kSide, sand);
    map.layers.walls.assign(kSide, walls);
    for (std::int32_t i = 0; i < 200; ++i) {
        const std::string id = "p" + std::to_string(i);
        // Of the 200 placements 28 or 29 pass at a time: 29 for steps 0 to 3, 28 for 4 to 6.
        const bw::Condition when = step(i % kCombinations, true);
        switch (i % 3) {
            case 0: map.objects.push_back(placed<bw::ObjectPlacement>(id, "lamp", cell(i), when)); break;
            case 1: map.npcs.push_back(placed<bw::NpcPlacement>(id, "warden", cell(i), when)); break;
            default: map.items.push_back(bw::ItemPlacement{id, cell(i), "canteen", 1, when});
        }
    }
    for (std::int32_t k = 0; k < 8; ++k) {
        bw::MapOverlay overlay;
        overlay.id = "o" + std::to_string(k);
        overlay.when = step(k, false);
        overlay.layers.ground.assign(kSide / 4, std::string(kSide, k % 2 ? 'r' : '-'));
        // The switch above makes objects of the multiples of three, so p0, p3 and on to p21 name
        // objects, not NPCs or items.
        overlay.removeObjects = {"p" + std::to_string(3 * k)};
        bw::ObjectPlacement added;
        added.id = "added" + std::to_string(k);
        added.template_ = "pump";
        added.pos = cell(k + 500);
        overlay.objects = {added};
        map.overlays.push_back(overlay);
    }
    for (std::int32_t k = 0; k < 16; ++k) {
        bw::MapExit exit;
        exit.id = "e" + std::to_string(k);
        exit.pos = {0, k};
        exit.when = step(k % 4, false);
        map.exits.push_back(exit);
        map.lights.push_back(bw::MapLight{{k, k}, bw::LightDef{}, step(k % kCombinations, true)});
    }
    for (std::int32_t k = 0; k < kCombinations; ++k)
        map.ambientWhen.push_back(bw::TintWhen{step(k, true), "land.rock"});
    return map;
}

struct World {
    std::unique_ptr<bw::ContentDB> db;
    bw::GameState state;
};

World& world() {
    static World w = [] {
        World made;
        made.db = std::make_unique<bw::ContentDB>(bw::FolderSource(BW_SOURCE_DIR "/tests/data/sample_game"));
        bw::WorldVariable variable;
        variable.id = "step";
        made.db->worldState.variables.push_back(variable);
        made.db->maps["big"] = bigMap();
        made.state.map = "big";
        return made;
    }();
    return w;
}

void BM_LiveViewCold(benchmark::State& st) {
    World& w = world();
    std::int32_t next = 0;
    for (auto _ : st) {
        // Steps run 0 to 6 and round again, so within a run a value comes back only after the six
        // others.
        w.state.vars = {{"step", next}};
        next = (next + 1) % kCombinations;
        benchmark::DoNotOptimize(bw::currentMapDoc(w.state, *w.db));
    }
}
BENCHMARK(BM_LiveViewCold)->Unit(benchmark::kMicrosecond);

void BM_LiveViewCached(benchmark::State& st) {
    World& w = world();
    w.state.vars = {{"step", 3}};
    // This untimed call builds the view for step 3, so the build stays out of the measured loop.
    benchmark::DoNotOptimize(bw::currentMapDoc(w.state, *w.db));
    for (auto _ : st) benchmark::DoNotOptimize(bw::currentMapDoc(w.state, *w.db));
}
BENCHMARK(BM_LiveViewCached)->Unit(benchmark::kMicrosecond);

void BM_PlainMapCopy(benchmark::State& st) {
    const bw::MapDoc& map = *world().db->findMap("big");
    for (auto _ : st) {
        // The copy lives for one pass, so the time covers freeing it as well as making it.
        bw::MapDoc copy = map;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PlainMapCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
