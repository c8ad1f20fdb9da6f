// Moving items out of the player's own inventory: laying them on the ground (`DropItem`) and
// handing them to another player's character (`GiveItem`); each command's validator and applier
// side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateDropItem(const CommandContext& context, const DropItem& command);
EventList applyDropItem(const ApplyContext& context, const DropItem& command);

CommandVerdict validateGiveItem(const CommandContext& context, const GiveItem& command);
EventList applyGiveItem(const ApplyContext& context, const GiveItem& command);

}  // namespace bw
