// Choosing where to go on the survey map (`TravelTo`): a known location or a bare cell. The command
// only sets the destination; the tick's journey walks the party there cell by cell. Validator and
// applier side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

// Whether a location is known is judged for player 0, whoever sends the command: the party shares
// one map and one chart.
CommandVerdict validateTravelTo(const CommandContext& context, const TravelTo& command);
// Replaces any journey under way; the first step is taken on the next tick. No events.
EventList applyTravelTo(const ApplyContext& context, const TravelTo& command);

}  // namespace bw
