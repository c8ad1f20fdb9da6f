// World ticks per second on the largest map (512x512 of sand, with rows of rock across it): four
// players' characters walking long rounds, each followed by five or six companions (23 in all),
// and 23 NPCs walking long rounds of their own, so that 50 walkers and companions are on the move.
// A walker whose round is done starts it again the other way (on the timed clock: a game would give
// new orders too). Healing runs every 30 ticks. The target is at least 5,000 ticks a second.
// The same is timed on the open plain without the rows of rock, where every way is straight. Beside
// them, the baseline of copying the same state once, the least a tick could ever cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace {

constexpr std::int32_t kSide = 512;
constexpr std::uint8_t kPlayers = 4;
constexpr std::uint32_t kCompanions = 23;
constexpr std::uint32_t kNpcs = 23;

bw::ContentDB& content() {
    static const std::unique_ptr<bw::ContentDB> db = [] {
        auto loaded =
            std::make_unique<bw::ContentDB>(bw::FolderSource(std::string(BW_SOURCE_DIR) + "/tests/data/sample_game"));
        loaded->config.combat.regenTicks = 30;
        bw::MapDoc plain("plain", "Plain", kSide, kSide, "land");
        plain.tileKeys.push_back(bw::TileKey{"s", "sand"});
        plain.tileKeys.push_back(bw::TileKey{"r", "rock"});
        plain.layers.ground.assign(kSide, std::string(kSide, 's'));
        // Every 32nd row is rock with a gap every 64 cells: ways bend, and a search has work to do.
        plain.layers.walls.assign(kSide, std::string(kSide, '.'));
        for (std::int32_t y = 16; y < kSide; y += 32)
            for (std::int32_t x = 0; x < kSide; ++x)
                if (x % 64 > 3) plain.layers.walls[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'r';
        for (std::uint32_t n = 0; n < kNpcs; ++n) {
            bw::NpcPlacement placement;
            placement.id = "walker_" + std::to_string(n);
            placement.template_ = "warden";
            placement.pos = {static_cast<std::int32_t>(20 + n * 21), 40};
            plain.npcs.push_back(placement);
        }
        loaded->maps["plain"] = plain;
        plain.id = "open";
        plain.layers.walls.clear();
        loaded->maps["open"] = plain;
        return loaded;
    }();
    return *db;
}

bw::Entity character(const bw::ContentDB& db, std::uint32_t id, bw::TilePos pos) {
    bw::Entity entity;
    entity.id = id;
    entity.template_ = "player";
    entity.pos = pos;
    entity.sheet = bw::makeCharacterSheet(db.stats);
    entity.inventory.emplace();
    entity.combat = bw::makeCombatState(db, entity, false);
    return entity;
}

// A round: out to the far cell and back again, found on the map's own grid.
std::vector<bw::TilePos> round(const bw::WalkGrid& grid, bw::TilePos from, bw::TilePos to) {
    std::vector<bw::TilePos> way = bw::findPath(grid, from, to).value_or(std::vector<bw::TilePos>{});
    std::vector<bw::TilePos> back = bw::findPath(grid, to, from).value_or(std::vector<bw::TilePos>{});
    way.insert(way.end(), back.begin(), back.end());
    return way;
}

struct Plain {
    bw::GameState state;
    std::vector<std::pair<std::uint32_t, std::vector<bw::TilePos>>> rounds;  // walker, its round

    // Gives a walker that has finished its round the round again.
    void keepWalking() {
        for (const auto& [id, way] : rounds) {
            bw::Entity* walker = state.findEntity(id);
            if (walker != nullptr && walker->path.empty() && !way.empty()) {
                walker->path = way;
                walker->stepCooldown = 0;
            }
        }
    }
};

Plain plain(const std::string& map) {
    const bw::ContentDB& db = content();
    const bw::WalkGrid grid = bw::buildWalkGrid(db, db.maps.at(map));
    Plain made;
    bw::GameState& state = made.state;
    state.map = map;
    state.rng.seed(7, 1);
    std::uint32_t id = 1;
    for (std::uint8_t p = 0; p < kPlayers; ++p) {
        const bw::TilePos home{static_cast<std::int32_t>(60 + p * 120), 100};
        state.players.push_back({p, id});
        state.entities.push_back(character(db, id, home));
        made.rounds.push_back({id, round(grid, home, {home.x + 40, 470})});
        ++id;
    }
    for (std::uint32_t c = 0; c < kCompanions; ++c) {
        const auto leader = static_cast<std::uint8_t>(c % kPlayers);
        const bw::TilePos near = state.findEntity(leader + 1u)->pos;
        bw::Entity companion = character(db, id, {near.x + 2 + static_cast<std::int32_t>(c / kPlayers), near.y + 2});
        companion.template_ = "hound";
        companion.companion = true;
        state.entities.push_back(std::move(companion));
        state.party.push_back(bw::PartyMember{"hound", "", "", id, leader, 0, bw::PartyStatus::Active, false});
        ++id;
    }
    state.nextEntityId = id;
    // The NPCs come in with the first tick, from their placements.
    bw::tick(state, db);
    for (const bw::Entity& entity : state.entities)
        if (!entity.instance.empty())
            made.rounds.push_back({entity.id, round(grid, entity.pos, {entity.pos.x, 500})});
    made.keepWalking();
    return made;
}

// range(0): 1 on the plain with rows of rock, 0 on the same ground without them.
void BM_WorldTick(benchmark::State& st) {
    const bw::ContentDB& db = content();
    Plain world = plain(st.range(0) != 0 ? "plain" : "open");
    std::int64_t ticks = 0;
    std::size_t events = 0;
    for (auto _ : st) {
        events += bw::tick(world.state, db).size();
        world.keepWalking();
        ++ticks;
    }
    st.SetItemsProcessed(ticks);
    st.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    st.counters["events_per_tick"] = static_cast<double>(events) / static_cast<double>(std::max<std::int64_t>(ticks, 1));
    const auto walking = std::count_if(world.state.entities.begin(), world.state.entities.end(),
                                       [](const bw::Entity& e) { return !e.path.empty(); });
    st.SetLabel(std::to_string(world.state.entities.size()) + " entities, " + std::to_string(walking) +
                " walking at the end; target 5000 ticks/s");
}
BENCHMARK(BM_WorldTick)->Arg(1)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The baseline: one copy of the same state.
void BM_StateCopy(benchmark::State& st) {
    const Plain world = plain("plain");
    for (auto _ : st) {
        bw::GameState copy = world.state;
        benchmark::DoNotOptimize(copy);
    }
    st.counters["copies_per_second"] =
        benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StateCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
