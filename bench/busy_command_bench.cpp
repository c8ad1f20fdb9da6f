// Commands that need a way, on the busiest map (bench/generated_game.hpp: 512x512 with rows of
// rock, four players with companions, 200 NPCs), each beside one findPath from the actor to the
// cell it ends up walking to, on the same grid, in the same run:
// - a MoveTo across the map and an Interact with an object across the map, through the whole
//   pipeline (validation, the applier, the steps after it);
// - a raider's turn walking at a player across the map in a battle;
// - a companion catching up with its leader from far behind (the companion stage of the tick).
// Target: each at most 1.5 times its findPath. The commands go round eight starts or eight targets,
// more than the ways kept between commands, so that no command finds its way kept from another.
// Last, random play: commands of every kind with random arguments from every player, a world tick
// between two commands; the mean command under 1 ms and none over 16 ms (a frame at 60 Hz).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/command_sweep.hpp"
#include "bench/figures_report.hpp"
#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/combat/enemy_turns.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/tick/follow_search_memory.hpp"
#include "engine/sim/tick/tick_companions.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace {

using bw::bench::BusyMap;

const bw::ContentDB& busyContent() {
    static const std::unique_ptr<bw::ContentDB> db = [] {
        auto loaded = std::make_unique<bw::ContentDB>(bw::bench::generateBusyGame());
        loaded->config.combat.hpBase = 1000000000;  // nobody falls
        loaded->config.combat.aiDelayTicks = 0;
        return loaded;
    }();
    return *db;
}

bw::Entity character(const bw::ContentDB& db, std::uint32_t id, bw::TilePos pos) {
    bw::Entity entity;
    entity.id = id;
    entity.template_ = "npc_0";
    entity.pos = pos;
    entity.sheet = bw::makeCharacterSheet(db.stats);
    entity.inventory.emplace();
    entity.inventory->items = {{"item_0", 2}, {"item_1", 1}, {"item_3", 1}};
    entity.inventory->water = 5;
    entity.combat = bw::makeCombatState(db, entity, false);
    return entity;
}

// The four players at their homes, a companion behind each of the first three, every NPC brought
// in by a first tick.
bw::GameState busyGame() {
    const bw::ContentDB& db = busyContent();
    bw::GameState state;
    state.map = "busy";
    state.rng.seed(7, 1);
    state.nextEntityId = 1;
    for (std::uint8_t p = 0; p < 4; ++p) {
        const std::uint32_t id = state.nextEntityId++;
        state.players.push_back({p, id});
        state.entities.push_back(character(db, id, BusyMap::playerHome(p)));
    }
    for (std::uint8_t c = 0; c < 3; ++c) {
        const std::uint32_t id = state.nextEntityId++;
        const bw::TilePos near = state.findEntity(c + 1u)->pos;
        bw::Entity companion = character(db, id, {near.x + 2, near.y - 2});
        companion.template_ = "npc_5";
        companion.companion = true;
        state.entities.push_back(std::move(companion));
        state.party.push_back(bw::PartyMember{"npc_5", "", "", id, c, 0, bw::PartyStatus::Active, false});
    }
    bw::tick(state, db);
    return state;
}

const bw::GameState& busyState() {
    static const bw::GameState state = busyGame();
    return state;
}

bw::Entity& playerOf(bw::GameState& state, std::uint8_t player) { return *state.playerCharacter(player); }

// ---- Far commands beside their searches -----------------------------------------------------

// Player 0 stands at the far end of its round, by the bottom of the map.
constexpr bw::TilePos kFarStart{100, 470};
constexpr std::size_t kRound = 8;
const bw::TilePos kMoveTargets[kRound] = {{20, 9}, {30, 9}, {40, 9}, {50, 9}, {60, 9}, {70, 9}, {80, 9}, {90, 9}};
const char* const kInteractTargets[kRound] = {"lamp_0", "lamp_1", "lamp_2", "lamp_3",
                                              "lamp_4", "lamp_5", "lamp_6", "lamp_7"};

bw::GameState farGame() {
    bw::GameState state = busyState();
    playerOf(state, 0).pos = kFarStart;
    return state;
}

