// World ticks per second on the largest maps (512x512), each beside the floor of copying the same
// state once, the least a tick could ever cost:
// - rock rows: sand with rows of rock across it (a gap every 64 cells); four players' characters
//   walking long rounds, each followed by five or six companions (23 in all), and 23 NPCs walking
//   long rounds of their own, so that 50 walkers and companions are on the move. Target: at least
//   10,000 ticks a second. The same on the open sand without the rows, where every way is straight.
// - the busiest map the content formats allow (bench/generated_game.hpp): four players walking
//   rounds across 50 trigger zones with three companions behind them, 200 NPCs (120 walking rounds,
//   60 standing, 20 raiders camped in a corner) checked for aggro every tick, 100 world rules and 50
//   quests under way; walking, and walking while the players fight the raiders in their camp (the
//   players pass their turns, nobody falls). Target: at least 2,400 ticks a second (ten times the
//   highest simHz) for each.
// - a companion walled off from its walking leader: the tick beside the same tick without the
//   companion. Target: at most 0.05 ms a tick.
// A walker whose round is done starts it again the other way (on the timed clock: a game would give
// new orders too). Healing runs every 30 ticks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bench/figures_report.hpp"
#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace {

constexpr std::int32_t kSide = 512;
constexpr std::uint8_t kPlayers = 4;
constexpr std::uint32_t kCompanions = 23;
constexpr std::uint32_t kNpcs = 23;

using bw::bench::BusyMap;

bw::MapDoc sandMap(std::string id) {
    bw::MapDoc map(std::move(id), "Plain", kSide, kSide, "land");
    map.tileKeys.push_back(bw::TileKey{"s", "sand"});
    map.tileKeys.push_back(bw::TileKey{"r", "rock"});
    map.layers.ground.assign(kSide, std::string(kSide, 's'));
    map.layers.walls.assign(kSide, std::string(kSide, '.'));
    return map;
}

bw::ContentDB& content() {
    static const std::unique_ptr<bw::ContentDB> db = [] {
        auto loaded =
            std::make_unique<bw::ContentDB>(bw::FolderSource(std::string(BW_SOURCE_DIR) + "/tests/data/sample_game"));
        loaded->config.combat.regenTicks = 30;
        bw::MapDoc plain = sandMap("plain");
        // Every 32nd row is rock with a gap every 64 cells: ways bend, and a search has work to do.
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
        // Cut in two across the middle: the north half is shut off from the south.
        bw::MapDoc halves = sandMap("halves");
        halves.layers.walls[kSide / 2] = std::string(kSide, 'r');
        loaded->maps["halves"] = halves;
        return loaded;
    }();
    return *db;
}

bw::ContentDB& busyContent() {
    static const std::unique_ptr<bw::ContentDB> db = [] {
        auto loaded = std::make_unique<bw::ContentDB>(bw::bench::generateBusyGame());
        loaded->config.combat.regenTicks = 30;
        loaded->config.combat.hpBase = 1000000000;  // nobody falls, so a fight goes on as long as it is timed
        return loaded;
    }();
    return *db;
}

