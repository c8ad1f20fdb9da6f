// What the game remembers of placed map objects: whether doors and containers are open or
// unlocked, and what containers hold, with each co-op player looting ordinary items from a copy of
// their own while a quest item exists once for everyone.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/map/object_placement.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The object's record, made and filed in order when missing: closed, or with a content database,
// open as its placement on the content map starts.
ObjectState& objectStateFor(GameState& state, const ContentDB* db, std::string_view mapId,
                            std::string_view instance);

// The record of (map, instance), or null.
const ObjectState* findObjectState(const GameState& state, std::string_view mapId, std::string_view instance);

// What the container holds for everyone: the stored contents once stored (an emptied container
// stays empty), else the placement's own, else the template's, else nothing.
std::vector<KitItem> baseContainerContents(const GameState& state, const ContentDB& db, std::string_view mapId,
                                           const ObjectPlacement& placement);

// What one player sees in it: in co-op, a player who has looted it sees their own copy plus the
// shared quest items; everyone else, and every one-player game, the common contents.
std::vector<KitItem> containerContents(const GameState& state, const ContentDB& db, std::string_view mapId,
                                       const ObjectPlacement& placement, std::optional<std::uint8_t> player);

}  // namespace bw
