// Enemy turns per second in a 20-combatant battle on an open 64x64 map: four players' characters
// and sixteen hostile NPCs scattered over it, nobody able to fall, each enemy turn played to its
// end action by action (a walk is stepped at once, as the tick would step it, and the players pass
// their turns). 1,000 turns are timed. Beside it, the baseline every walking action pays for: the
// walker's grid and the cheapest way to beside its target, built and searched once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/combat/enemy_turns.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace {

constexpr std::int32_t kSide = 64;
constexpr std::uint32_t kPlayers = 4;
constexpr std::uint32_t kCombatants = 20;

bw::ContentDB& content() {
    static const std::unique_ptr<bw::ContentDB> db = [] {
        auto loaded =
            std::make_unique<bw::ContentDB>(bw::FolderSource(std::string(BW_SOURCE_DIR) + "/tests/data/sample_game"));
        // Nobody falls, so the battle never ends however long it runs.
        loaded->config.combat.hpBase = 1000000000;
        loaded->config.combat.aiDelayTicks = 0;
        bw::MapDoc field("field", "Field", kSide, kSide, "land");
        field.tileKeys.push_back(bw::TileKey{"s", "sand"});
        field.layers.ground.assign(kSide, std::string(kSide, 's'));
        for (std::uint32_t id = kPlayers + 1; id <= kCombatants; ++id) {
            bw::NpcPlacement placement;
            placement.id = "raider_" + std::to_string(id);
            placement.template_ = "warden";
            field.npcs.push_back(placement);
        }
        loaded->maps["field"] = field;
        return loaded;
    }();
    return *db;
}

// Players in the middle, raiders spread around the edges: every raider has some way to walk.
bw::GameState battle() {
    const bw::ContentDB& db = content();
    bw::GameState state;
    state.map = "field";
    state.rng.seed(42, 1);
    for (std::uint32_t id = 1; id <= kCombatants; ++id) {
        bw::Entity entity;
        entity.id = id;
        const bool player = id <= kPlayers;
        entity.template_ = player ? "player" : "warden";
        entity.instance = player ? "" : "raider_" + std::to_string(id);
        entity.pos = player ? bw::TilePos{30 + static_cast<std::int32_t>(id), 32}
                            : bw::TilePos{static_cast<std::int32_t>(id * 7 % kSide), static_cast<std::int32_t>(id * 13 % kSide)};
        entity.sheet = bw::makeCharacterSheet(db.stats);
        entity.inventory.emplace();
        entity.combat = bw::makeCombatState(db, entity, !player);
        if (player) state.players.push_back({static_cast<std::uint8_t>(id - 1), id});
        state.entities.push_back(std::move(entity));
    }
    state.nextEntityId = kCombatants + 1;
    bw::EventList events;
    bw::startBattle(state, db, 0, events);
    return state;
}

std::uint32_t holder(const bw::GameState& state) {
    return state.battle->order[static_cast<std::size_t>(state.battle->turn)];
}

// One enemy turn from its first action to the turn passing; players' turns are passed on the way.
void playEnemyTurn(bw::GameState& state, const bw::ContentDB& db, bw::EventList& events) {
    if (!state.battle) state = battle();
    while (state.players.end() != std::find_if(state.players.begin(), state.players.end(), [&](const bw::PlayerSlot& slot) {
               return slot.entity == holder(state);
           }))
        bw::advanceTurn(state, db, events);
    const std::uint32_t actor = holder(state);
    while (state.battle && holder(state) == actor) {
        bw::Entity* entity = state.findEntity(actor);
        if (!entity->path.empty()) {
            entity->pos = entity->path.back();
            entity->path.clear();
        }
        bw::enemyTurn(state, db, actor, events);
    }
}

void BM_EnemyTurns(benchmark::State& st) {
    const bw::ContentDB& db = content();
    bw::GameState state = battle();
    bw::EventList events;
    std::int64_t turns = 0;
    for (auto _ : st) {
        events.clear();
        playEnemyTurn(state, db, events);
        ++turns;
    }
    st.SetItemsProcessed(turns);
    st.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    st.SetLabel(state.battle ? "battle still on" : "battle ended early");
}
BENCHMARK(BM_EnemyTurns)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The grid of one walker and its way to beside a player across the field.
void BM_WalkGridAndWayNear(benchmark::State& st) {
    const bw::ContentDB& db = content();
    const bw::GameState state = battle();
    const bw::Entity& walker = *state.findEntity(kCombatants);
    const bw::TilePos target = state.findEntity(1)->pos;
    for (auto _ : st) {
        const bw::MapView view = bw::currentMapDoc(state, db);
        benchmark::DoNotOptimize(bw::walkGridFor(state, db, *view.map(), walker.id, std::nullopt));
        benchmark::DoNotOptimize(bw::findPathNear(state, db, *view.map(), walker, target, 1));
    }
}
BENCHMARK(BM_WalkGridAndWayNear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
