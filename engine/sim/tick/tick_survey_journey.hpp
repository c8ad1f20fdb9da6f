// The journey across the survey map, one stage of the world tick: it runs only while the party is
// on the survey map, after the day's ledger and before quests, world rules and timers, which are
// all that follows it in that tick. `TravelTo` names the destination; this stage walks the party
// there one cell per `ticksPerCell` ticks: fuel, the step, game time, charting, arrival, encounters.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/survey_location.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One tick of the journey under way; nothing without a destination or off the survey map. An
// unknown destination, or one that leads to no map, ends the journey without a word.
void runSurveyJourney(GameState& state, const ContentDB& db, EventList& events);

// The party has reached its destination: a bare cell (no location) only ends the journey; a
// location ends it and enters the location's map at its spawn, with its arrival effects run for
// player 0. A map that cannot be entered leaves the party on the survey map with nothing said.
void arriveAtSurveyTarget(GameState& state, const ContentDB& db, EventList& events, const SurveyLocation* target);

// The chance in percent of an encounter in a region of the given chance per cell: lowered, never
// raised, by the group's best survival above the configured pivot.
std::int32_t encounterChance(const GameState& state, const ContentDB& db, std::int32_t regionChance);

}  // namespace bw
