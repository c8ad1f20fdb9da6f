// Talking in play: `ChooseReply` answers the open conversation's current node (a reply's check or
// dice roll decides where it leads), `TalkTo` opens the party dialogue of a companion close by.
// Each command's validator and applier side by side.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateChooseReply(const CommandContext& context, const ChooseReply& command);
EventList applyChooseReply(const ApplyContext& context, const ChooseReply& command);

CommandVerdict validateTalkTo(const CommandContext& context, const TalkTo& command);
EventList applyTalkTo(const ApplyContext& context, const TalkTo& command);

}  // namespace bw
