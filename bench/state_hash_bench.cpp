// How long stateHash and stateToJsonText take over a state of 10,000 actors, beside the same two
// through a JSON value (built, then dumped: how they were written before), the parts of that, and
// the yardsticks: FNV-1a over the compact text alone for the hash, the JSON library's plain dump of
// the value for the text, the standard library's string hash.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/state/state_writer.hpp"

namespace {

// A busy map: every actor with a sheet, an inventory, a fighting state and a short walk ahead.
const bw::GameState& bigState() {
    static const bw::GameState state = [] {
        bw::GameState s;
        s.map = "harbour";
        s.rng.seed(2024, 54);
        for (std::uint32_t i = 1; i <= 10000; ++i) {
            bw::Entity e;
            e.id = i;
            e.template_ = i % 7 == 0 ? "guard" : "dockhand";
            e.instance = "npc_" + std::to_string(i);
            e.pos = {static_cast<std::int32_t>(i % 512), static_cast<std::int32_t>(i / 512)};
            e.path = {{e.pos.x + 1, e.pos.y}, {e.pos.x + 2, e.pos.y}};
            bw::CharacterSheet sheet;
            sheet.level = 1 + static_cast<std::int32_t>(i % 12);
            sheet.attributes = {{"grit", 5}, {"wits", 4}, {"nerve", 6}};
            sheet.skills = {{"guns", 20}, {"talk", 15}, {"sneak", 10}};
            sheet.perks = {{"quick", 1}};
            e.sheet = sheet;
            bw::Kit kit;
            kit.items = {{"knife", 1}, {"ration", 3}};
            kit.water = 2;
            kit.weapon = "knife";
            e.inventory = kit;
            bw::CombatState combat;
            combat.hp = 30;
            combat.hostile = i % 3 == 0;
            e.combat = combat;
            s.entities.push_back(std::move(e));
        }
        s.nextEntityId = 10001;
        return s;
    }();
    return state;
}

bw::ordered_json bigObject() {
    bw::ordered_json out = bw::ordered_json::object();
    bw::writeGameState(bigState(), out);
    return out;
}

// ---- The two calls as they are: the text written straight from the field lists -----------------

void BM_StateHash(benchmark::State& st) {
    const bw::GameState& state = bigState();
    for (auto _ : st) benchmark::DoNotOptimize(bw::stateHash(state));
    st.SetItemsProcessed(st.iterations());  // items = states
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMillisecond);

void BM_StateToJsonText(benchmark::State& st) {
    const bw::GameState& state = bigState();
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string text = bw::stateToJsonText(state);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes));
    st.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateToJsonText)->Unit(benchmark::kMillisecond);

// ---- The same two as they were: the JSON value built, then dumped --------------------------------

void BM_StateHashThroughValue(benchmark::State& st) {
    const bw::GameState& state = bigState();
    for (auto _ : st) {
        bw::ordered_json out = bw::ordered_json::object();
        bw::writeGameState(state, out);
        benchmark::DoNotOptimize(bw::fnv1a64(bw::dumpJsonCompact(out)));
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_StateHashThroughValue)->Unit(benchmark::kMillisecond);

void BM_StateToJsonTextThroughValue(benchmark::State& st) {
    const bw::GameState& state = bigState();
    for (auto _ : st) {
        bw::ordered_json out = bw::ordered_json::object();
        bw::writeGameState(state, out);
        const std::string text = bw::dumpJsonPretty(out);
        benchmark::DoNotOptimize(text.data());
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_StateToJsonTextThroughValue)->Unit(benchmark::kMillisecond);

// ---- The parts and the yardsticks -----------------------------------------------------------------

void BM_WriteGameState(benchmark::State& st) {
    const bw::GameState& state = bigState();
    for (auto _ : st) {
        bw::ordered_json out = bw::ordered_json::object();
        bw::writeGameState(state, out);
        benchmark::DoNotOptimize(out);
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_WriteGameState)->Unit(benchmark::kMillisecond);

void BM_DumpCompact(benchmark::State& st) {
    const bw::ordered_json object = bigObject();
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string text = bw::dumpJsonCompact(object);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes));
    st.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DumpCompact)->Unit(benchmark::kMillisecond);

// The yardstick for stateToJsonText: the library's plain dump of the value, the value given.
void BM_LibraryPlainDump(benchmark::State& st) {
    const bw::ordered_json object = bigObject();
    std::size_t bytes = 0;
    for (auto _ : st) {
        const std::string text = object.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * bytes));
}
BENCHMARK(BM_LibraryPlainDump)->Unit(benchmark::kMillisecond);

// The yardstick for stateHash: FNV-1a over the compact text, the text given.
void BM_Fnv1a(benchmark::State& st) {
    const std::string text = bw::dumpJsonCompact(bigObject());
    for (auto _ : st) benchmark::DoNotOptimize(bw::fnv1a64(text));
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_Fnv1a)->Unit(benchmark::kMillisecond);

void BM_StdStringHash(benchmark::State& st) {
    const std::string text = bw::dumpJsonCompact(bigObject());
    for (auto _ : st) benchmark::DoNotOptimize(std::hash<std::string_view>{}(text));
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_StdStringHash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
