// Damage is worked out in 64 bits and clamped before it is kept: percent factors of content and a
// critical's multiplier can carry a product past the int32 range.
#include "engine/sim/combat/attack_resolution.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/attack_values.hpp"
#include "engine/rules/body_plans.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/hit_chance.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/combat/deaths.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/combat/morale_and_capture.hpp"
#include "engine/state/attack_supplies.hpp"
#include "engine/state/ground_drops.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/side_rng.hpp"

namespace bw {

namespace {

// Each kind of side roll has its own salt, so that a critical and a capture roll between the same
// two entities don't share one seed.
constexpr std::uint32_t kCritSalt = 0x6372;
constexpr std::uint32_t kMostlyAliveSalt = 0x6d61;

int sign(std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The side generator of one roll of the attacker against the target.
Rng sideRoll(const GameState& state, std::uint32_t attacker, std::uint32_t target, std::uint32_t salt) {
    // The attacker's id goes above the low 16 bits, the salt into them, and the target's id is
    // mixed over both: attacker 2, target 5 and the critical salt give 0x26377. The state is const
    // here, so a side roll leaves the main generator's sequence as it was.
    return deriveSideRng(state, target ^ ((attacker << 16) | salt));
}

// The attacker's perk and co-op percents against the victim's body; no pierce without a sheet.
struct DamageBonus {
    std::int64_t percent = 100;
    bool pierce = false;
};

// The percents are added to the base 100, not multiplied together: 10 from the sheet, 15 from
// perks and 25 against the body make 150. An attacker without a sheet keeps the plain 100.
DamageBonus damageBonus(const GameState& state, const ContentDB& db, const Entity& attacker, const Entity& victim,
                        const AttackProfile& profile) {
    DamageBonus bonus;
    if (!attacker.sheet) return bonus;
    const BodyPlan* plan = bodyPlanOf(state, db, victim);
    const PerkBodyBonus body = perkBodyBonus(db, *attacker.sheet, plan != nullptr ? plan->id : std::string());
    bonus.percent = saturatedSum(bonus.percent, std::int64_t{attacker.sheet->bonusDamagePercent} +
                                                      perkTotals(db, *attacker.sheet, profile.skill).damagePercent + body.percent);
    bonus.pierce = body.pierce;
    return bonus;
}

// Pierce can cancel armour but never adds damage: reduction 5 against pierce 2 turns 8 into 5,
// while pierce 7 leaves it at 8. At least 1 point gets through, however thick the armour.
std::int64_t afterArmour(const ContentDB& db, const Entity& victim, const AttackProfile& profile, std::int64_t dmg,
                         bool pierce) {
    if (pierce) return std::max<std::int64_t>(1, dmg);
    const std::int64_t reduction = std::max<std::int64_t>(0, std::int64_t{armourOf(db, victim).reduction} - profile.pierce);
    return std::max<std::int64_t>(1, dmg - reduction);
}

// HP may go below zero; the callers test for less than 1 rather than for exactly 0.
void loseHp(CombatState& combat, std::int64_t damage) { combat.hp = clampedInt32(std::int64_t{combat.hp} - damage); }

// Only a blow from the player's side, whose entities have an empty instance, turns the victim
// hostile. Fights among others leave the flag alone.
void turnHostile(const Entity& attacker, Entity& victim) {
    if (attacker.instance.empty() && !victim.instance.empty()) victim.combat->hostile = true;
}

// Moves a wounded boss through each phase whose threshold its HP has fallen below; one heavy hit
// can pass several. bossPhase is the index of the next phase to enter, so it equals the list's
// size once all are done.
void passBossPhases(GameState& state, const ContentDB& db, std::uint32_t bossId, EventList& events) {
    const Entity* boss = state.findEntity(bossId);
    if (boss == nullptr || !boss->sheet) return;
    const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *boss);
    if (!npc || !npc->boss) return;
    const std::int64_t most = std::max(1, maxHp(db, *boss->sheet));
    const std::vector<BossPhase>& phases = npc->boss->phases;
    for (;;) {
        // The effects of the phase before may have changed or removed the boss, so it is looked up
        // anew each time round.
        Entity* current = state.findEntity(bossId);
        if (current == nullptr || !current->combat) return;
        CombatState& combat = *current->combat;
        if (combat.bossPhase < 0 || static_cast<std::size_t>(combat.bossPhase) >= phases.size()) return;
        const BossPhase& phase = phases[static_cast<std::size_t>(combat.bossPhase)];
        // Compared by cross-multiplying, to avoid rounding. With 200 HP at most and a threshold of
        // 50, a boss at 100 stays in its phase and one at 99 leaves it.
        if (std::int64_t{combat.hp} * 100 >= std::int64_t{phase.belowPercent} * most) return;
        // Counted before the effects run, so the same phase can't be entered again on the next
        // round.
        ++combat.bossPhase;
        if (!phase.weapon.empty() && current->inventory && countItem(current->inventory->items, phase.weapon) >= 1)
            current->inventory->weapon = phase.weapon;
        events.push_back(BossPhaseChanged{bossId, combat.bossPhase, phase.line});
        runEffects(state, db, phase.effects, bossId, events);
    }
}

void disarm(GameState& state, Entity& victim, EventList& events) {
    if (!victim.inventory || victim.inventory->weapon.empty()) return;
    // Copied before the slot is cleared, since the name is still needed for the stack, the drop
    // and the event.
    const std::string weapon = victim.inventory->weapon;
    victim.inventory->weapon.clear();
    takeOneFromFirstStack(victim.inventory->items, weapon);
    dropOnGround(state, victim.pos, KitItem{weapon, 1});
    events.push_back(WeaponDropped{victim.id, weapon});
}

// What becomes of a target left at 0 HP or below, or standing after a hit.
void settleOutcome(GameState& state, const ContentDB& db, std::uint32_t attackerId, std::uint32_t targetId,
                   const AttackProfile& profile, bool hit, bool crit, EventList& events) {
    Entity* target = state.findEntity(targetId);
    if (target == nullptr || !target->combat) return;
    // A target still on its feet only has its morale tested, and only if the attack hit.
    if (target->combat->hp >= 1) {
        if (hit) checkMorale(state, db, targetId, events);
        return;
    }
    // Only entities with an instance can be downed instead of killed: a non-lethal weapon does it
    // outright, otherwise the template's capture chance is rolled. The player's side goes straight
    // to killEntity.
    if (!target->instance.empty()) {
        if (profile.nonLethal) {
            downEntity(state, db, targetId, kDownedOut, events);
        } else if (const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *target);
                   npc && npc->capture && npc->capture->mostlyAlivePercent > 0) {
            Rng side = sideRoll(state, attackerId, targetId, kMostlyAliveSalt);
            if (side.chance(npc->capture->mostlyAlivePercent)) downEntity(state, db, targetId, kDownedHurt, events);
        }
        // downEntity may have changed the target's HP, so the fresh value decides: still 0 or
        // below means death.
        target = state.findEntity(targetId);
        if (target == nullptr || !target->combat) return;
        if (target->combat->hp <= 0)
            killEntity(state, db, targetId, attackerId, events, crit);
        else if (hit)
            checkMorale(state, db, targetId, events);
        return;
    }
    killEntity(state, db, targetId, attackerId, events, crit);
}

// Resolves one blow at one target. Both entities are used unchecked, which performAttack's guard
// allows. The main generator is drawn for the hit and then, on a hit only, for the damage, so
// changing that order would change every later roll.
void attackOne(GameState& state, const ContentDB& db, std::uint32_t attackerId, std::uint32_t targetId,
               const AttackProfile& profile, const BodyZone* zone, EventList& events) {
    const CombatRules& combat = db.config.combat;
    const Entity& attacker = *state.findEntity(attackerId);
    Entity& target = *state.findEntity(targetId);
    const std::int32_t chance =
        zone != nullptr ? aimedHitChance(db, attacker, target, *zone, &state) : hitChance(db, attacker, target, &state);
    const bool hit = state.rng.chance(chance);
    std::int64_t damage = 0;
    bool crit = false;
    if (hit) {
        std::int64_t dmg = state.rng.range(profile.damageMin, profile.damageMax);
        const DamageBonus bonus = damageBonus(state, db, attacker, target, profile);
        if (attacker.sheet) {
            dmg = clampedPercent(dmg, bonus.percent);
            dmg = std::max<std::int64_t>(1, clampedPercent(dmg, meleeDamagePercent(db, *attacker.sheet, profile.skill)));
        }
        if (zone != nullptr) dmg = clampedPercent(dmg, zone->damagePercent);
        // With a critPercent of 0 or less, criticals are off and no side roll is made.
        if (combat.critPercent > 0) {
            Rng side = sideRoll(state, attackerId, targetId, kCritSalt);
            crit = side.chance(critChance(db, attacker.sheet ? &*attacker.sheet : nullptr, profile, zone != nullptr));
        }
        // A critical takes the place of the armour step. Damage 18 at a critDamagePercent of 150
        // gives 2700, so 27 is dealt; a product under 200 deals 1.
        if (crit) {
            dmg *= combat.critDamagePercent;
            damage = dmg < 200 ? 1 : clampedInt32(dmg / 100);
        } else {
            damage = afterArmour(db, target, profile, dmg, bonus.pierce);
        }
        // Has to be tested before hitThisFight is set below, or the perk would never apply.
        // Halving rounds down but leaves at least 1: 7 becomes 3, and 1 stays 1.
        if (target.sheet && !target.combat->hitThisFight && perkTotals(db, *target.sheet, "").firstHitHalved)
            damage = std::max<std::int64_t>(1, damage / 2);
        target.combat->hitThisFight = true;
        loseHp(*target.combat, damage);
    }
    // A miss provokes the victim as much as a hit does.
    turnHostile(attacker, target);
    events.push_back(AttackResolved{attackerId, targetId, chance, hit, clampedInt32(damage),
                                    zone != nullptr ? zone->name : std::string(), false, crit});

    if (hit && target.combat->hp > 0) passBossPhases(state, db, targetId, events);
    // Boss phase effects may have removed the target, which makes the earlier reference unusable
    // from here on.
    if (Entity* struck = state.findEntity(targetId); struck != nullptr && struck->combat) {
        CombatState& struckCombat = *struck->combat;
        const std::int32_t stun = stunAfterResist(db, struck->sheet ? &*struck->sheet : nullptr, profile.stunAp);
        // Stun doesn't pile up: it only raises the penalty to its own value. A stun of 3 lifts a
        // penalty of 2 to 3 and leaves one of 4 alone.
        if (stun > 0 && hit && struckCombat.hp > 0 && struckCombat.apPenalty < stun) {
            struckCombat.apPenalty = stun;
            events.push_back(Stunned{targetId, stun});
        }
        if (zone != nullptr && hit && struckCombat.hp > 0) {
            // A zone's AP loss, unlike stun, is added to what is there: penalty 3 and loss 2 make
            // 5.
            struckCombat.apPenalty = clampedSum(struckCombat.apPenalty, zone->apLoss);
            if (zone->disarm) disarm(state, *struck, events);
        }
    }
    settleOutcome(state, db, attackerId, targetId, profile, hit, crit, events);
}

// Resolves an area attack: one hit roll places the blast, and then everyone standing within the
// radius is hit, friends and the thrower included. There are no criticals, body zones or stun
// here, and victims are killed rather than downed.
void attackBlast(GameState& state, const ContentDB& db, std::uint32_t attackerId, std::uint32_t targetId,
                 const AttackProfile& profile, EventList& events) {
    const CombatRules& combat = db.config.combat;
    const Entity* attacker = state.findEntity(attackerId);
    const Entity& target = *state.findEntity(targetId);
    const std::int32_t chance = hitChance(db, *attacker, target, &state);
    TilePos centre = target.pos;
    // A miss lands one cell short, toward the attacker: thrown from (2, 5) at (6, 5), it goes off
    // at (5, 5).
    if (!state.rng.chance(chance))
        centre = {centre.x + sign(attacker->pos.x - centre.x), centre.y + sign(attacker->pos.y - centre.y)};
    events.push_back(Blast{attackerId, centre.x, centre.y, profile.blastRadius, profile.sound});
    if (!combat.blastDecal.empty()) state.decals.push_back(Decal{state.map, centre, combat.blastDecal, "fx.gore"});

    // The ids are gathered first because deaths and morale tests inside the loop below may change
    // the entity list.
    std::vector<std::uint32_t> victims;
    for (const Entity& entity : state.entities)
        if (isStanding(entity) && chebyshevDistance(entity.pos, centre) <= profile.blastRadius) victims.push_back(entity.id);

    for (const std::uint32_t victimId : victims) {
        Entity* victim = state.findEntity(victimId);
        // An earlier victim's death may already have felled or removed this one.
        if (victim == nullptr || !isStanding(*victim)) continue;
        // Damage is rolled afresh for each victim, in the order of the entity list.
        std::int64_t dmg = state.rng.range(profile.damageMin, profile.damageMax);
        // The thrower may have fallen to its own blast: its perks still count, as thrown.
        attacker = state.findEntity(attackerId);
        DamageBonus bonus;
        if (attacker != nullptr) bonus = damageBonus(state, db, *attacker, *victim, profile);
        dmg = clampedPercent(dmg, bonus.percent);
        // Away from the centre cell two thirds of the damage is left, rounded down and taken
        // before armour: 10 becomes 6.
        if (victim->pos != centre) dmg = 2 * dmg / 3;
        const std::int64_t damage = afterArmour(db, *victim, profile, dmg, bonus.pierce);
        loseHp(*victim->combat, damage);
        if (attacker != nullptr) turnHostile(*attacker, *victim);
        events.push_back(AttackResolved{attackerId, victimId, 100, true, clampedInt32(damage), std::string(), true, false});
        if (victim->combat->hp < 1)
            killEntity(state, db, victimId, attackerId, events, false);
        else
            checkMorale(state, db, victimId, events);
    }
}

}  // namespace

