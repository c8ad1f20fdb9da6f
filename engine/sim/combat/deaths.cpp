// The steps of a death run in a fixed order; the entity is looked up again after anything that
// runs content (a boss's death effects), since effects may add or remove entities.
#include "engine/sim/combat/deaths.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/rules/attack_values.hpp"
#include "engine/rules/death_style_roll.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/effects/capture_state.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/effects/experience.hpp"
#include "engine/state/ground_drops.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/side_rng.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

namespace {

constexpr std::int32_t kFlinchRange = 5;
// A ceiling on the whole penalty a witness carries after a flinch, not on what one kill adds.
constexpr std::int32_t kMostFlinchAp = 3;

int sign(std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The victim is left out because killEntity asks while it is still on its feet; otherwise it would
// count as its own rescuer.
bool otherPlayerStands(const GameState& state, std::uint32_t victim) {
    return std::any_of(state.players.begin(), state.players.end(), [&](const PlayerSlot& slot) {
        const Entity* character = state.findEntity(slot.entity);
        return slot.entity != victim && character != nullptr && isStanding(*character);
    });
}

void routFollowers(GameState& state, const ContentDB& db, const Entity& leader, const NpcTemplate& leaderTemplate,
                   EventList& events) {
    // Outside a battle there is no order to walk, so a leader's death then breaks nobody.
    if (!leaderTemplate.leader || !state.battle) return;
    bool anyBroke = false;
    for (const std::uint32_t id : state.battle->order) {
        Entity* other = state.findEntity(id);
        if (other == nullptr || other->id == leader.id || !isStanding(*other) || !isNpcLike(*other)) continue;
        // Nerve breaks only within the leader's own side: a fallen companion who leads affects
        // other companions, and a fallen NPC affects NPCs of the order. Players' characters are
        // dropped by the isNpcLike test above.
        const bool sameKind = other->instance.empty() ? (leader.instance.empty() && leader.companion && other->companion)
                                                      : !leader.instance.empty();
        // Those already broken are passed over, so the log line appears only when somebody newly
        // breaks.
        if (!sameKind || other->combat->broken || isSteady(db, other->sheet ? &*other->sheet : nullptr)) continue;
        const std::optional<NpcTemplate> follower = npcTemplateFor(state, db, *other);
        if (!follower || follower->breakAtPercent <= 0) continue;
        other->combat->broken = true;
        anyBroke = true;
    }
    if (anyBroke) events.push_back(LogLine{"With " + leaderTemplate.name + " down, the rest lose their nerve."});
}

// The queued style, else the weapon's, else a rolled one; empty when none applies.
std::string chooseStyle(GameState& state, const ContentDB& db, std::uint32_t victim, const Entity& killer, bool crit) {
    if (!state.deathStyleQueue.empty()) {
        std::string queued = std::move(state.deathStyleQueue.front());
        // The entry is used up even when its style is unknown, so a bad name costs one death and
        // does not block the queue. The choice then falls to the weapon.
        state.deathStyleQueue.erase(state.deathStyleQueue.begin());
        if (db.deathStyles.count(queued) != 0) return queued;
    }
    const AttackProfile& weapon = attackProfileOf(db, killer);
    if (db.deathStyles.count(weapon.killStyle) != 0) return weapon.killStyle;
    if (!killer.sheet || db.deathStyles.empty()) return {};
    // The roll uses a generator derived for this victim, not the state's own.
    Rng side = deriveSideRng(state, victim);
    return rollDeathStyle(db, *killer.sheet, weapon, crit, side);
}

void knockBack(const GameState& state, const ContentDB& db, Entity& victim, const Entity& killer, std::int32_t tiles) {
    // On the same tile there is no direction to push in: both steps would be 0.
    if (tiles <= 0 || victim.pos == killer.pos) return;
    const MapView view = currentMapDoc(state, db);
    const MapDoc* mapDoc = view.map();
    if (mapDoc == nullptr) return;
    // Only the signs of the offset count, so the push runs straight or exactly diagonal. A killer
    // at (2, 2) and a victim at (5, 3) give the step (1, 1), and two tiles end at (7, 5).
    const TilePos step{sign(victim.pos.x - killer.pos.x), sign(victim.pos.y - killer.pos.y)};
    for (std::int32_t i = 0; i < tiles; ++i) {
        const TilePos next{victim.pos.x + step.x, victim.pos.y + step.y};
        // The first blocked tile ends the push, and the victim keeps the ground covered so far. A
        // walk cost of 0 means the tile cannot be entered; the bounds are tested before the cost
        // is asked for.
        if (!mapDoc->inBounds(next) || state.walkCost(db, *mapDoc, next, victim.id) == 0) return;
        victim.pos = next;
    }
}

// The decal lands where the victim is now, so any knockback has to be done before this call.
void markStyle(GameState& state, Entity& victim, const DeathStyle& style, std::uint32_t killer, EventList& events) {
    if (!style.decal.empty()) state.decals.push_back(Decal{state.map, victim.pos, style.decal, "fx.gore"});
    victim.combat->corpse = style.corpse;
    events.push_back(DeathStyled{victim.id, killer, style.id});
}

void flinch(GameState& state, const ContentDB& db, const Entity& victim, const Entity& killer, EventList& events) {
    if (!killer.sheet || !isPlayerEntity(killer)) return;
    std::int32_t shake = 0;
    // The strongest flourish counts and they do not add up: perks with 1 and 2 shake for 2.
    for (const PerkEffects& effects : activePerkEffects(db, *killer.sheet))
        if (effects.deathFlourish) shake = std::max(shake, effects.deathFlourish->shakeAp);
    if (shake <= 0) return;
    std::int32_t flinched = 0;
    for (Entity& witness : state.entities) {
        // Witnesses are taken from all entities, not just the battle's order. The penalty waits on
        // them until beginTurn takes it off their AP.
        if (witness.id == victim.id || witness.id == killer.id || !isStanding(witness) || !witness.combat->hostile) continue;
        if (chebyshevDistance(witness.pos, victim.pos) > kFlinchRange) continue;
        if (isSteady(db, witness.sheet ? &*witness.sheet : nullptr)) continue;
        // Summed in 64 bits: a penalty read from a saved game is not bounded.
        witness.combat->apPenalty = static_cast<std::int32_t>(
            std::min<std::int64_t>(kMostFlinchAp, std::int64_t{witness.combat->apPenalty} + shake));
        ++flinched;
    }
    if (flinched == 1) events.push_back(LogLine{"Somebody flinches, and loses a moment to it."});
    if (flinched > 1) events.push_back(LogLine{"They flinch. Nobody wants to be next."});
}

void dropBelongings(GameState& state, const ContentDB& db, Entity& victim) {
    if (!victim.inventory) return;
    Kit& kit = *victim.inventory;
    // True in co-op for an NPC outside the party. Its ordinary stacks are then dropped once for
    // each player, marked with that player's slot: three players and a stack of 5 make three
    // stacks of 5. Quest items, and everything in the other cases, drop once with no owner given.
    const bool sharedOnly = state.isCoop() && isNpcLike(victim) && state.findPartyMemberByEntity(victim.id) == nullptr;
    for (const KitItem& stack : kit.items) {
        if (!sharedOnly || isQuestItem(db, stack.item)) {
            dropOnGround(state, victim.pos, stack);
            continue;
        }
        for (const PlayerSlot& slot : state.players) dropOnGround(state, victim.pos, stack, slot.id);
    }
    if (sharedOnly && kit.water > 0) {
        for (const PlayerSlot& slot : state.players) dropOnGround(state, victim.pos, KitItem{"", 1}, slot.id, kit.water);
        kit.water = 0;
    }
    // Emptied after the loops above, which read the stacks while dropping them.
    kit.items.clear();
    kit.weapon.clear();
    kit.armor.clear();
    kit.head.clear();
    kit.trinket.clear();
}

// The killer when it is a player's character; the leader's character when it is an active member
// of the party; else nobody (0).
std::uint32_t creditedFor(const GameState& state, std::uint32_t killer) {
    const Entity* entity = state.findEntity(killer);
    if (entity == nullptr) return 0;
    if (isPlayerEntity(*entity)) return killer;
    const PartyMember* member = state.findPartyMemberByEntity(killer);
    if (member == nullptr) return 0;
    const PlayerSlot* leader = state.findPlayer(member->leader);
    return leader != nullptr ? leader->entity : 0;
}

void setPartyStatus(GameState& state, std::uint32_t entity, PartyStatus status) {
    // Only an active member changes. That is why killEntity can mark a dead prisoner as having
    // left and later ask for the dead status without overwriting it.
    for (PartyMember& member : state.party)
        if (member.entity == entity && member.status == PartyStatus::Active) member.status = status;
}

}  // namespace

std::vector<std::uint32_t> xpRecipients(const GameState& state, std::uint32_t entity) {
    if (state.playerOf(entity) == nullptr) return {entity};
    std::vector<std::uint32_t> ids;
    // All slots are listed, whether or not their characters stand, so a player who is down shares
    // in the experience.
    for (const PlayerSlot& slot : state.players) ids.push_back(slot.entity);
    return ids;
}

void killEntity(GameState& state, const ContentDB& db, std::uint32_t victimId, std::uint32_t killerId, EventList& events,
                bool crit) {
    Entity* victim = state.findEntity(victimId);
    // One already dead (a boss whose own phase effects killed it before the blow was settled) does
    // not die again: no second death, drops or experience.
    if (victim == nullptr || !isStanding(*victim)) return;

    // In co-op a player's character only goes down while another player stands: no `Died`, no
    // drops, no death style, and getUp can raise it after the battle. The last one standing takes
    // the full death below.
    if (isPlayerEntity(*victim) && db.config.coopGetUpPercent > 0 && otherPlayerStands(state, victimId)) {
        victim->combat->dead = true;
        victim->combat->hp = 0;
        victim->path.clear();
        events.push_back(PlayerDown{victimId});
        removeFromBattle(state, db, victimId, events);
        return;
    }

    // Marked dead before any content runs, so a death effect that tries to kill the same entity
    // again stops at the check above.
    victim->combat->dead = true;
    victim->combat->hp = 0;
    victim->combat->downed = 0;
    victim->path.clear();
    events.push_back(Died{victimId, killerId});

    const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *victim);
    if (npc && npc->capture) setCaptureState(state, db, npc->id, "dead", events);
    if (victim->prisoner) setPartyStatus(state, victimId, PartyStatus::Left);
    if (npc && npc->boss) {
        if (!npc->boss->deathLine.empty()) events.push_back(LogLine{npc->boss->deathLine});
        if (npc->boss->deathEffects != Effects{}) runEffects(state, db, npc->boss->deathEffects, victimId, events);
        victim = state.findEntity(victimId);
        // If the death effects removed the entity, the death ends here, with no style, drops or
        // experience.
        if (victim == nullptr) return;
    }
    if (npc) routFollowers(state, db, *victim, *npc, events);