bw::Entity character(const bw::ContentDB& db, std::uint32_t id, bw::TilePos pos, std::string templateId) {
    bw::Entity entity;
    entity.id = id;
    entity.template_ = std::move(templateId);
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

struct World {
    const bw::ContentDB* db = nullptr;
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

    void addPlayer(std::uint8_t slot, bw::TilePos home, const std::string& templateId) {
        const std::uint32_t id = state.nextEntityId++;
        state.players.push_back({slot, id});
        state.entities.push_back(character(*db, id, home, templateId));
    }

    void addCompanion(std::uint8_t leader, bw::TilePos at, const std::string& templateId) {
        const std::uint32_t id = state.nextEntityId++;
        bw::Entity companion = character(*db, id, at, templateId);
        companion.companion = true;
        state.entities.push_back(std::move(companion));
        state.party.push_back(bw::PartyMember{templateId, "", "", id, leader, 0, bw::PartyStatus::Active, false});
    }
};

World plain(const std::string& map) {
    World made;
    made.db = &content();
    const bw::ContentDB& db = *made.db;
    const bw::WalkGrid grid = bw::buildWalkGrid(db, db.maps.at(map));
    bw::GameState& state = made.state;
    state.map = map;
    state.rng.seed(7, 1);
    state.nextEntityId = 1;
    for (std::uint8_t p = 0; p < kPlayers; ++p) {
        const bw::TilePos home{static_cast<std::int32_t>(60 + p * 120), 100};
        made.addPlayer(p, home, "player");
        made.rounds.push_back({state.nextEntityId - 1, round(grid, home, {home.x + 40, 470})});
    }
    for (std::uint32_t c = 0; c < kCompanions; ++c) {
        const auto leader = static_cast<std::uint8_t>(c % kPlayers);
        const bw::TilePos near = state.findEntity(leader + 1u)->pos;
        made.addCompanion(leader, {near.x + 2 + static_cast<std::int32_t>(c / kPlayers), near.y + 2}, "hound");
    }
    // The NPCs come in with the first tick, from their placements.
    bw::tick(state, db);
    for (const bw::Entity& entity : state.entities)
        if (!entity.instance.empty())
            made.rounds.push_back({entity.id, round(grid, entity.pos, {entity.pos.x, 500})});
    made.keepWalking();
    return made;
}

// The busy map: players walking their rounds with three companions behind, the townsfolk walking
// theirs, every quest under way. `fighting`: the players stand in the raiders' camp instead, and
// the fight starts with the first tick while the townsfolk walk on.
World busy(bool fighting) {
    World made;
    made.db = &busyContent();
    const bw::ContentDB& db = *made.db;
    const bw::WalkGrid grid = bw::buildWalkGrid(db, db.maps.at("busy"));
    bw::GameState& state = made.state;
    state.map = "busy";
    state.rng.seed(7, 1);
    state.nextEntityId = 1;
    for (std::uint8_t p = 0; p < kPlayers; ++p) {
        const bw::TilePos home = fighting ? bw::TilePos{474 + 8 * p, 509} : BusyMap::playerHome(p);
        made.addPlayer(p, home, "npc_0");
        if (!fighting) made.rounds.push_back({state.nextEntityId - 1, round(grid, home, BusyMap::playerFar(p))});
    }
    for (std::uint8_t c = 0; c < 3; ++c) {
        const bw::TilePos near = state.findEntity(c + 1u)->pos;
        made.addCompanion(c, {near.x + 2, near.y - 2}, "npc_5");
    }
    for (const auto& [quest, def] : db.quests) state.quests.push_back(bw::QuestProgress{quest, "asked", {"asked"}});
    bw::tick(state, db);  // the NPCs come in; in the raiders' camp, the fight starts
    for (const bw::Entity& entity : state.entities)
        if (entity.instance.rfind("walker_", 0) == 0)
            made.rounds.push_back({entity.id, round(grid, entity.pos, {entity.pos.x + 10, entity.pos.y + 70})});
    made.keepWalking();
    return made;
}

// A player's character holding the turn passes it, as its player would with nothing to do.
void passPlayersTurn(bw::GameState& state, const bw::ContentDB& db, bw::EventList& events) {
    if (!state.battle || state.battle->order.empty()) return;
    const auto turn = static_cast<std::size_t>(state.battle->turn);
    const bw::Entity* holder = turn < state.battle->order.size() ? state.findEntity(state.battle->order[turn]) : nullptr;
    if (holder != nullptr && bw::isPlayerEntity(*holder) && holder->path.empty()) bw::advanceTurn(state, db, events);
}

struct Counts {
    std::int64_t ticks = 0;
    std::size_t events = 0;
    std::size_t attacks = 0;
};

void timeTicks(benchmark::State& st, World& world, Counts& counts) {
    bw::EventList passed;
    for (auto _ : st) {
        const bw::EventList events = bw::tick(world.state, *world.db);
        counts.events += events.size();
        counts.attacks += static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const bw::Event& e) {
            return std::holds_alternative<bw::AttackResolved>(e);
        }));
        world.keepWalking();
        passPlayersTurn(world.state, *world.db, passed);
        ++counts.ticks;
    }
}

