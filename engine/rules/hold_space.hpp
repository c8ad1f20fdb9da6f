// The ship's hold: items of the configured cargo tag count against a hold whose size a world
// variable keeps. Taking from containers and buying both stop at a full hold.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The space left when the hold has no limit: far beyond any cargo, and still safe to add to.
inline constexpr std::int32_t kUnlimitedHold = 1073741823;

// Whether stacks of the item are cargo: the cargo tag is set and the item, defined, carries it.
bool isCargo(const ContentDB& db, std::string_view item);

// The cargo units the players' characters carry, over the players in slot order, clamped to the
// int32 range; companions and other NPCs carry nothing into the hold. For the game's hold gauge.
std::int32_t cargoCarried(const GameState& state, const ContentDB& db);

// The hold's size (the cargo-space variable) less the cargo carried, never below 0; without a cargo
// tag or a cargo-space variable, `kUnlimitedHold`.
std::int32_t holdSpaceLeft(const GameState& state, const ContentDB& db);

}  // namespace bw
