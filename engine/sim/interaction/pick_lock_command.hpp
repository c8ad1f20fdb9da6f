// PickLock: the game reports a lock's minigame won; the lock is opened and the object used at once.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validatePickLock(const CommandContext& context, const PickLock& command);
EventList applyPickLock(const ApplyContext& context, const PickLock& command);

}  // namespace bw
