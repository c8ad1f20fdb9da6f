// Using a thing on the current map once the actor is close enough: picking up an item, looting a
// corpse, putting a beaten NPC in irons, talking (or being barked at), and the uses of objects:
// tasks, seats, signs, beds, doors and containers.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/rules/interact_target.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Reach is the caller's business (the Interact command, the walkers' arrival, picking a lock).
// `map` is the current map's view, the document `target` was found in; `targetId` is the id the
// target was asked for by. Whatever cannot be used is reported as `Refused` and changes nothing.
void interactOnArrival(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t actor,
                       const InteractTarget& target, std::string_view targetId, EventList& events);

}  // namespace bw
