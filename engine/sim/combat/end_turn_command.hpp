// Giving up a turn: `EndTurn` passes the battle's turn on. Its validator and applier side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateEndTurn(const CommandContext& context, const EndTurn& command);
EventList applyEndTurn(const ApplyContext& context, const EndTurn& command);

}  // namespace bw