void BM_FarMoveTo(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = farGame();
    std::size_t turn = 0;
    for (auto _ : st) {
        const bw::MoveTo command{kMoveTargets[turn++ % kRound]};
        benchmark::DoNotOptimize(bw::applyCommand(state, db, command, 0));
    }
    st.counters["path_cells"] = static_cast<double>(playerOf(state, 0).path.size());
}
BENCHMARK(BM_FarMoveTo)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_FarInteract(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = farGame();
    std::size_t turn = 0;
    for (auto _ : st) {
        const bw::Interact command{kInteractTargets[turn++ % kRound]};
        benchmark::DoNotOptimize(bw::applyCommand(state, db, command, 0));
    }
    st.counters["path_cells"] = static_cast<double>(playerOf(state, 0).path.size());
}
BENCHMARK(BM_FarInteract)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The findPath each command's way costs: on the walker's grid made beforehand, to the cell the
// command's way ends on.
struct Search {
    bw::WalkGrid grid;
    bw::TilePos start, goal;
};

void timeSearches(benchmark::State& st, const std::vector<Search>& searches) {
    std::size_t turn = 0;
    for (auto _ : st) {
        const Search& s = searches[turn++ % searches.size()];
        benchmark::DoNotOptimize(bw::findPath(s.grid, s.start, s.goal));
    }
}

void BM_FindPathForCommand(benchmark::State& st, bool interact) {
    const bw::ContentDB& db = busyContent();
    std::vector<Search> searches;
    for (std::size_t n = 0; n < kRound; ++n) {
        bw::GameState state = farGame();
        const bw::Command command =
            interact ? bw::Command{bw::Interact{kInteractTargets[n]}} : bw::Command{bw::MoveTo{kMoveTargets[n]}};
        bw::applyCommand(state, db, command, 0);
        const bw::Entity& walker = playerOf(state, 0);
        if (walker.path.empty()) st.SkipWithError("the command found no way");
        if (walker.path.empty()) return;
        const bw::TilePos goal = walker.path.back();
        const bw::MapView view = bw::currentMapDoc(state, db);
        searches.push_back({bw::walkGridFor(state, db, *view.map(), walker.id,
                                            interact ? std::nullopt : std::optional<bw::TilePos>(goal)),
                            kFarStart, goal});
    }
    timeSearches(st, searches);
}
BENCHMARK_CAPTURE(BM_FindPathForCommand, move_to, false)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPathForCommand, interact, true)->Repetitions(5)->Unit(benchmark::kMillisecond);

// A raider in the camp at the bottom right takes its turn against the players up by the top; it
// stands in turn on one of eight cells.
struct RaiderTurn {
    bw::GameState state;
    std::uint32_t raider = 0;
    bw::TilePos starts[kRound];
};

RaiderTurn raiderTurn() {
    const bw::ContentDB& db = busyContent();
    RaiderTurn made{busyState(), 0, {}};
    bw::GameState& state = made.state;
    bw::EventList events;
    bw::startBattle(state, db, 0, events);
    for (const bw::Entity& entity : state.entities)
        if (entity.instance == "raider_0") made.raider = entity.id;
    const bw::TilePos camp = state.findEntity(made.raider)->pos;
    for (std::size_t n = 0; n < kRound; ++n)
        made.starts[n] = {camp.x - 2 - static_cast<std::int32_t>(n), camp.y - 2};
    return made;
}

