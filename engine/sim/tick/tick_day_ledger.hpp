// The close of each day: the ledger (the daily lines, the town's salary, the day's net settled in
// water, a treasury or as debt, with one summary line for the log), the day's chance events, and
// the day's papers.
//
// In the world tick this runs every tick after the water upkeep and before the survey-map journey
// or the map's walkers; it does its work only when the day number has moved on.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Catches `ledgerDay` up with the day number one day at a time: each day gets its ledger and its
// events, and only the last its page of papers. A first run (or a clock that went back) only marks
// today. Everything acts for player 0's character (entity 0 when there is no slot 0). Does nothing
// when the game has no daily lines, no day events and no report sections.
void tickDayLedger(GameState& state, const ContentDB& db, EventList& events);

}  // namespace bw