    if (const Entity* killer = state.findEntity(killerId)) {
        const std::string styleId = chooseStyle(state, db, victimId, *killer, crit);
        if (const auto style = db.deathStyles.find(styleId); style != db.deathStyles.end()) {
            // The push comes first because the decal, the flinch distance, the blood and the drops
            // all use the tile where the body comes to rest.
            knockBack(state, db, *victim, *killer, style->second.knockbackTiles);
            markStyle(state, *victim, style->second, killerId, events);
            flinch(state, db, *victim, *killer, events);
        }
    }

    // The template's own blood goes before the configured one; when both are empty no pool is
    // left.
    const std::string& blood = npc && !npc->blood.empty() ? npc->blood : db.config.combat.bloodDecal;
    if (!blood.empty()) state.decals.push_back(Decal{state.map, victim->pos, blood, "fx.pool"});
    dropBelongings(state, db, *victim);

    const std::uint32_t credited = creditedFor(state, killerId);
    // Experience is paid for NPCs with an instance and a template worth at least 1, so a
    // companion's or a player's death pays nothing.
    if (credited != 0 && !victim->instance.empty() && npc && npc->xpValue >= 1) {
        const std::int32_t xp = npc->xpValue;
        // The amount is not split: with three players, an NPC worth 40 pays 40 to each.
        for (const std::uint32_t recipient : xpRecipients(state, credited)) {
            EventList paid = grantXp(state, db, recipient, xp);
            for (Event& event : paid) events.push_back(std::move(event));
        }
    }
    setPartyStatus(state, victimId, PartyStatus::Dead);
    // Kept for last because it may begin the next combatant's turn, whose `TurnStarted` then
    // follows everything this death reports.
    removeFromBattle(state, db, victimId, events);
}

void killWithStyle(GameState& state, const ContentDB& db, std::uint32_t entity, std::string_view style,
                   EventList& events) {
    const Entity* victim = state.findEntity(entity);
    if (victim == nullptr || !isStanding(*victim)) return;
    // The killer is given as 0, for nobody.
    killEntity(state, db, entity, 0, events, false);
    Entity* dead = state.findEntity(entity);
    const auto found = db.deathStyles.find(style);
    // An unknown style does not spare the victim; the death has happened by now and merely goes
    // unmarked.
    if (dead == nullptr || found == db.deathStyles.end()) return;
    markStyle(state, *dead, found->second, 0, events);
}

}  // namespace bw
