// What an interact target id names on the current map: an object that can be used, an entity
// (standing or a corpse), or an item lying on the ground. Commands, the walkers' arrival and the
// lock rules all resolve a target the same way through `findInteractTarget`.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Exactly one of `placement` (with `object`), `entity` and `groundItem` is set. The pointers point
// into the map document and the content database the target was found in, so a target is used
// while the caller still holds that map view. The entity is kept by id and the ground item by
// value: both lists change as the target is used.
struct InteractTarget {
    const ObjectPlacement* placement = nullptr;
    const ObjectTemplate* object = nullptr;
    std::optional<std::uint32_t> entity;
    std::optional<GroundItem> groundItem;
    TilePos pos;
    bool dead = false;  // the entity is a corpse
};

// An object placement of that id is the answer, or nothing when its template is missing or has no
// use (doors, containers, signs, beds, seats, tasks): an NPC or item sharing its id is not tried.
// Then the first entity whose placement id it is, then the first ground item of the map with that
// id that `player` can see. An empty id names nothing: players and companions have no placement
// id, and must never be taken for a target.
std::optional<InteractTarget> findInteractTarget(const GameState& state, const ContentDB& db, const MapDoc& map,
                                                 std::string_view target, std::optional<std::uint8_t> player);

// Whether the template has any use an interaction can reach.
bool isUsableObject(const ObjectTemplate& object);

// At most `range` cells away (the larger of the two axes). Objects and living NPCs fill their cell,
// so one standing on that very cell must step off first; an item or a corpse on the ground is
// reached from its own cell.
bool withinInteractReach(TilePos actor, const InteractTarget& target, std::int32_t range);

}  // namespace bw