void BM_RaiderTurn(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    RaiderTurn turn = raiderTurn();
    bw::EventList events;
    std::size_t n = 0;
    for (auto _ : st) {
        bw::Entity& raider = *turn.state.findEntity(turn.raider);
        raider.pos = turn.starts[n++ % kRound];
        raider.path.clear();
        raider.combat->ap = 1000;
        events.clear();
        bw::enemyTurn(turn.state, db, turn.raider, events);
    }
    if (turn.state.findEntity(turn.raider)->path.empty()) st.SkipWithError("the raider did not walk");
}
BENCHMARK(BM_RaiderTurn)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_FindPathForRaider(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    std::vector<Search> searches;
    for (std::size_t n = 0; n < kRound; ++n) {
        RaiderTurn turn = raiderTurn();
        bw::Entity& raider = *turn.state.findEntity(turn.raider);
        raider.pos = turn.starts[n];
        raider.combat->ap = 1000000;  // walks the whole way
        bw::EventList events;
        bw::enemyTurn(turn.state, db, turn.raider, events);
        if (raider.path.empty()) st.SkipWithError("the raider did not walk");
        if (raider.path.empty()) return;
        const bw::MapView view = bw::currentMapDoc(turn.state, db);
        searches.push_back({bw::walkGridFor(turn.state, db, *view.map(), raider.id, std::nullopt), turn.starts[n],
                            raider.path.back()});
    }
    timeSearches(st, searches);
}
BENCHMARK(BM_FindPathForRaider)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Player 0's companion stands far behind it, in turn on one of eight cells, and catches up.
const bw::TilePos kBehind[kRound] = {{60, 300}, {61, 300}, {62, 300}, {63, 300},
                                     {58, 301}, {59, 301}, {60, 301}, {61, 301}};

void BM_CompanionCatchUp(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = busyState();
    const std::uint32_t companion = state.party.front().entity;
    std::size_t n = 0;
    for (auto _ : st) {
        bw::Entity& follower = *state.findEntity(companion);
        follower.pos = kBehind[n++ % kRound];
        follower.path.clear();
        const bw::MapView view = bw::currentMapDoc(state, db);
        bw::followLeaders(state, db, view);
    }
    if (state.findEntity(companion)->path.empty()) st.SkipWithError("the companion did not move");
}
BENCHMARK(BM_CompanionCatchUp)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_FindPathForCompanion(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    std::vector<Search> searches;
    for (std::size_t n = 0; n < kRound; ++n) {
        bw::GameState state = busyState();
        bw::Entity& follower = *state.findEntity(state.party.front().entity);
        follower.pos = kBehind[n];
        follower.path.clear();
        const bw::MapView view = bw::currentMapDoc(state, db);
        bw::followLeaders(state, db, view);
        if (follower.path.empty()) st.SkipWithError("the companion did not move");
        if (follower.path.empty()) return;
        searches.push_back({bw::companionGrid(state, db, view).grid, kBehind[n], follower.path.back()});
    }
    timeSearches(st, searches);
}
BENCHMARK(BM_FindPathForCompanion)->Repetitions(5)->Unit(benchmark::kMillisecond);

// ---- The sweep ----------------------------------------------------------------------------------

// Every target from every start: player 0 at each of the four players' homes and the far ends of
// their rounds, an Interact with every NPC and every object, player 1 sent from there to every
// object; a raider's turn from every raider's camp cell and from each start and each walker's home;
// each companion catching up from each start. Each case runs on a fresh copy of the state, timed
// from its first validateCommand through applyCommand, beside one findPath from the walker to the
// cell its way ends on, on the walker's grid made beforehand. The cases go round three times and
// each keeps its least timings; the ways kept on the thread are pushed out before each run.
constexpr int kSweepPasses = 3;

std::vector<bw::TilePos> sweepStarts() {
    std::vector<bw::TilePos> starts;
    for (std::size_t p = 0; p < 4; ++p) {
        starts.push_back(BusyMap::playerHome(p));
        starts.push_back(BusyMap::playerFar(p));
    }
    return starts;
}

std::string cellName(bw::TilePos at) { return "(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")"; }

// One run of a case: what it cost and the search its way stands for.
struct SweepRun {
    double commandMs = 0;
    double findPathMs = 0;
    std::string refusal;  // why the command was refused; empty when it passed
};

// The findPath from `start` to where the walker's way ends, on `grid`; 0 when it walks nowhere.
double findPathMs(const bw::WalkGrid& grid, bw::TilePos start, const bw::Path& path) {
    if (path.empty()) return 0;
    return bw::bench::millisecondsOf([&] { benchmark::DoNotOptimize(bw::findPath(grid, start, path.back())); });
}

