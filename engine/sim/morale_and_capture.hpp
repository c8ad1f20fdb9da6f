// How a fight ends for an NPC short of death: morale, downing and finishing the downed. Declared
// here for the attack rules; built with morale and capture.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// How a downed NPC lies: it yields, it is out cold, or it is hurt and bleeding.
inline constexpr std::int32_t kDownedYields = 1;
inline constexpr std::int32_t kDownedOut = 2;
inline constexpr std::int32_t kDownedHurt = 3;

// After a hit that left a standing NPC: it may yield, or break and run.
void checkMorale(GameState& state, const ContentDB& db, std::uint32_t entity, EventList& events);

// Downs a standing NPC or companion alive with the kind given.
void downEntity(GameState& state, const ContentDB& db, std::uint32_t entity, std::int32_t kind, EventList& events);

// The Attack command on a downed NPC: it is finished where it lies (killed by the killer, no critical).
void finishDowned(GameState& state, const ContentDB& db, std::uint32_t killer, std::uint32_t victim, EventList& events);

}  // namespace bw
