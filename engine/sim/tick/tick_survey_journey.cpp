// The journey's draws come from the state's generator in a fixed order (the encounter roll, then
// the pick), so a journey replays to the same state.
#include "engine/sim/tick/tick_survey_journey.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/group_best_skill.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/start/map_entry.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Encounters and running out of fuel land the party at the map's usual entry when they name no
// spawn; a location's empty spawn is taken as it stands.
constexpr std::string_view kDefaultSpawn = "player_start";

std::string spawnOrDefault(const std::string& spawn) { return spawn.empty() ? std::string(kDefaultSpawn) : spawn; }

// Effects that come with landing somewhere act for player 0's character, when there is a player 0.
void runForPlayerZero(GameState& state, const ContentDB& db, const Effects& effects, EventList& events) {
    if (const PlayerSlot* slot = state.findPlayer(0)) runEffects(state, db, effects, slot->entity, events);
}

// Pays one cell's fuel; false when the tank is too low, and then the journey is over.
bool payFuel(GameState& state, const ContentDB& db, EventList& events) {
    const SurveyFuel& fuel = db.surveyMap.fuel;
    if (fuel.var.empty() || fuel.perCell <= 0) return true;
    const std::int32_t before = getVar(&state, db, fuel.var);
    if (before < fuel.perCell) {
        state.travelTarget.clear();
        state.travelCell.reset();
        events.push_back(LogLine{fuel.outLine});
        events.push_back(OutOfFuel{});
        if (!fuel.outMap.empty()) {
            const std::string spawn = spawnOrDefault(fuel.outSpawn);
            if (!enterMap(state, db, fuel.outMap, spawn)) events.push_back(MapChanged{"", fuel.outMap, spawn});
        }
        return false;
    }
    // Both are non-negative here, so the difference cannot overflow. The event reports the value
    // worked out, even where the variable's type clamped what was stored.
    const std::int32_t after = before - fuel.perCell;
    if (setVar(state, db, fuel.var, after)) events.push_back(VarChanged{fuel.var, before, after});
    return true;
}

std::int32_t stepToward(std::int32_t from, std::int32_t to) { return from + (to > from) - (to < from); }

void takeStep(GameState& state, const ContentDB& db, TilePos target, EventList& events) {
    const SurveyMap& survey = db.surveyMap;
    state.worldPos = TilePos{stepToward(state.worldPos.x, target.x), stepToward(state.worldPos.y, target.y)};
    const std::uint64_t clockPerCell = survey.clockTicksPerCell > 0
                                           ? std::uint64_t(survey.clockTicksPerCell)
                                           : std::uint64_t(std::max(db.config.ticksPerDay, 0)) / 24;
    addClockTicks(state, clockPerCell);
    state.chartAround(survey, state.worldPos, survey.sightRadius);
    events.push_back(SurveyStep{state.worldPos});
}

// Walks the weights down from a draw below their total. The draw is copied into a signed 64-bit
// value: counted down in its unsigned 32-bit form it would wrap instead of going below zero, and no
// encounter would ever be chosen.
const SurveyEncounter* pickEncounter(GameState& state, const std::vector<const SurveyEncounter*>& eligible) {
    const auto weightOf = [](const SurveyEncounter& encounter) { return std::max(encounter.weight, 1); };
    std::int64_t total = 0;
    for (const SurveyEncounter* encounter : eligible) total += weightOf(*encounter);
    if (total <= 0) return nullptr;
    const auto bound = std::uint32_t(std::min<std::int64_t>(total, std::numeric_limits<std::uint32_t>::max()));
    std::int64_t r = state.rng.below(bound);
    for (const SurveyEncounter* encounter : eligible) {
        r -= weightOf(*encounter);
        if (r < 0) return encounter;
    }
    return nullptr;
}

void rollEncounter(GameState& state, const ContentDB& db, EventList& events) {
    const SurveyRegion* region = db.surveyMap.regionAt(state.worldPos);
    if (!region || region->chancePercent < 1) return;
    if (!state.rng.chance(encounterChance(state, db, region->chancePercent))) return;

    const ConditionContext context = conditionContext(state, db);
    std::vector<const SurveyEncounter*> eligible;
    for (const SurveyEncounter& encounter : region->encounters)
        if (!encounter.when || evaluateCondition(*encounter.when, context)) eligible.push_back(&encounter);
    const SurveyEncounter* encounter = pickEncounter(state, eligible);
    if (!encounter) return;

    if (!encounter->keep) state.forgetMap(encounter->map);
    const std::string spawn = spawnOrDefault(encounter->spawn);
    if (enterMap(state, db, encounter->map, spawn)) return;
    // The journey is over: back on the survey map, the party must not set off again on its own.
    state.travelTarget.clear();
    state.travelCell.reset();
    events.push_back(Encounter{encounter->id, encounter->text});
    events.push_back(MapChanged{"", encounter->map, spawn});
    runForPlayerZero(state, db, encounter->effects, events);
}

}  // namespace

void runSurveyJourney(GameState& state, const ContentDB& db, EventList& events) {
    if (!state.onWorldMap) return;
    const SurveyLocation* location = nullptr;
    TilePos target;
    if (!state.travelTarget.empty()) {
        location = db.surveyMap.findLocation(state.travelTarget);
        if (!location || location->map.empty()) {
            state.travelTarget.clear();
            return;
        }
        target = location->pos;
    } else if (state.travelCell) {
        target = *state.travelCell;
    } else {
        return;
    }

    if (state.travelCooldown >= 1) {
        --state.travelCooldown;
        return;
    }
    state.travelCooldown = std::max(db.surveyMap.ticksPerCell, 1) - 1;

    if (state.worldPos == target) {
        arriveAtSurveyTarget(state, db, events, location);
        return;
    }
    if (!payFuel(state, db, events)) return;
    takeStep(state, db, target, events);
    // A bare cell just reached is noticed at the next step time, as arrival above.
    if (state.worldPos == target && location) {
        arriveAtSurveyTarget(state, db, events, location);
        return;
    }
    rollEncounter(state, db, events);
}

void arriveAtSurveyTarget(GameState& state, const ContentDB& db, EventList& events, const SurveyLocation* target) {
    if (!target) {
        state.travelCell.reset();
        return;
    }
    state.travelTarget.clear();
    if (enterMap(state, db, target->map, target->spawn)) return;
    events.push_back(LocationReached{target->id});
    events.push_back(MapChanged{"", target->map, target->spawn});
    runForPlayerZero(state, db, target->arrive, events);
}

std::int32_t encounterChance(const GameState& state, const ContentDB& db, std::int32_t regionChance) {
    const SkillUseRules& rules = db.config.skillUses;
    if (rules.survival.empty()) return regionChance;
    // In 64 bits: a skill far past its usual range times the percent would not fit in 32.
    const std::int64_t d = (std::int64_t{groupBestSkill(state, db, rules.survival)} - rules.survivalPivot) *
                           std::int64_t{rules.survivalPercent};
    const std::int64_t factor = d < -99 ? 100 : 100 - std::min<std::int64_t>(rules.survivalMax, d / 100);
    return std::int32_t(std::int64_t{regionChance} * factor / 100);
}

}  // namespace bw
