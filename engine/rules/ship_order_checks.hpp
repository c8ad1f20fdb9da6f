// Whether the players' ship can carry out an order in the current fight, and if not, why: the
// validator of the `ShipOrder` command and the order menu both ask here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The orders of the players' ship, as the `ShipOrder` command numbers them.
enum class ShipOrderKind : std::uint8_t {
    Fire,
    Evade,
    CloseIn,
    OpenRange,
    Patch,
    Hail,
    Board,
    Run,
    GiveUp,
    LetGo,
    Leave,
};

// The first reason the player's order is refused, as the player reads it; empty when the order can
// be given. The ship's fight, the player's slot and an open conversation are checked before the
// order itself; only order 10 (leave) is open once the fight has ended, or while its ship is
// missing from the configuration. The part a shot aims at is not checked: any value is accepted.
std::string shipOrderRefusal(const GameState& state, const ContentDB& db, std::uint8_t order, std::uint8_t player);

}  // namespace bw
