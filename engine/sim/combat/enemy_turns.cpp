// One action of a combatant the engine plays: run, walk or attack.
#include "engine/sim/combat/enemy_turns.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/attack_values.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/combat/attack_resolution.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/effects/capture_state.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"
#include "engine/state/path_search.hpp"
#include "engine/state/walk_grid.hpp"

namespace bw {
namespace {

// Plays one action for the combatant holding the turn. It gathers the standing foes, picks the
// nearest as target, lets a broken actor try to run first, and otherwise walks toward the target
// or attacks it. A walk spends the actor's AP and sets the battle's aiDelay, while an actor with
// nothing to do or no AP for it passes the turn through advanceTurn. Running can remove the actor
// from the state altogether, so nothing may touch it once that has happened.
constexpr TilePos kFleeNeighbours[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// The standing combatants of the other side, in battle order: the players and companions for an
// NPC, the NPCs for a companion.
std::vector<const Entity*> foesOf(const GameState& state, const Entity& actor) {
    std::vector<const Entity*> foes;
    const bool actorIsNpc = !actor.instance.empty();
    for (const std::uint32_t id : state.battle->order) {
        const Entity* other = state.findEntity(id);
        if (other == nullptr || !isStanding(*other)) continue;
        // A non-empty instance marks an NPC, so an NPC keeps those whose instance is empty and a
        // companion keeps the others. The actor never matches itself.
        if (other->instance.empty() == actorIsNpc) foes.push_back(other);
    }
    return foes;
}

// Content that sets a step below 1 AP (validation reports it) walks as at 1: nothing divides by
// zero, and AP that buy no step pass the turn rather than start an empty walk.
std::int32_t stepApCost(const ContentDB& db) { return std::max(db.config.combat.moveApCost, 1); }

std::int64_t nearestFoeDistance(const std::vector<const Entity*>& foes, TilePos cell) {
    // An empty list gives the largest value, which would pass any escape range; enemyTurn passes
    // the turn before that can happen.
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (const Entity* foe : foes) nearest = std::min(nearest, chebyshevDistance(cell, foe->pos));
    return nearest;
}

// Callers make sure the AP buys at least one step and the path is not empty. With 7 AP and a step
// cost of 2, a path of 5 cells is cut to 3, 6 AP are spent and 1 is left.
void walk(GameState& state, const ContentDB& db, Entity& actor, Path path, EventList& events) {
    const std::int32_t moveCost = stepApCost(db);
    const std::size_t steps = static_cast<std::size_t>(actor.combat->ap / moveCost);
    if (path.size() > steps) path.resize(steps);
    actor.combat->ap -= moveCost * static_cast<std::int32_t>(path.size());
    actor.path = path;
    actor.stepCooldown = 0;
    events.push_back(MoveStarted{actor.id, std::move(path)});
    state.battle->aiDelay = db.config.combat.aiDelayTicks;
}

// The cell within `steps` rings of walking that lies farthest from the nearest foe; the actor's own
// cell when none is farther. Ties keep the cell reached first.
TilePos farthestCellFromFoes(const WalkGrid& grid, TilePos start, std::int32_t steps,
                             const std::vector<const Entity*>& foes) {
    TilePos best = start;
    std::int64_t bestDistance = nearestFoeDistance(foes, start);
    std::vector<bool> seen(grid.cellCount(), false);
    if (grid.contains(start)) seen[grid.indexOf(start)] = true;
    std::vector<TilePos> ring{start};
    // Each ring is one step whatever the cell's cost, matching walk, which charges the same AP for
    // every cell.
    for (std::int32_t step = 0; step < steps && !ring.empty(); ++step) {
        std::vector<TilePos> next;
        for (const TilePos cell : ring)
            for (const TilePos offset : kFleeNeighbours) {
                const TilePos to{cell.x + offset.x, cell.y + offset.y};
                if (grid.costAt(to) < 1 || seen[grid.indexOf(to)]) continue;
                seen[grid.indexOf(to)] = true;
                next.push_back(to);
                const std::int64_t distance = nearestFoeDistance(foes, to);
                // Strictly greater, so ties stay with the first cell found, and straight
                // neighbours are tried before diagonal ones. On open ground with a foe at (0,0), a
                // start at (3,0) and one step, (4,0) raises the distance from 3 to 4 and (4,-1) no
                // longer replaces it.
                if (distance > bestDistance) {
                    best = to;
                    bestDistance = distance;
                }
            }
        ring = std::move(next);
    }
    return best;
}

// Takes an id because the entity is erased here; callers must not use their reference afterwards.
// The turn is passed on while the actor still has its place in the order, and the battle's end is
// checked only once it is gone.
void getAway(GameState& state, const ContentDB& db, std::uint32_t actorId, EventList& events) {
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *state.findEntity(actorId));
    events.push_back(LogLine{(def ? def->name : std::string("Someone")) + " gets away."});
    if (def && def->capture) setCaptureState(state, db, def->id, "fled", events);
    advanceTurn(state, db, events);
    removeFromBattle(state, db, actorId, events);
    state.removeEntity(actorId);
    checkBattleEnd(state, events);
}

// True when the broken actor ran (or got away); false when it has to fight where it stands.
bool run(GameState& state, const ContentDB& db, const MapDoc& map, Entity& actor,
         const std::vector<const Entity*>& foes, EventList& events) {
    const bool seen = std::any_of(foes.begin(), foes.end(),
                                  [&](const Entity* foe) { return state.lineOfSight(db, map, foe->pos, actor.pos); });
    const std::int64_t near = nearestFoeDistance(foes, actor.pos);
    // Far enough is an escape even in plain view; out of every foe's sight, a distance of 3
    // already suffices, while at 2 or less the actor still has to run.
    if (near >= db.config.combat.escapeRange || (!seen && near > 2)) {
        getAway(state, db, actor.id, events);
        return true;
    }
    const std::int32_t steps = actor.combat->ap / stepApCost(db);
    // A runner whose AP are used up also lands here, and fight then decides between an attack and
    // passing the turn.
    if (steps < 1) return false;
    // The same grid serves the search for a cell and the path to it, so both agree on what can be
    // walked.
    const KeptGrid grid = keptWalkGridFor(state, db, map, actor.id, std::nullopt);
    const TilePos best = farthestCellFromFoes(grid.grid, actor.pos, steps, foes);
    if (best == actor.pos) return false;
    std::optional<Path> path = keptFindPath(grid, actor.pos, best);
    if (!path || path->empty()) return false;
    walk(state, db, actor, std::move(*path), events);
    return true;
}

void fight(GameState& state, const ContentDB& db, const MapDoc& map, Entity& actor, const Entity& target,
           EventList& events) {
    const AttackProfile& profile = attackProfileOf(db, actor);
    const bool inSight = state.lineOfSight(db, map, actor.pos, target.pos);
    // Reach alone is not enough: a target within range but out of sight is approached too.
    if (profile.range < chebyshevDistance(actor.pos, target.pos) || !inSight) {
        if (actor.combat->ap < stepApCost(db)) {
            advanceTurn(state, db, events);
            return;
        }
        // In sight, closing to weapon range will do; without sight the actor heads right up to the
        // target. With range 6, a visible target 9 away asks for 6, a hidden one 4 away asks for
        // 1.
        std::optional<Path> path = keptWayNear(state, db, map, actor, target.pos, inSight ? profile.range : 1);
        // With no way forward the turn must pass, or the actor would hold it without anything
        // changing.
        if (!path || path->empty()) {
            advanceTurn(state, db, events);
            return;
        }
        walk(state, db, actor, std::move(*path), events);
        return;
    }
    if (actor.combat->ap < profile.apCost) {
        advanceTurn(state, db, events);
        return;
    }
    performAttack(state, db, actor.id, target.id, events, nullptr);
    // The attack may have ended the battle, so it is looked up again, and neither actor nor target
    // is used after the blow.
    if (state.battle) state.battle->aiDelay = db.config.combat.aiDelayTicks;
}

}  // namespace

void enemyTurn(GameState& state, const ContentDB& db, std::uint32_t actorId, EventList& events) {
    Entity* actor = state.findEntity(actorId);
    // foesOf reads the battle's order and walking spends combat AP, so both must exist before
    // going on.
    if (actor == nullptr || !state.battle || !actor->combat) return;
    const std::vector<const Entity*> foes = foesOf(state, *actor);
    const Entity* target = nullptr;
    for (const Entity* foe : foes)
        if (target == nullptr || chebyshevDistance(actor->pos, foe->pos) < chebyshevDistance(actor->pos, target->pos))
            target = foe;
    const MapView view = currentMapDoc(state, db);
    if (target == nullptr || view.map() == nullptr) {
        advanceTurn(state, db, events);
        return;
    }
    // True means the action is done and the actor may no longer exist, so return at once; false
    // leaves it intact for fight.
    if (actor->combat->broken && run(state, db, *view.map(), *actor, foes, events)) return;
    fight(state, db, *view.map(), *actor, *target, events);
}

}  // namespace bw