// Four short ways asked on the thread's kept grid, which push out every way kept from the last run
// of a case: a copy of the state closes the same cells, so its grid has the same version.
void forgetKeptWays(const bw::GameState& state) {
    const bw::ContentDB& db = busyContent();
    const bw::MapView view = bw::currentMapDoc(state, db);
    const bw::Entity& walker = *state.playerCharacter(0);
    for (std::int32_t n = 1; n <= 4; ++n)
        bw::keptWayTo(state, db, *view.map(), walker, {walker.pos.x + n, walker.pos.y});
}

// A command from `player`, whose way `walker` walks, on a fresh copy of `base`.
SweepRun runCommand(const bw::GameState& base, const bw::Command& command, std::uint8_t player, std::uint8_t walker) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = base;
    const bw::Entity& actor = playerOf(state, walker);
    const bw::TilePos start = actor.pos;
    const bw::MapView view = bw::currentMapDoc(state, db);
    const bw::WalkGrid grid = bw::walkGridFor(state, db, *view.map(), actor.id, std::nullopt);
    SweepRun run;
    bw::CommandVerdict verdict;
    run.commandMs = bw::bench::millisecondsOf([&] {
        benchmark::DoNotOptimize(bw::validateCommand(state, db, command, player));
        benchmark::DoNotOptimize(bw::applyCommand(state, db, command, player, &verdict));
    });
    if (verdict.ok) run.findPathMs = findPathMs(grid, start, playerOf(state, walker).path);
    run.refusal = verdict.ok ? "" : verdict.reason;
    return run;
}

SweepRun runRaiderTurn(const bw::GameState& battle, std::uint32_t raider, bw::TilePos from) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = battle;
    bw::Entity& actor = *state.findEntity(raider);
    actor.pos = from;
    actor.path.clear();
    actor.combat->ap = 1000000;  // walks the whole way
    const bw::MapView view = bw::currentMapDoc(state, db);
    const bw::WalkGrid grid = bw::walkGridFor(state, db, *view.map(), raider, std::nullopt);
    bw::EventList events;
    SweepRun run;
    run.commandMs = bw::bench::millisecondsOf([&] { bw::enemyTurn(state, db, raider, events); });
    run.findPathMs = findPathMs(grid, from, state.findEntity(raider)->path);
    return run;
}

SweepRun runCatchUp(const bw::GameState& base, std::uint32_t companion, bw::TilePos from) {
    const bw::ContentDB& db = busyContent();
    bw::GameState state = base;
    bw::Entity& follower = *state.findEntity(companion);
    follower.pos = from;
    follower.path.clear();
    const bw::MapView view = bw::currentMapDoc(state, db);
    const bw::WalkGrid grid = bw::companionGrid(state, db, view).grid;
    SweepRun run;
    run.commandMs = bw::bench::millisecondsOf([&] { bw::followLeaders(state, db, view); });
    run.findPathMs = findPathMs(grid, from, state.findEntity(companion)->path);
    return run;
}

