// Walking: `MoveTo` plans a route and hangs it on the player's character for the tick to walk (in a
// battle the whole route is paid in AP when it is given). Its validator and applier side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateMoveTo(const CommandContext& context, const MoveTo& command);
EventList applyMoveTo(const ApplyContext& context, const MoveTo& command);

}  // namespace bw
