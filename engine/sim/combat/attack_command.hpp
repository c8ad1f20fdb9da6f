// The Attack command: the player's way into a fight. It finishes a downed target, lets armed
// members of the victim's faction take its side, starts a battle when none is on and carries out
// the attack, aimed at a body zone when the command names one.
#pragma once

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

// Outside a battle neither the turn nor the AP are tested: the attack starts the battle with the
// attacker first.
CommandVerdict validateAttack(const CommandContext& context, const Attack& command);
EventList applyAttack(const ApplyContext& context, const Attack& command);

}  // namespace bw