void BM_Sweep(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    const bw::GameState& busy = busyState();
    struct Case {
        std::string kind;
        std::size_t at = 0;
        std::function<SweepRun()> run;
    };
    std::vector<Case> cases;
    bw::bench::Sweep sweep;
    // BW_SWEEP_CASES=<text>: only the cases whose kind or name holds it, for a closer look at one.
    const char* only = std::getenv("BW_SWEEP_CASES");
    const auto add = [&](const std::string& kind, const std::string& name, std::function<SweepRun()> run) {
        if (only != nullptr && (kind + " " + name).find(only) == std::string::npos) return;
        cases.push_back({kind, sweep.add(kind, {name, 1e9, 0, ""}), std::move(run)});
    };

    std::vector<std::string> npcs, objects;
    for (const bw::Entity& entity : busy.entities)
        if (!entity.instance.empty()) npcs.push_back(entity.instance);
    for (const bw::ObjectPlacement& object : bw::currentMapDoc(busy, db).map()->objects) objects.push_back(object.id);

    for (const bw::TilePos start : sweepStarts()) {
        bw::GameState from = busy;
        playerOf(from, 0).pos = start;
        bw::GameState sending = busy;
        playerOf(sending, 1).pos = start;
        const auto shared = std::make_shared<const bw::GameState>(std::move(from));
        const auto sender = std::make_shared<const bw::GameState>(std::move(sending));
        for (const std::string& npc : npcs)
            add("Interact NPC", cellName(start) + " -> " + npc,
                [shared, npc] { return runCommand(*shared, bw::Interact{npc}, 0, 0); });
        for (const std::string& object : objects) {
            add("Interact object", cellName(start) + " -> " + object,
                [shared, object] { return runCommand(*shared, bw::Interact{object}, 0, 0); });
            add("SendToTask", "player 1 at " + cellName(start) + " -> " + object,
                [sender, object] { return runCommand(*sender, bw::SendToTask{object, 1}, 0, 1); });
        }
    }

    bw::GameState battleState = busy;
    bw::EventList events;
    bw::startBattle(battleState, db, 0, events);
    const auto battle = std::make_shared<const bw::GameState>(std::move(battleState));
    std::vector<bw::TilePos> raiderStarts = sweepStarts();
    for (std::size_t n = 0; n < BusyMap::kWalkers; ++n) raiderStarts.push_back(BusyMap::walkerHome(n));
    std::uint32_t firstRaider = 0;
    for (const bw::Entity& entity : battle->entities) {
        if (entity.instance.rfind("raider_", 0) != 0 || !entity.combat) continue;
        if (firstRaider == 0) firstRaider = entity.id;
        add("enemy turn", entity.instance + " at its camp",
            [battle, id = entity.id, pos = entity.pos] { return runRaiderTurn(*battle, id, pos); });
    }
    for (const bw::TilePos start : raiderStarts)
        add("enemy turn", "raider at " + cellName(start),
            [battle, firstRaider, start] { return runRaiderTurn(*battle, firstRaider, start); });

    const auto base = std::make_shared<const bw::GameState>(busy);
    for (const bw::PartyMember& member : busy.party)
        for (const bw::TilePos start : sweepStarts())
            add("companion", member.npc + " at " + cellName(start),
                [base, id = member.entity, start] { return runCatchUp(*base, id, start); });

    for (auto _ : st)
        for (int pass = 0; pass < kSweepPasses; ++pass)
            for (const Case& c : cases) {
                forgetKeptWays(busy);
                const SweepRun run = c.run();
                sweep.lower(c.kind, c.at, run.commandMs, run.findPathMs, run.refusal);
            }
    st.counters["cases_over_bound"] = static_cast<double>(sweep.print());
}
BENCHMARK(BM_Sweep)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Random play ------------------------------------------------------------------------------

constexpr std::size_t kRandomCommands = 1500;

// A command of the kind with arguments drawn from what the game holds: ids that exist and some
// that don't, cells anywhere on the map.
bw::Command randomCommand(std::mt19937& random, std::uint32_t kind, const bw::GameState& state) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto cell = [&] { return bw::TilePos{pick(BusyMap::kSide), pick(BusyMap::kSide)}; };
    const auto item = [&] { return "item_" + std::to_string(pick(12)); };
    const auto thing = [&]() -> std::string {
        switch (pick(4)) {
        case 0: return "lamp_" + std::to_string(pick(20));
        case 1: return "walker_" + std::to_string(pick(static_cast<int>(BusyMap::kWalkers)));
        case 2: return "bystander_" + std::to_string(pick(static_cast<int>(BusyMap::kBystanders)));
        default: return "raider_" + std::to_string(pick(static_cast<int>(BusyMap::kRaiders)));
        }
    };
    const auto entity = [&] { return state.entities[static_cast<std::size_t>(pick(static_cast<int>(state.entities.size())))].id; };
    switch (kind) {
    case 0: return bw::MoveTo{cell()};
    case 1: return bw::PickPerk{"perk_" + std::to_string(pick(8))};
    case 2: return bw::Interact{thing()};
    case 3: return bw::ChooseReply{pick(3), std::nullopt};
    case 4: return bw::DropItem{item(), 1};
    case 5: return bw::Equip{item()};
    case 6: return bw::Unequip{static_cast<std::uint8_t>(pick(4))};
    case 7: return bw::UseItem{item()};
    case 8: return bw::TakeFromContainer{"lamp_" + std::to_string(pick(20)), "", 0};
    case 9: return bw::PutInContainer{"lamp_" + std::to_string(pick(20)), item(), 1};
    case 10: return bw::Buy{item(), 1};
    case 11: return bw::Sell{item(), 1};
    case 12: return bw::EndTrade{};
    case 13: return bw::Attack{entity(), ""};
    case 14: return bw::EndTurn{};
    case 15: return bw::TalkTo{"npc_5"};
    case 16: return bw::TravelTo{"", bw::TilePos{pick(40), pick(24)}};
    case 17: return bw::CreateCharacter{"drifter", {}, {}, "Rook", {}, {}};
    case 18: return bw::RaiseSkill{"blades", 1};
    case 19: return bw::PlaceDecoration{item(), cell(), 0};
    case 20: return bw::TakeDecoration{static_cast<std::uint32_t>(pick(4))};
    case 21: return bw::GiveItem{pick(4), item(), 1};
    case 22: return bw::WorkAt{"lamp_" + std::to_string(pick(20))};
    case 23: return bw::SendToTask{"lamp_" + std::to_string(pick(20)), pick(4)};
    case 24: return bw::PickLock{"lamp_" + std::to_string(pick(20))};
    case 25: return bw::ShipOrder{static_cast<std::uint8_t>(pick(11)), 0};
    default: return bw::TableAction{static_cast<std::uint8_t>(pick(5)), 5, 0};
    }
}

