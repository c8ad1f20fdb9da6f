// Like WorkAt, a won minigame is honoured one cell beyond reach: the character may have taken a step
// while the game played it. Whether the skill is good enough was the minigame's to decide; the
// validator only asks that the character has some skill near enough to have been offered it.
#include "engine/sim/interaction/pick_lock_command.hpp"

#include "engine/content/db/content_names.hpp"
#include "engine/rules/lock_info.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/interaction/interaction.hpp"

namespace bw {

CommandVerdict validatePickLock(const CommandContext& context, const PickLock& command) {
    const GameState& state = context.state;
    if (const auto refused = handsRefusal(state, context.player)) return CommandVerdict::refuse(*refused);
    const auto [character, map, view] = context.actorOnMap();
    if (!map) return CommandVerdict::refuse(refusal::kMapNotLoaded);
    const LockInfo info = lockInfo(state, context.db, *map, *character, command.target, context.player);
    if (!info.lock) return CommandVerdict::refuse("no lock there");
    if (state.isObjectUnlocked(map->id, command.target)) return CommandVerdict::refuse("it's open");
    if (info.skill.empty()) return CommandVerdict::refuse("beyond you");
    if (!withinReach(character->pos, info.target->pos, context.db.config.interactRange + 1))
        return CommandVerdict::refuse(refusal::kTooFar);
    return CommandVerdict::accept();
}

EventList applyPickLock(const ApplyContext& context, const PickLock& command) {
    GameState& state = context.state;
    const auto [character, map, view] = context.actorOnMap();
    if (!character || !map) return {};
    const std::uint32_t actor = character->id;
    const LockInfo info = lockInfo(state, context.db, *map, *character, command.target, context.player);
    if (!info.target) return {};
    state.unlockObject(map->id, command.target);
    EventList events{LogLine{"The lock gives (" + skillName(context.db, info.skill) + ")."},
                     Unlocked{actor, command.target, false}};
    interactOnArrival(state, context.db, *map, actor, *info.target, command.target, events);
    return events;
}

}  // namespace bw
