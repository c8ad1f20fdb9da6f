// The world tick (`tick`): one step of game time for a whole game state, running every stage of the
// world in a fixed order (clock, healing, chems, water, the day's ledger, then either the survey-map
// journey or the current map's actors, quests, rules, talk, the battle, tended ground and triggers)
// and answering with everything that happened, in order.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Advances the game by one tick of `simHz`. Never refuses: a missing map, entity or record makes
// the stage that needs it do nothing. Leaving the map through an exit ends the tick at once, so no
// quest, rule, timer or trigger of the map left runs in that tick. A current map the content lacks
// gets only the clock, the body's and the day's stages and the bringing in line of its NPCs.
EventList tick(GameState& state, const ContentDB& db);

}  // namespace bw
