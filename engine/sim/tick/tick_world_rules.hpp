// The world rules of worldstate.json and the timers that effects start: rules fire on the rise of
// their condition (at once or some days later), timers fall due on their day.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs in the world tick on every tick, on a map and on the survey map alike, right after
// `advanceQuests`.
//
// Rules first, in content order, each tested for player 0's character (entity 0 when there is no
// player 0, so rules still run): a rule fires (`RuleFired`, then its effects) when its condition
// goes from false to true, or `delayDays` later if it still holds then; a rule without repeat fires
// once per game. The state's rule entries follow the content: when their number differs they are
// rebuilt in content order, keeping each surviving rule's entry; while it agrees they are matched
// by position. Then every timer whose due day has come reports `TimerDue` and is dropped.
void runWorldRules(GameState& state, const ContentDB& db, EventList& events);

}  // namespace bw
