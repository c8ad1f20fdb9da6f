// The container a character can take from or put into: an open one on the current map, within reach.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/object_placement.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The first placement of that id on the current map's live view (a copy, so it outlives the view),
// when its template has a container part, it is open, and it stands at most `interactRange` cells
// from the entity (the larger of the two axes). None otherwise, and off any known map; a later
// placement sharing the id is never tried.
std::optional<ObjectPlacement> findOpenContainerInReach(const GameState& state, const ContentDB& db,
                                                        const Entity& entity, std::string_view placement);

}  // namespace bw
