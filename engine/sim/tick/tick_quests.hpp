// Quests that move on by themselves: a stage's `advanceWhen` transitions, tested every tick for
// player 0's character.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs in the world tick on every tick, on a map after the walkers and the co-op departure, and on
// the survey map after the journey; just before `runWorldRules`.
//
// Each started quest whose current stage is known and not an outcome takes the first transition
// whose condition holds (`setQuestStage`, with its events and the new stage's effects): one stage
// per quest per tick, so a chain of stages that already hold unrolls over several ticks. Quests
// that those effects start or move wait for the next tick. Nothing moves without player 0's
// character.
void advanceQuests(GameState& state, const ContentDB& db, EventList& events);

}  // namespace bw