void report(benchmark::State& st, const World& world, const Counts& counts) {
    const auto ticks = static_cast<double>(std::max<std::int64_t>(counts.ticks, 1));
    st.SetItemsProcessed(counts.ticks);
    st.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(counts.ticks), benchmark::Counter::kIsRate);
    st.counters["events_per_tick"] = static_cast<double>(counts.events) / ticks;
    if (world.state.battle) st.counters["attacks_per_tick"] = static_cast<double>(counts.attacks) / ticks;
    const auto walking = std::count_if(world.state.entities.begin(), world.state.entities.end(),
                                       [](const bw::Entity& e) { return !e.path.empty(); });
    st.SetLabel(std::to_string(world.state.entities.size()) + " entities, " + std::to_string(walking) +
                " walking at the end" + (world.state.battle ? ", fighting" : ""));
}

void BM_WorldTick(benchmark::State& st, const char* map) {
    World world = plain(map);
    Counts counts;
    timeTicks(st, world, counts);
    report(st, world, counts);
}
BENCHMARK_CAPTURE(BM_WorldTick, rock_rows, "plain")->Iterations(20000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldTick, open_sand, "open")->Iterations(20000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_BusyTick(benchmark::State& st, bool fighting) {
    World world = busy(fighting);
    Counts counts;
    timeTicks(st, world, counts);
    report(st, world, counts);
    if (fighting && !world.state.battle) st.SkipWithError("the fight ended");
}
BENCHMARK_CAPTURE(BM_BusyTick, walking, false)->Iterations(10000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyTick, fighting, true)->Iterations(10000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The leader walks rounds on the south half of a map cut in two; the companion stands shut off in
// the north. Without it, the same leader walks alone.
void BM_WalledOffCompanion(benchmark::State& st, bool withCompanion) {
    World world;
    world.db = &content();
    const bw::ContentDB& db = *world.db;
    bw::GameState& state = world.state;
    state.map = "halves";
    state.nextEntityId = 1;
    world.addPlayer(0, {100, 400}, "player");
    if (withCompanion) world.addCompanion(0, {100, 100}, "hound");
    world.rounds.push_back({1, round(bw::buildWalkGrid(db, db.maps.at("halves")), {100, 400}, {400, 300})});
    world.keepWalking();
    bw::tick(state, db);
    Counts counts;
    timeTicks(st, world, counts);
    report(st, world, counts);
    const bw::Entity* companion = state.findEntity(2);
    if (withCompanion && (companion == nullptr || !companion->path.empty())) st.SkipWithError("the companion moved");
}
BENCHMARK_CAPTURE(BM_WalledOffCompanion, with_companion, true)
    ->Iterations(20000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WalledOffCompanion, leader_alone, false)
    ->Iterations(20000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// The floor: one copy of the same state.
void BM_StateCopy(benchmark::State& st, const char* which) {
    const World world = std::string(which) == "busy" ? busy(false) : plain("plain");
    for (auto _ : st) {
        bw::GameState copy = world.state;
        benchmark::DoNotOptimize(copy);
    }
    st.counters["copies_per_second"] =
        benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_StateCopy, rock_rows, "plain")->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateCopy, busy, "busy")->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    using bw::bench::Figure;
    const char* const rate = "ticks_per_second";
    return bw::bench::runWithFigures(
        argc, argv,
        {
            Figure{"rock rows: ticks a second", "BM_WorldTick/rock_rows", rate, "ticks/s", 10000, true,
                   "rock rows: state copies a second"},
            Figure{"open sand: ticks a second", "BM_WorldTick/open_sand", rate, "ticks/s", 0, true,
                   "rock rows: state copies a second"},
            Figure{"busy map, walking: ticks a second", "BM_BusyTick/walking", rate, "ticks/s", 2400, true,
                   "busy map: state copies a second"},
            Figure{"busy map, walking and fighting: ticks a second", "BM_BusyTick/fighting", rate, "ticks/s", 2400,
                   true, "busy map: state copies a second"},
            Figure{"walled-off companion, leader walking: a tick", "BM_WalledOffCompanion/with_companion", "", "ms",
                   0.05, false, "the leader walking alone: a tick"},
            Figure{"the leader walking alone: a tick", "BM_WalledOffCompanion/leader_alone", "", "ms", 0, false, ""},
            Figure{"rock rows: state copies a second", "BM_StateCopy/rock_rows", "copies_per_second", "copies/s", 0,
                   true, ""},
            Figure{"busy map: state copies a second", "BM_StateCopy/busy", "copies_per_second", "copies/s", 0, true,
                   ""},
        });
}
