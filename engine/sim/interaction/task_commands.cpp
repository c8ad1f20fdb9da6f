// WorkAt is accepted one cell beyond reach: the character may have drifted a step while the game
// ran the minigame, and the work is already done by then. The tool is checked again because it may
// have been dropped or given away meanwhile; it is not used up.
#include "engine/sim/interaction/task_commands.hpp"

#include <optional>

#include "engine/rules/interact_target.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/task_allowed.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"

namespace bw {
namespace {

// The object a target id names as the player sees the map, and its task: null for anything else.
struct TaskAt {
    std::optional<InteractTarget> target;
    const TaskDef* task = nullptr;
};

TaskAt findTask(const CommandContext& context, const MapDoc& map, std::string_view id) {
    TaskAt found{findInteractTarget(context.state, context.db, map, id, context.player)};
    if (found.target && found.target->placement && found.target->object && found.target->object->task)
        found.task = &*found.target->object->task;
    return found;
}

// Why the worker can't do the task there: no task, or it needs doing no more (for the worker).
std::optional<std::string_view> taskRefusal(const CommandContext& context, const TaskAt& found, const Entity& worker) {
    if (!found.task) return "nothing to do there";
    if (!taskAllowed(context.state, context.db, worker, *found.task)) return "that's done";
    return std::nullopt;
}

}  // namespace

CommandVerdict validateWorkAt(const CommandContext& context, const WorkAt& command) {
    const GameState& state = context.state;
    if (const auto refused = handsRefusal(state, context.player)) return CommandVerdict::refuse(*refused);
    const auto [character, map, view] = context.actorOnMap();
    if (!map) return CommandVerdict::refuse(refusal::kMapNotLoaded);
    const TaskAt found = findTask(context, *map, command.target);
    if (const auto refused = taskRefusal(context, found, *character)) return CommandVerdict::refuse(*refused);
    if (!withinReach(character->pos, found.target->pos, context.db.config.interactRange + 1))
        return CommandVerdict::refuse(refusal::kTooFar);
    const TaskDef* task = found.task;
    if (!task->tool.empty() && !(character->inventory && carries(*character->inventory, task->tool, 1)))
        return CommandVerdict::refuse("no tool for it");
    return CommandVerdict::accept();
}

EventList applyWorkAt(const ApplyContext& context, const WorkAt& command) {
    GameState& state = context.state;
    const auto [character, map, view] = context.actorOnMap();
    if (!character || !map) return {};
    const TaskAt found = findTask(context, *map, command.target);
    if (!found.task) return {};
    const std::uint32_t actor = character->id;
    EventList events{TaskDone{actor, command.target}};
    runEffects(state, context.db, found.task->effects, actor, events);
    return events;
}

CommandVerdict validateSendToTask(const CommandContext& context, const SendToTask& command) {
    const GameState& state = context.state;
    if (namesSelf(command.player, context.player)) return CommandVerdict::refuse(refusal::kThatsYou);
    const Entity* partner = otherPlayerCharacter(state, command.player);
    if (!partner) return CommandVerdict::refuse(refusal::kNobodyToGiveTo);
    if (isDead(*partner)) return CommandVerdict::refuse(refusal::kTheyreDown);
    if (state.battle) return CommandVerdict::refuse(refusal::kNotDuringFight);
    if (isBusy(state, static_cast<std::uint8_t>(command.player))) return CommandVerdict::refuse(refusal::kBusy);
    const MapView view = currentMapDoc(state, context.db);
    const MapDoc* map = view.map();
    if (!map) return CommandVerdict::refuse(refusal::kMapNotLoaded);
    const TaskAt found = findTask(context, *map, command.target);
    if (const auto refused = taskRefusal(context, found, *partner)) return CommandVerdict::refuse(*refused);
    const TilePos at = found.target->pos;
    const std::int32_t range = context.db.config.interactRange;
    if (withinReach(partner->pos, at, range)) return CommandVerdict::accept();
    if (!keptWayNear(state, context.db, *map, *partner, at, range))
        return CommandVerdict::refuse("they can't get there");
    return CommandVerdict::accept();
}

EventList applySendToTask(const ApplyContext& context, const SendToTask& command) {
    GameState& state = context.state;
    const MapView view = currentMapDoc(state, context.db);
    const MapDoc* map = view.map();
    Entity* partner = state.playerCharacter(static_cast<std::uint8_t>(command.player));
    if (!map || !partner) return {};
    const std::optional<InteractTarget> target =
        findInteractTarget(state, context.db, *map, command.target, context.player);
    if (!target) return {};
    const PlayerSlot* sender = context.slot();
    EventList events{SentToTask{sender ? sender->entity : 0, partner->id, command.target}};
    // Sent off, the partner simply gets up: the order speaks for itself, no seat event.
    partner->seat.clear();
    const std::int32_t range = context.db.config.interactRange;
    if (withinReach(partner->pos, target->pos, range)) {
        partner->path.clear();
        events.push_back(TaskPrompt{partner->id, command.target});
        return events;
    }
    std::optional<Path> path = keptWayNear(state, context.db, *map, *partner, target->pos, range);
    if (!path) return events;
    partner->path = std::move(*path);
    partner->interactTarget = command.target;
    partner->stepCooldown = 0;
    events.push_back(MoveStarted{partner->id, partner->path});
    return events;
}

}  // namespace bw