void BM_RandomPlay(benchmark::State& st) {
    const bw::ContentDB& db = busyContent();
    double total = 0, longest = 0;
    std::uint32_t longestKind = 0;
    std::size_t commands = 0, accepted = 0;
    std::uint32_t seed = 1;
    for (auto _ : st) {
        st.PauseTiming();
        bw::GameState state = busyState();
        std::mt19937 random(seed++);
        st.ResumeTiming();
        for (std::size_t n = 0; n < kRandomCommands; ++n) {
            const auto kind = std::uniform_int_distribution<std::uint32_t>(0, bw::kCommandKinds - 1)(random);
            const auto player = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(random));
            const bw::Command command = randomCommand(random, kind, state);
            bw::CommandVerdict verdict;
            const double ms = bw::bench::millisecondsOf(
                [&] { benchmark::DoNotOptimize(bw::applyCommand(state, db, command, player, &verdict)); });
            total += ms;
            if (ms > longest) {
                longest = ms;
                longestKind = kind;
            }
            ++commands;
            accepted += verdict.ok ? 1 : 0;
            bw::tick(state, db);
        }
    }
    st.counters["mean_command_ms"] = total / static_cast<double>(std::max<std::size_t>(commands, 1));
    st.counters["longest_command_ms"] = longest;
    st.SetLabel("longest: command kind " + std::to_string(longestKind));
    st.counters["accepted_share"] = static_cast<double>(accepted) / static_cast<double>(std::max<std::size_t>(commands, 1));
}
BENCHMARK(BM_RandomPlay)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using bw::bench::Figure;
    return bw::bench::runWithFigures(
        argc, argv,
        {
            Figure{"far MoveTo: a command", "BM_FarMoveTo", "", "ms", 0, false, "MoveTo's findPath"},
            Figure{"MoveTo's findPath", "BM_FindPathForCommand/move_to", "", "ms", 0, false, ""},
            Figure{"far Interact: a command", "BM_FarInteract", "", "ms", 0, false, "Interact's findPath"},
            Figure{"Interact's findPath", "BM_FindPathForCommand/interact", "", "ms", 0, false, ""},
            Figure{"raider's turn: an action", "BM_RaiderTurn", "", "ms", 0, false, "raider's findPath"},
            Figure{"raider's findPath", "BM_FindPathForRaider", "", "ms", 0, false, ""},
            Figure{"companion catching up: the stage", "BM_CompanionCatchUp", "", "ms", 0, false,
                   "companion's findPath"},
            Figure{"companion's findPath", "BM_FindPathForCompanion", "", "ms", 0, false, ""},
            Figure{"random play: mean command", "BM_RandomPlay", "mean_command_ms", "ms", 1, false, ""},
            Figure{"random play: longest command", "BM_RandomPlay", "longest_command_ms", "ms", 16, false, ""},
        });
}
