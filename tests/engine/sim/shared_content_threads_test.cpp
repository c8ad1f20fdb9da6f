// One content database shared by four threads, each playing its own copy of the same busy game (the
// generated game of bench/generated_game.hpp): four players, three with a companion behind, walking
// across trigger zones among 180 townsfolk, world rules and every quest under way, and a fight
// picked with a townsman, all through the command pipeline and the world tick. Every thread lands
// on the hash of the same game played alone. ./tsan.sh runs it under ThreadSanitizer, which then
// reports any cache the threads share, or any write to the database, that the play reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <latch>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/start/new_game.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/state_writer.hpp"

namespace bw::test {
namespace {

constexpr int kTicks = 140;
constexpr int kRoundEvery = 80;   // ticks between the orders of a round
constexpr int kRoundLength = 30;  // cells south to its turning point
constexpr std::size_t kThreads = 4;

// What a play saw, to show that it reached the parts of the game it is meant to.
struct Played {
    std::uint64_t hash = 0;
    std::size_t moves = 0;
    std::size_t triggers = 0;
    std::size_t battles = 0;
    std::size_t attacks = 0;
    std::size_t turns = 0;
    std::size_t followed = 0;  // companions who left where they stood
};

void count(Played& played, const EventList& events) {
    for (const Event& event : events) {
        played.moves += std::holds_alternative<MoveStarted>(event);
        played.triggers += std::holds_alternative<TriggerFired>(event);
        played.battles += std::holds_alternative<BattleStarted>(event);
        played.attacks += std::holds_alternative<AttackResolved>(event);
        played.turns += std::holds_alternative<TurnStarted>(event);
    }
}

// The standing NPC nearest to `from` (the first in entity order of those as near), hostile or not
// as asked; nullptr when there is none.
const Entity* nearestNpc(const GameState& state, TilePos from, bool hostile) {
    const Entity* nearest = nullptr;
    for (const Entity& entity : state.entities) {
        if (entity.instance.empty() || !isStanding(entity) || entity.combat->hostile != hostile) continue;
        if (nearest == nullptr || chebyshevDistance(from, entity.pos) < chebyshevDistance(from, nearest->pos))
            nearest = &entity;
    }
    return nearest;
}

// Attacks `target`; when that is refused and `closeIn`, walks to the first free cell beside it.
void goFor(GameState& state, const ContentDB& db, std::uint8_t player, const Entity& target, bool closeIn,
           Played& played) {
    CommandVerdict verdict;
    count(played, applyCommand(state, db, Attack{target.id, ""}, player, &verdict));
    if (verdict.ok || !closeIn) return;
    const TilePos at = target.pos;
    for (const TilePos step : {TilePos{1, 0}, TilePos{0, 1}, TilePos{-1, 0}, TilePos{0, -1}}) {
        count(played, applyCommand(state, db, MoveTo{{at.x + step.x, at.y + step.y}}, player, &verdict));
        if (verdict.ok) return;
    }
}

// The players' orders before a tick. Out of battle, player 0 goes for the nearest townsman, and
// the others walk rounds from where they started, south across the zones and back. In a battle,
// the player whose turn it is strikes the nearest enemy it can, or ends the turn.
void order(GameState& state, const ContentDB& db, int tick, const std::vector<TilePos>& starts, Played& played) {
    if (state.battle) {
        const auto turn = static_cast<std::size_t>(state.battle->turn);
        const Entity* holder = turn < state.battle->order.size() ? state.findEntity(state.battle->order[turn]) : nullptr;
        const PlayerSlot* slot = nullptr;
        for (const PlayerSlot& s : state.players)
            if (holder != nullptr && s.entity == holder->id) slot = &s;
        if (slot == nullptr || !holder->path.empty()) return;
        if (const Entity* enemy = nearestNpc(state, holder->pos, true)) goFor(state, db, slot->id, *enemy, false, played);
        if (state.battle && isTurnOf(state, slot->entity) && state.findEntity(slot->entity)->path.empty())
            count(played, applyCommand(state, db, EndTurn{}, slot->id));
        return;
    }
    for (const PlayerSlot& slot : state.players) {
        const Entity* self = state.findEntity(slot.entity);
        if (self == nullptr || !isStanding(*self)) continue;
        if (slot.id == 0) {
            if (!self->path.empty()) continue;
            if (const Entity* townsman = nearestNpc(state, self->pos, false)) goFor(state, db, 0, *townsman, true, played);
        } else if (tick % kRoundEvery == 0) {
            const TilePos start = starts.at(slot.id);
            const TilePos to = (tick / kRoundEvery) % 2 == 0 ? TilePos{start.x, start.y + kRoundLength} : start;
            count(played, applyCommand(state, db, MoveTo{to}, slot.id));
        }
    }
}

// A companion behind each of players 1 to 3, following its leader on its rounds.
void addCompanions(GameState& state, const ContentDB& db) {
    for (std::uint8_t leader = 1; leader < 4; ++leader) {
        Entity companion;
        companion.id = state.nextEntityId++;
        companion.template_ = "npc_5";
        const TilePos near = state.findEntity(state.players.at(leader).entity)->pos;
        companion.pos = {near.x + 1, near.y - 2};
        companion.sheet = makeCharacterSheet(db.stats);
        companion.inventory.emplace();
        companion.combat = makeCombatState(db, companion, false);
        companion.companion = true;
        state.party.push_back(PartyMember{"npc_5", "", "", companion.id, leader, 0, PartyStatus::Active, false});
        state.entities.push_back(std::move(companion));
    }
}

// The game each thread makes for itself, so that every cache it fills is its own from the start:
// four players on the busy map, three companions, every quest under way.
GameState busyGame(const ContentDB& db) {
    NewGame game = newGame(db, "busy", 4, 20261218);
    EXPECT_EQ(game.error, "");
    if (!game.state) return {};
    addCompanions(*game.state, db);
    for (const auto& [quest, def] : db.quests) game.state->quests.push_back(QuestProgress{quest, "asked", {"asked"}});
    return *game.state;
}

Played play(const ContentDB& db) {
    const GameState start = busyGame(db);
    GameState state = start;
    Played played;
    std::vector<TilePos> starts;
    for (const PlayerSlot& slot : state.players) starts.push_back(state.findEntity(slot.entity)->pos);
    for (int tick = 0; tick < kTicks; ++tick) {
        order(state, db, tick, starts, played);
        count(played, bw::tick(state, db));
    }
    for (const PartyMember& member : state.party)
        played.followed += state.findEntity(member.entity)->pos != start.findEntity(member.entity)->pos;
    played.hash = stateHash(state);
    return played;
}

TEST(SharedContentThreads, FourThreadsPlayingCopiesOfABusyGameEachLandOnTheOneThreadHash) {
    ContentDB db(bench::generateBusyGame());
    ASSERT_EQ(db.diagnostics.errorCount(), 0u);
    // Three times the usual pace, and enemies acting without a pause: more happens in the ticks played.
    db.config.ticksPerStep = 2;
    db.config.combat.aiDelayTicks = 2;
    // Without the raiders' camp: their walks from the far corner to a fight take minutes under
    // ThreadSanitizer, and show it nothing that a townsman's fight doesn't.
    std::vector<NpcPlacement>& npcs = db.maps.at("busy").npcs;
    std::erase_if(npcs, [](const NpcPlacement& npc) { return npc.template_ == "camp_raider"; });

    // The four threads first, each with nothing cached yet: a cache they shared would be filled by
    // all four at once, where ThreadSanitizer sees it.
    std::array<std::optional<Played>, kThreads> shared;
    {
        std::latch ready(kThreads);  // all four play at once, not one after another
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                ready.arrive_and_wait();
                shared[t] = play(db);
            });
    }

    const Played alone = play(db);
    EXPECT_GT(alone.moves, 5u);
    EXPECT_GT(alone.triggers, 0u) << "the players' ways cross trigger zones";
    EXPECT_GT(alone.battles, 0u);
    EXPECT_GT(alone.attacks, 0u);
    EXPECT_GT(alone.turns, 4u);
    EXPECT_GT(alone.followed, 0u);
    for (std::size_t t = 0; t < kThreads; ++t) {
        ASSERT_TRUE(shared[t]) << "thread " << t;
        EXPECT_EQ(shared[t]->hash, alone.hash) << "thread " << t;
        EXPECT_EQ(shared[t]->attacks, alone.attacks) << "thread " << t;
    }
}

}  // namespace
}  // namespace bw::test
