// Opening a lock when a closed, locked object is used (`tryUnlock`): a key any player carries, the
// lock's minigame offered to a player, or a plain test of skill.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// True when the object is unlocked now (and stays so: its state records it). False when the lock
// holds: either the game is asked to run the skill's minigame (`LockMinigame`, won with PickLock)
// or the actor is told what it would take (`Refused`); neither changes the state.
bool tryUnlock(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t actor, const LockDef& lock,
               std::string_view objectId, EventList& events);

}  // namespace bw
