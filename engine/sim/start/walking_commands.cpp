// Routes are planned on the walker's own grid (NPCs, closed doors and exits other than the goal in
// the way), the same way in the validator and the applier, so an accepted command always finds
// the route it was accepted for; the applier takes the validator's, kept with the grid.
#include "engine/sim/start/walking_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/rules/map_view.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"

namespace bw {
namespace {

std::optional<Path> planRoute(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& walker,
                              TilePos target) {
    return keptWayTo(state, db, map, walker, target);
}

// In 64 bits: a route across a large map times a dear configured step would not fit in 32.
std::int64_t routeApCost(const ContentDB& db, const Path& route) {
    return static_cast<std::int64_t>(route.size()) * db.config.combat.moveApCost;
}

}  // namespace

CommandVerdict validateMoveTo(const CommandContext& context, const MoveTo& command) {
    const GameState& state = context.state;
    if (!context.slot()) return CommandVerdict::refuse(refusal::kUnknownPlayer);
    const auto [character, map, view] = context.actorOnMap();
    if (!character) return CommandVerdict::refuse(refusal::kNoCharacter);
    if (isDead(*character)) return CommandVerdict::refuse(refusal::kDead);
    if (inConversation(state, context.player)) return CommandVerdict::refuse(refusal::kInConversation);
    if (isTrading(state, context.player)) return CommandVerdict::refuse(refusal::kTrading);
    if (!map) return CommandVerdict::refuse(refusal::kMapNotLoaded);
    if (!map->inBounds(command.target)) return CommandVerdict::refuse("target is outside the map");
    if (state.walkCost(context.db, *map, command.target, character->id) == 0)
        return CommandVerdict::refuse("target tile is blocked");
    const std::optional<Path> route = planRoute(state, context.db, *map, *character, command.target);
    if (!route) return CommandVerdict::refuse("no path to target");
    if (!state.battle) return CommandVerdict::accept();
    if (!isTurnOf(state, character->id)) return CommandVerdict::refuse(refusal::kNotYourTurn);
    if (!character->path.empty()) return CommandVerdict::refuse(refusal::kStillMoving);
    const std::int32_t ap = character->combat ? character->combat->ap : 0;
    if (ap < routeApCost(context.db, *route)) return CommandVerdict::refuse(refusal::kNotEnoughAp);
    return CommandVerdict::accept();
}

EventList applyMoveTo(const ApplyContext& context, const MoveTo& command) {
    GameState& state = context.state;
    const auto [character, map, view] = context.actorOnMap();
    if (!character || !map) return {};
    EventList events;
    if (!character->seat.empty()) {
        events.push_back(SeatChanged{character->id, character->seat, false});
        character->seat.clear();
    }
    std::optional<Path> route = planRoute(state, context.db, *map, *character, command.target);
    if (!route) return events;
    character->interactTarget.clear();
    if (route->empty()) {
        character->path.clear();
        events.push_back(Arrived{character->id, character->pos});
        return events;
    }
    if (state.battle && character->combat) {
        using Limits = std::numeric_limits<std::int32_t>;
        const std::int64_t left = std::int64_t{character->combat->ap} - routeApCost(context.db, *route);
        character->combat->ap = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, Limits::min(), Limits::max()));
    }
    character->path = std::move(*route);
    character->stepCooldown = 0;
    events.push_back(MoveStarted{character->id, character->path});
    return events;
}

}  // namespace bw
