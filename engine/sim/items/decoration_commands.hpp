// Setting a carried item down as a decoration (`PlaceDecoration`) and taking one back into the
// inventory (`TakeDecoration`); each command's validator and applier side by side.
#pragma once

#include <cstdint>

#include "engine/content/map/facing.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

// A facing code of a command: 0 north, 1 east, 2 south, 3 west; any other code is the south a
// decoration faces by default, so that no stored decoration faces a way the saved game can't name.
Facing decorationFacing(std::uint8_t code);

CommandVerdict validatePlaceDecoration(const CommandContext& context, const PlaceDecoration& command);
EventList applyPlaceDecoration(const ApplyContext& context, const PlaceDecoration& command);

CommandVerdict validateTakeDecoration(const CommandContext& context, const TakeDecoration& command);
EventList applyTakeDecoration(const ApplyContext& context, const TakeDecoration& command);

}  // namespace bw
