// The current map's triggers (`MapTrigger`): effects that run when a player steps into a zone, or
// when the events of the same call show a talk, a kill, a collected item or a used object.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Looks at the events already in the list (not those its own firing appends), then fires the
// matching triggers in document order: `TriggerFired`, then the trigger's effects. A once-trigger
// fires once per game; an enter-zone trigger fires when a player steps in, not while one stays.
// An empty target never matches: players and companions have no instance to match it.
void runMapTriggers(GameState& state, const ContentDB& db, EventList& events);

// The state of a map's trigger, made (neither fired nor occupied) the first time it is asked for.
TriggerState& triggerState(GameState& state, std::string_view map, std::string_view trigger);

}  // namespace bw
