// The `ShipOrder` command: one order of the players' ship in the current fight, narrated into the
// fight's log and, for most orders, answered by the other ship's turn; and, once the fight is over,
// leaving it for where the outcome leads.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The order checks of ship_order_checks.hpp as a verdict.
CommandVerdict shipOrderValidate(const GameState& state, const ContentDB& db, const ShipOrder& order,
                                 std::uint8_t player);

// Carries the order out for the player (the actor of every effect run and the owner of spent spare
// parts is that player's character, else player 0's, else entity 0). Fire, evade, moving, patching,
// a failed run and an unknown order are followed by the other ship's turn; hailing, boarding, a
// successful run, giving up and letting them go are not. Leaving takes a boarding party onto the
// deck of the ship boarded, else follows the outcome effects' `travel`, else their `castOff`.
EventList shipOrderApply(GameState& state, const ContentDB& db, const ShipOrder& order, std::uint8_t player);

CommandVerdict validateShipOrder(const CommandContext& context, const ShipOrder& command);
EventList applyShipOrder(const ApplyContext& context, const ShipOrder& command);

}  // namespace bw
