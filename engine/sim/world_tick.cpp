// The order of the tick's stages, and the three small ones that live here: the clock hold, healing
// out of a battle and an NPC's pending talk.
#include "engine/sim/world_tick.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/npc_spawning.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/battle_turns.hpp"
#include "engine/sim/map_triggers.hpp"
#include "engine/sim/tick_companions.hpp"
#include "engine/sim/tick_quests.hpp"
#include "engine/sim/tick_tending.hpp"
#include "engine/sim/tick_walkers.hpp"
#include "engine/sim/tick_world_rules.hpp"

namespace bw {
namespace {

void holdClock(GameState& state, const ContentDB& db) {
    const std::int64_t holdHour = db.config.court.clockHoldHour;
    const std::int64_t ticksPerDay = db.config.ticksPerDay;
    if (holdHour < 0 || ticksPerDay <= 0) return;
    const std::int64_t hours = ((holdHour - db.config.dayStartHour) % 24 + 24) % 24;
    const std::uint64_t product = static_cast<std::uint64_t>(ticksPerDay) * static_cast<std::uint64_t>(hours);
    // A day too short to reach an hour (or a hold at the very start of the day) never holds.
    if (product < 24) return;
    const std::uint64_t holdTick = product / 24;
    if (state.clockTick() % static_cast<std::uint64_t>(ticksPerDay) > holdTick) state.clockHeld += 1;
}

bool healsOutOfBattle(const GameState& state, const Entity& entity) {
    if (!entity.companion && state.playerOf(entity.id) == nullptr) return false;
    return entity.combat && entity.sheet && !entity.combat->dead && entity.sheet->parched == 0;
}

void healOutOfBattle(GameState& state, const ContentDB& db) {
    const std::int32_t every = db.config.combat.regenTicks;
    if (every <= 0 || state.battle || state.tick % static_cast<std::uint64_t>(every) != 0) return;
    for (Entity& entity : state.entities) {
        if (!healsOutOfBattle(state, entity)) continue;
        const std::int64_t regen = perkTotals(db, *entity.sheet, "").regen;
        const std::int64_t healed = std::int64_t{entity.combat->hp} + 1 + regen;
        entity.combat->hp = clampedInt32(std::min<std::int64_t>(healed, maxHp(db, *entity.sheet)));
    }
}

// Stages 4 to 6 keep the body's and the day's needs, on the survey map and on a map alike.
void runDayStages(GameState& state, const ContentDB& db, EventList& events) {
    // Chem doses and habits (every 30th tick), the day's water and the day's ledger, events and
    // papers run here, in that order, once their stages are in this tree.
    (void)state;
    (void)db;
    (void)events;
}

void runSurveyMapStages(GameState& state, const ContentDB& db, EventList& events) {
    // The journey (fuel, the step, charting, arrival, encounters) runs first here once its stage is
    // in this tree.
    advanceQuests(state, db, events);
    runWorldRules(state, db, events);
}

void runMapStages(GameState& state, const ContentDB& db, EventList& events) {
    spawnMapNpcs(state, db);
    // Held to the end of the tick: stages that enter another map must not pull it from under the
    // walker stage, and the walk cost of every step is asked of this one document.
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (map == nullptr) return;
    if (!state.battle) followLeaders(state, db, view);
    if (stepWalkers(state, db, *map, events)) return;  // a player character left the map
    // The co-op departure runs here once its stage is in this tree; taking the party through the
    // exit ends the tick.
    advanceQuests(state, db, events);
    runWorldRules(state, db, events);
    // An NPC's pending talk starts here once conversations are in this tree.
    battleTick(state, db, events);
    if (!state.battle) tendGround(state, db);
    runMapTriggers(state, db, events);
}

}  // namespace

EventList tick(GameState& state, const ContentDB& db) {
    EventList events;
    state.tick += 1;
    holdClock(state, db);
    healOutOfBattle(state, db);
    runDayStages(state, db, events);
    if (state.onWorldMap)
        runSurveyMapStages(state, db, events);
    else
        runMapStages(state, db, events);
    return events;
}

}  // namespace bw
