// `Interact`: using a thing on the current map. Within reach it is used at once; farther off the
// character is sent walking and the tick uses it on arrival.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateInteract(const CommandContext& context, const Interact& command);
EventList applyInteract(const ApplyContext& context, const Interact& command);

}  // namespace bw
