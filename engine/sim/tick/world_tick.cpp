// The order of the tick's stages, and the three small ones that live here: the clock hold, healing
// out of a battle and an NPC's pending talk.
#include "engine/sim/tick/world_tick.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/npc_spawning.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/content/find_by_id.hpp"
#include "engine/content/types/npc_instancing.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/interaction/conversation.hpp"
#include "engine/sim/effects/map_triggers.hpp"
#include "engine/sim/tick/tick_chems.hpp"
#include "engine/sim/tick/tick_companions.hpp"
#include "engine/sim/tick/tick_day_ledger.hpp"
#include "engine/sim/tick/tick_departure.hpp"
#include "engine/sim/tick/tick_quests.hpp"
#include "engine/sim/tick/tick_survey_journey.hpp"
#include "engine/sim/tick/tick_tending.hpp"
#include "engine/sim/tick/tick_walkers.hpp"
#include "engine/sim/tick/tick_water_upkeep.hpp"
#include "engine/sim/tick/tick_world_rules.hpp"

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
    tickChems(state, db, events);  // acts only on every 30th tick
    tickWaterUpkeep(state, db, events);
    tickDayLedger(state, db, events);
}

// An NPC that asked to talk waits, pendingTalk kept, until it stands on the current map.
void startPendingTalk(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events) {
    if (state.pendingTalk.empty() || state.conversation || state.trade || state.battle) return;
    if (state.findPlayer(0) == nullptr) return;
    const NpcPlacement* placement = findById(map.npcs, state.pendingTalk);
    if (placement == nullptr) return;
    Diagnostics scratch;
    const std::optional<NpcTemplate> npcTemplate = resolveNpcTemplate(db, *placement, scratch, "", "");
    if (!npcTemplate || npcTemplate->dialogue.empty()) return;
    const auto speaker = std::find_if(state.entities.begin(), state.entities.end(), [&](const Entity& entity) {
        return entity.instance == state.pendingTalk && !isDead(entity);
    });
    if (speaker == state.entities.end()) return;
    const std::uint32_t npc = speaker->id;
    state.pendingTalk.clear();
    startConversation(state, db, 0, npc, npcTemplate->dialogue, events);
}

void runSurveyMapStages(GameState& state, const ContentDB& db, EventList& events) {
    runSurveyJourney(state, db, events);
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
    if (runCoopDeparture(state, db, *map, events)) return;  // the party went through its exit
    advanceQuests(state, db, events);
    runWorldRules(state, db, events);
    startPendingTalk(state, db, *map, events);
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
