// Whether a loose item on the ground shows: items kept for one co-op player, and items whose
// placement on the map shows only while a condition holds.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// An item kept for one player shows only to that player; then `isPlacedItemVisible` decides.
bool isGroundItemVisible(const GameState& state, const ContentDB& db, const GroundItem& item,
                         std::optional<std::uint8_t> player);

// The `visibleWhen` of the item placement of its id on its map (as read), for player 0; true for
// dropped items, ids no placement has and maps the content lacks.
bool isPlacedItemVisible(const GameState& state, const ContentDB& db, const GroundItem& item);

}  // namespace bw
