/*
 * Settles whether a player's attack order may go ahead and then carries it out. validateAttack
 * only reads the state and returns the first refusal that applies; applyAttack uses the acting
 * character unchecked, so it relies on an order that has passed. A downed target is finished at
 * once; otherwise faction members may side with the victim, a battle is started when none is on,
 * and performAttack makes the rolls. The steps share the hostile flags and the battle's order, and
 * look entities up again by id after calls that may change the state.
 */
#include "engine/sim/combat/attack_command.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/rules/attack_values.hpp"
#include "engine/rules/body_plans.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/combat/attack_resolution.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/combat/morale_and_capture.hpp"

namespace bw {

namespace {

// How near a member of the victim's faction must be to take its side: seeing the victim or the
// attacker, or hearing it only.
constexpr std::int64_t kSidingInSight = 13;
// Both limits are exclusive: a member who sees the fight joins from up to 12 cells away, one who
// doesn't from up to 4.
constexpr std::int64_t kSidingOutOfSight = 5;

bool inOrder(const Battle& battle, std::uint32_t id) {
    return std::find(battle.order.begin(), battle.order.end(), id) != battle.order.end();
}

// A latecomer goes to the end of a running battle's order, once at most. With no battle on, only
// the flag is set, ahead of the startBattle call in applyAttack.
void joinBattle(GameState& state, Entity& entity) {
    entity.combat->hostile = true;
    if (state.battle && !inOrder(*state.battle, entity.id)) state.battle->order.push_back(entity.id);
}

void takeSides(GameState& state, const ContentDB& db, const Entity& attacker, const Entity& victim,
               const NpcTemplate& victimTemplate, EventList& events) {
    const MapView view = currentMapDoc(state, db);
    const MapDoc* mapDoc = view.map();
    // The empty faction has to stop here, or every armed bystander without a faction would match
    // the victim's in the loop below.
    if (victimTemplate.faction.empty() || mapDoc == nullptr) return;
    std::int32_t joined = 0;
    for (Entity& other : state.entities) {
        if (other.id == victim.id || other.instance.empty() || !isStanding(other) || other.prisoner) continue;
        // Members already hostile are passed over, so the log line counts just those who change
        // sides now.
        if (other.combat->downed != 0 || other.combat->hostile) continue;
        if (!other.inventory || other.inventory->weapon.empty()) continue;
        const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, other);
        if (!npc || npc->faction != victimTemplate.faction) continue;
        const bool seen = state.lineOfSight(db, *mapDoc, other.pos, victim.pos) ||
                          state.lineOfSight(db, *mapDoc, other.pos, attacker.pos);
        // The distance is measured to the victim even when only the attacker is in sight.
        if (chebyshevDistance(other.pos, victim.pos) >= (seen ? kSidingInSight : kSidingOutOfSight)) continue;
        joinBattle(state, other);
        ++joined;
    }
    if (joined == 0) return;
    const FactionDef* faction = db.findFaction(victimTemplate.faction);
    const std::string factionName =
        faction != nullptr && !faction->name.empty() ? faction->name : victimTemplate.name + "'s people";
    events.push_back(LogLine{joined == 1 ? "One of " + factionName + " takes " + victimTemplate.name + "'s side."
                                         : std::to_string(joined) + " of " + factionName + " take " +
                                               victimTemplate.name + "'s side."});
}

}  // namespace

// The order of the tests decides which reason the player reads when several apply. Turn, movement
// and AP come last because they matter only in a battle.
CommandVerdict validateAttack(const CommandContext& context, const Attack& command) {
    const GameState& state = context.state;
    const Entity* self = context.slot() != nullptr ? context.character() : nullptr;
    if (self == nullptr || !isStanding(*self)) return CommandVerdict::refuse(refusal::kYouCant);
    if (isBusy(state, context.player)) return CommandVerdict::refuse(refusal::kBusy);
    const Entity* target = state.findEntity(command.target);
    if (target == nullptr || target->id == self->id || !isStanding(*target))
        return CommandVerdict::refuse("nothing to attack");
    if (target->instance.empty()) return CommandVerdict::refuse("on your side");
    const AttackProfile& profile = attackProfileOf(context.db, *self);
    if (isOutOfAmmo(context.db, *self)) {
        const ItemDef* ammo = context.db.findItem(profile.ammo);
        return CommandVerdict::refuse("out of " + (ammo != nullptr ? ammo->name : profile.ammo) + "s");
    }
    // Chebyshev distance counts a diagonal step as one, so a target 3 columns and 2 rows away is
    // at distance 3.
    if (chebyshevDistance(self->pos, target->pos) > profile.range) return CommandVerdict::refuse("out of range");
    if (!command.zone.empty()) {
        if (findZone(bodyPlanOf(state, context.db, *target), command.zone) == nullptr)
            return CommandVerdict::refuse("no such target zone");
        if (profile.blastRadius > 0) return CommandVerdict::refuse("you can't aim a grenade at a knee");
    }
    const MapView view = currentMapDoc(state, context.db);
    if (view.map() != nullptr && !state.lineOfSight(context.db, *view.map(), self->pos, target->pos))
        return CommandVerdict::refuse("no line of sight");
    if (!state.battle) return CommandVerdict::accept();
    if (!isTurnOf(state, self->id)) return CommandVerdict::refuse(refusal::kNotYourTurn);
    if (!self->path.empty()) return CommandVerdict::refuse(refusal::kStillMoving);
    if (self->combat->ap < attackApCost(context.db, *self, !command.zone.empty()))
        return CommandVerdict::refuse(refusal::kNotEnoughAp);
    return CommandVerdict::accept();
}

EventList applyAttack(const ApplyContext& context, const Attack& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    EventList events;
    Entity* self = context.character();
    const std::uint32_t selfId = self->id;
    // Attacking gets the character out of its seat, even when one of the early returns below ends
    // the order without a blow.
    self->seat.clear();

    Entity* target = state.findEntity(command.target);
    if (target != nullptr && target->combat && target->combat->downed != 0) {
        finishDowned(state, db, selfId, command.target, events);
        return events;
    }
    // Sides are taken only while the victim isn't hostile yet; further attacks on it skip this
    // block.
    if (target != nullptr && target->combat && !target->combat->hostile && !target->instance.empty()) {
        if (const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *target))
            takeSides(state, db, *state.findEntity(selfId), *target, *npc, events);
        if (state.battle) joinBattle(state, *state.findEntity(command.target));
    }
    if (!state.battle) {
        if (target != nullptr && target->combat) target->combat->hostile = true;
        startBattle(state, db, selfId, events);
        // Starting a battle doesn't guarantee the initiator the turn. If it isn't the attacker's,
        // the order ends with the battle begun and no attack made.
        if (!state.battle || !isTurnOf(state, selfId)) return events;
        // A turn's fresh AP may not pay for the attack: it ends here rather than run into debt.
        self = state.findEntity(selfId);
        if (self->combat->ap < attackApCost(db, *self, !command.zone.empty())) return events;
    }

    // The pointer from before startBattle may be stale, so the target is found again;
    // performAttack does nothing if it is gone.
    target = state.findEntity(command.target);
    const BodyZone* zone = nullptr;
    if (target != nullptr && !command.zone.empty()) zone = findZone(bodyPlanOf(state, db, *target), command.zone);
    performAttack(state, db, selfId, command.target, events, zone);
    return events;
}

}  // namespace bw
