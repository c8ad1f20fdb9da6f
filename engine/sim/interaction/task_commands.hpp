// Tasks at map objects: `WorkAt` reports a task's minigame or hold done and runs its effects;
// `SendToTask` sends a co-op partner's character to a task, to be prompted there. Each command's
// validator and applier side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateWorkAt(const CommandContext& context, const WorkAt& command);
EventList applyWorkAt(const ApplyContext& context, const WorkAt& command);

CommandVerdict validateSendToTask(const CommandContext& context, const SendToTask& command);
EventList applySendToTask(const ApplyContext& context, const SendToTask& command);

}  // namespace bw
