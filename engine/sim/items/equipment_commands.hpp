// Filling and emptying the four equipment slots (`Equip`, `Unequip`): each command's validator and
// applier side by side. Clothes worn only on one map remember what they replaced in `changedOutOf`
// and put it back on when they come off.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateEquip(const CommandContext& context, const Equip& command);
EventList applyEquip(const ApplyContext& context, const Equip& command);

CommandVerdict validateUnequip(const CommandContext& context, const Unequip& command);
EventList applyUnequip(const ApplyContext& context, const Unequip& command);

}  // namespace bw
