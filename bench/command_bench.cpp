// Commands per second through the whole pipeline (gates, validator, applier, worn bonuses, the
// map's triggers) on a mid-sized game: four players and 300 NPCs on the sample map, each with a
// sheet, an inventory and a fighting state. A run applies 100,000 commands: equipping and taking
// off, handing items round and a share of refused commands. The baselines in the
// same run: validation alone, and the appliers alone without the steps after them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"

namespace {

constexpr std::size_t kCommands = 100000;

const bw::ContentDB& content() {
    static const bw::ContentDB db(bw::FolderSource(std::string(BW_SOURCE_DIR) + "/tests/data/sample_game"));
    return db;
}

bw::Entity actor(const bw::ContentDB& db, std::uint32_t id, std::string instance, bw::TilePos pos) {
    bw::Entity entity;
    entity.id = id;
    entity.template_ = instance.empty() ? "player" : "warden";
    entity.instance = std::move(instance);
    entity.pos = pos;
    entity.sheet = bw::makeCharacterSheet(db.stats);
    entity.inventory.emplace();
    entity.inventory->items = {{"knife", 1}, {"canteen", 5}};
    entity.inventory->water = 10;
    entity.inventory->weapon = "knife";
    entity.combat = bw::makeCombatState(db, entity, !entity.instance.empty() && id % 2 == 0);
    return entity;
}

const bw::GameState& midGame() {
    static const bw::GameState state = [] {
        const bw::ContentDB& db = content();
        bw::GameState s;
        s.map = "wells";
        s.rng.seed(42, 1);
        for (std::uint8_t p = 0; p < 4; ++p) {
            s.players.push_back({p, p + 1u});
            s.entities.push_back(actor(db, p + 1u, "", {p % 2, 1 + p / 2}));
        }
        for (std::uint32_t id = 5; id < 305; ++id)
            s.entities.push_back(actor(db, id, "npc_" + std::to_string(id), {static_cast<std::int32_t>(id % 6), 3}));
        s.nextEntityId = 305;
        return s;
    }();
    return state;
}

// A round that leaves every inventory as it found it, so the commands can go round and round:
// each player takes off the knife and puts it back and passes a canteen to the next player (and
// gets one from the one before), with refusals between.
struct Scripted {
    std::uint8_t player;
    bw::Command command;
};

std::vector<Scripted> commandRound() {
    std::vector<Scripted> round;
    for (std::uint8_t p = 0; p < 4; ++p) {
        const std::int32_t next = (p + 1) % 4;
        round.push_back({p, bw::Unequip{0}});
        round.push_back({p, bw::Equip{"knife"}});
        round.push_back({p, bw::GiveItem{next, "canteen", 1}});
        round.push_back({p, bw::Equip{"canteen"}});        // refused: no slot
        round.push_back({p, bw::DropItem{"canteen", 99}});  // refused: not carried
        round.push_back({p, bw::RaiseSkill{"blades", 1}});  // refused: no points
    }
    return round;
}

std::vector<Scripted> commands() {
    const std::vector<Scripted> round = commandRound();
    std::vector<Scripted> all;
    all.reserve(kCommands);
    while (all.size() < kCommands) all.push_back(round[all.size() % round.size()]);
    return all;
}

// Runs the whole script through `step` on a fresh copy of the mid-sized game each time (the copy
// is not timed); items = commands.
template <class Step>
void runScript(benchmark::State& st, Step step) {
    const bw::ContentDB& db = content();
    const std::vector<Scripted> script = commands();
    for (auto _ : st) {
        st.PauseTiming();
        bw::GameState state = midGame();
        st.ResumeTiming();
        for (const Scripted& scripted : script) step(state, db, scripted);
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * script.size()));
}

void BM_ApplyCommand(benchmark::State& st) {
    runScript(st, [](bw::GameState& state, const bw::ContentDB& db, const Scripted& step) {
        benchmark::DoNotOptimize(bw::applyCommand(state, db, step.command, step.player));
    });
}
BENCHMARK(BM_ApplyCommand)->Unit(benchmark::kMillisecond);

// Baseline: the same commands validated only; the state stays as it was.
void BM_ValidateCommand(benchmark::State& st) {
    runScript(st, [](bw::GameState& state, const bw::ContentDB& db, const Scripted& step) {
        benchmark::DoNotOptimize(bw::validateCommand(state, db, step.command, step.player));
    });
}
BENCHMARK(BM_ValidateCommand)->Unit(benchmark::kMillisecond);

// Baseline: validation and the appliers, without rebuilding worn bonuses or firing triggers.
void BM_ValidateAndApplyOnly(benchmark::State& st) {
    runScript(st, [](bw::GameState& state, const bw::ContentDB& db, const Scripted& step) {
        if (bw::validateCommand(state, db, step.command, step.player).ok)
            benchmark::DoNotOptimize(bw::applyCommandUnchecked(state, db, step.command, step.player));
    });
}
BENCHMARK(BM_ValidateAndApplyOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
