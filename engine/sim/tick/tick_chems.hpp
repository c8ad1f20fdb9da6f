// Chems wearing off and habits going quiet: doses whose time is up are removed (a player hears the
// item wear off, and the shakes when that was the last dose feeding a habit), habits unfed for
// their clean days fade, and the sheet's chem bonuses are rebuilt.
//
// In the world tick this runs every tick after healing and before the water upkeep; it does its
// work only on ticks whose number is a multiple of 30.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Every entity with a sheet holding doses or habits, in list order, at the current clock tick.
// Only players' characters get log lines; companions' and NPCs' chems wear off in silence.
void tickChems(GameState& state, const ContentDB& db, EventList& events);

// Whether the habit has gone quiet at clock tick `now`: no working dose on the sheet feeds its
// addiction and its clean days (those of the hooking item's chem, else 5) have passed since its
// last dose. A player's character is told so in the log.
bool habitFades(const ContentDB& db, const CharacterSheet& sheet, std::uint64_t now, bool playerCharacter,
                EventList& events, const Habit& habit);

}  // namespace bw
