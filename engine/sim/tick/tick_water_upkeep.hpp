// Each day's water: every standing player's character drinks its litres from its own inventory
// (and, when the game says so, each companion from its leader's), more on a day that turns on the
// survey map; who can't drink goes parched a day more, and a parched one drinks as soon as there
// is water again.
//
// In the world tick this runs every tick after the chems and before the day's ledger; a day's
// water is taken when the day number moves on, a parched character's drink only on ticks whose
// number is a multiple of 30.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Catches `upkeepDay` up with the day number one day at a time, reporting `ParchedChanged` as
// drinkers go without or drink again and one `WaterPaid` per paying character and day. A first
// run (or a clock that went back) only marks today. Nothing at all while the daily litres are 0.
void tickWaterUpkeep(GameState& state, const ContentDB& db, EventList& events);

}  // namespace bw
