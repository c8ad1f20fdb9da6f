// A player's turn ends only on its own turn and once its paid route is walked out.
#include "engine/sim/combat/end_turn_command.hpp"

#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/command/command_checks.hpp"

namespace bw {

CommandVerdict validateEndTurn(const CommandContext& context, const EndTurn&) {
    const PlayerSlot* slot = context.slot();
    if (!slot || !isTurnOf(context.state, slot->entity)) return CommandVerdict::refuse(refusal::kNotYourTurn);
    // A route already paid for is walked out first, so that the next combatant never acts while
    // this one is still on the move.
    const Entity* character = context.character();
    if (character && !character->path.empty()) return CommandVerdict::refuse(refusal::kStillMoving);
    return CommandVerdict::accept();
}

EventList applyEndTurn(const ApplyContext& context, const EndTurn&) {
    EventList events;
    advanceTurn(context.state, context.db, events);
    return events;
}

}  // namespace bw
