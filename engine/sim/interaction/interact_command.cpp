// The target is resolved as the acting player sees the map (co-op items kept for another player
// are not there for this one), the same way in the validator and the applier.
#include "engine/sim/interaction/interact_command.hpp"

#include <optional>

#include "engine/rules/interact_target.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/interaction/interaction.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"

namespace bw {

CommandVerdict validateInteract(const CommandContext& context, const Interact& command) {
    const GameState& state = context.state;
    const auto [character, map, view] = context.actorOnMap();
    if (!character) return CommandVerdict::refuse(refusal::kNoCharacter);
    if (isDead(*character)) return CommandVerdict::refuse(refusal::kDead);
    if (inConversation(state, context.player)) return CommandVerdict::refuse(refusal::kInConversation);
    if (isTrading(state, context.player)) return CommandVerdict::refuse(refusal::kTrading);
    if (state.battle) return CommandVerdict::refuse(refusal::kNotDuringFight);
    if (!map) return CommandVerdict::refuse(refusal::kMapNotLoaded);
    const std::optional<InteractTarget> target =
        findInteractTarget(state, context.db, *map, command.target, context.player);
    if (!target) return CommandVerdict::refuse("nothing to use there");
    const std::int32_t range = context.db.config.interactRange;
    if (withinInteractReach(character->pos, *target, range)) return CommandVerdict::accept();
    if (keptWayNear(state, context.db, *map, *character, target->pos, range)) return CommandVerdict::accept();
    return CommandVerdict::refuse("can't get close enough");
}

EventList applyInteract(const ApplyContext& context, const Interact& command) {
    GameState& state = context.state;
    const auto [character, map, view] = context.actorOnMap();  // view held while the target points into it
    if (!character) return {};
    EventList events;
    // Sitting on the very seat being used is left to the seat, which stands the sitter up.
    if (!character->seat.empty() && character->seat != command.target) {
        events.push_back(SeatChanged{character->id, character->seat, false});
        character->seat.clear();
    }
    if (!map) return events;
    const std::optional<InteractTarget> target =
        findInteractTarget(state, context.db, *map, command.target, context.player);
    if (!target) return events;
    const std::int32_t range = context.db.config.interactRange;
    if (!withinInteractReach(character->pos, *target, range)) {
        std::optional<Path> path = keptWayNear(state, context.db, *map, *character, target->pos, range);
        if (!path) return events;
        character->path = std::move(*path);
        character->interactTarget = command.target;
        character->stepCooldown = 0;
        events.push_back(MoveStarted{character->id, character->path});
        return events;
    }
    character->path.clear();
    character->interactTarget.clear();
    interactOnArrival(state, context.db, *map, character->id, *target, command.target, events);
    return events;
}

}  // namespace bw
