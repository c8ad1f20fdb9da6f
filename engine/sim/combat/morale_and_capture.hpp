// How a fight ends for an NPC short of death: its nerve breaks and it runs, it yields, it is
// knocked out or left bleeding alive (downed), and a downed NPC is put in irons as the party's
// prisoner. Capturable templates mirror each outcome in their capture variable.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effect_entries.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// How a downed NPC lies: it yields, it is out cold, or it is hurt and bleeding.
inline constexpr std::int32_t kDownedYields = 1;
inline constexpr std::int32_t kDownedOut = 2;
inline constexpr std::int32_t kDownedHurt = 3;

// After a hit that left a standing NPC (not broken, not downed, with a sheet and a template): below
// its capture's yield percent of its HP it yields; else below its break percent it breaks and runs.
void checkMorale(GameState& state, const ContentDB& db, std::uint32_t entity, EventList& events);

// Downs a standing NPC or companion (never a player's character) alive with the kind given: it
// stops fighting, keeps at least 1 HP, leaves the battle order, says so, records its capture state
// and the battle may end.
void downEntity(GameState& state, const ContentDB& db, std::uint32_t entity, std::int32_t kind, EventList& events);

// The player puts irons on a standing NPC, using up one restraint item: it becomes the party's
// prisoner (its old party entry reused). True when the irons went on; without a restraint carried
// the player is told what is missing, and with no restraint configured nothing happens at all.
bool putInIrons(GameState& state, const ContentDB& db, std::uint8_t player, std::uint32_t target, EventList& events);

// The Attack command on a downed NPC: "You finish ..." and it is killed where it lies by the killer,
// without a critical. Nothing for a victim that is not standing.
void finishDowned(GameState& state, const ContentDB& db, std::uint32_t killer, std::uint32_t victim, EventList& events);

// The effects key `capture`: the open conversation's speaker surrenders and is put in irons by the
// conversation's player, then a prisoner of the named template is handed over.
void runCaptureAction(GameState& state, const ContentDB& db, const CaptureAction& action, EventList& events);

}  // namespace bw
