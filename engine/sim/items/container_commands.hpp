// Taking from and putting into an open container within reach (`TakeFromContainer`,
// `PutInContainer`); taking stops at a full hold, and taking from a faction's container where one of
// them sees it is theft.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

namespace refusal {
inline constexpr std::string_view kNoOpenContainer = "no open container in reach";
inline constexpr std::string_view kItsEmpty = "it's empty";
inline constexpr std::string_view kNotInThere = "not in there";
}  // namespace refusal

CommandVerdict validateTakeFromContainer(const CommandContext& context, const TakeFromContainer& command);
EventList applyTakeFromContainer(const ApplyContext& context, const TakeFromContainer& command);

CommandVerdict validatePutInContainer(const CommandContext& context, const PutInContainer& command);
EventList applyPutInContainer(const ApplyContext& context, const PutInContainer& command);

}  // namespace bw