// The common entry of both kinds of attack. It does nothing unless both sides stand, then takes
// the AP, resolves the blow or blast, uses up supplies and sees whether the battle is over. It
// doesn't test AP, range or turn; those are the caller's part.
void performAttack(GameState& state, const ContentDB& db, std::uint32_t attackerId, std::uint32_t targetId,
                   EventList& events, const BodyZone* zone) {
    Entity* attacker = state.findEntity(attackerId);
    const Entity* target = state.findEntity(targetId);
    if (attacker == nullptr || target == nullptr || !isStanding(*attacker) || !isStanding(*target)) return;
    // Kept as a copy, so the supplies used up at the end match the weapon the attack began with,
    // even if the attacker changed meanwhile.
    const AttackProfile profile = attackProfileOf(db, *attacker);
    const bool blast = profile.blastRadius >= 1;
    // Dropped before the AP is worked out, so a blast is charged as an unaimed attack.
    if (blast) zone = nullptr;
    attacker->combat->ap = clampedInt32(std::int64_t{attacker->combat->ap} - attackApCost(db, *attacker, zone != nullptr));
    attacker->combat->attacksThisTurn = clampedSum(attacker->combat->attacksThisTurn, 1);
    attacker->facing = facingToward(attacker->pos, target->pos);

    if (blast)
        attackBlast(state, db, attackerId, targetId, profile, events);
    else
        attackOne(state, db, attackerId, targetId, profile, zone, events);

    // Supplies go on a miss as well. The attacker is passed by id because it may have died in its
    // own blast.
    state.useUpThrown(attackerId, profile);
    spendAmmo(state, attackerId, profile);
    // Comes last, when every death and surrender of this attack has taken effect.
    checkBattleEnd(state, events);
}

}  // namespace bw
