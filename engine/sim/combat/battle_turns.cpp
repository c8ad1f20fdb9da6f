// Battle start, turn order, rounds and the battle's tick step.
#include "engine/sim/combat/battle_turns.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/sim/combat/enemy_turns.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/start/kept_walk_grids.hpp"

namespace bw {
namespace {

// An entity without a sheet counts as 0, which leaves the turn order among such entities to their
// ids.
std::int32_t reflexOf(const ContentDB& db, const Entity& entity) {
    return entity.sheet ? attributeValue(db, *entity.sheet, db.config.reflexStat) : 0;
}

// A non-empty `instance` is what marks an NPC here. The standing test has to come before the read
// of `combat`, which is dereferenced without a check of its own.
bool isHostileNpc(const Entity& entity) {
    return !entity.instance.empty() && isStanding(entity) && entity.combat->hostile;
}

// Worked out afresh from the order at each call and not stored, so it cannot go stale when
// somebody falls or is removed. One standing member is enough for a side to count.
struct Sides {
    bool players = false;
    bool enemies = false;
};

// Companions count for neither side: a companion alone does not keep a fight going.
Sides standingSides(const GameState& state) {
    Sides sides;
    for (const std::uint32_t id : state.battle->order) {
        const Entity* entity = state.findEntity(id);
        if (entity == nullptr) continue;
        if (isPlayerEntity(*entity) && isStanding(*entity)) sides.players = true;
        if (isHostileNpc(*entity)) sides.enemies = true;
    }
    return sides;
}

// Each NPC of the order is scaled once for the extra players; the bonus stays in its sheet.
void scaleForCoop(GameState& state, const ContentDB& db) {
    std::int64_t standing = 0;
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character != nullptr && isStanding(*character)) ++standing;
    }
    const std::int64_t hpPercent = db.config.coopEnemyHp;
    const std::int64_t damagePercent = db.config.coopEnemyDamage;
    if (standing < 2 || (hpPercent == 0 && damagePercent == 0)) return;
    for (const std::uint32_t id : state.battle->order) {
        Entity* npc = state.findEntity(id);
        if (npc == nullptr || npc->instance.empty() || !npc->sheet || !npc->combat) continue;
        CharacterSheet& sheet = *npc->sheet;
        // A bonus other than 0 marks an NPC that was scaled before. It keeps that bonus in later
        // battles, even when more or fewer players stand by then.
        if (sheet.bonusHpPercent != 0 || sheet.bonusDamagePercent != 0) continue;
        // The old maximum has to be read before the bonuses are written, because current hit
        // points are carried over in the ratio of the two maxima. With three players standing and
        // coopEnemyHp at 50 the bonus is (3 - 1) * 50 = 100; if that lifts the maximum from 40 to
        // 80, an NPC at 30 goes to 30 * 80 / 40 = 60.
        const std::int64_t before = maxHp(db, sheet);
        sheet.bonusHpPercent = clampedInt32((standing - 1) * hpPercent);
        sheet.bonusDamagePercent = clampedInt32((standing - 1) * damagePercent);
        const std::int64_t after = maxHp(db, sheet);
        npc->combat->hp =
            std::max(1, clampedInt32(saturatedProduct(npc->combat->hp, after) / std::max<std::int64_t>(1, before)));
    }
}

// Whether the NPC can see, or walk to beside, one of those it fights.
bool canGetAtAnybody(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& npc,
                     const std::vector<const Entity*>& reachable) {
    // A way on foot is looked for only when the line of sight fails. With an empty list the answer
    // is false, so an NPC with nobody left to fight gives up too.
    return std::any_of(reachable.begin(), reachable.end(), [&](const Entity* other) {
        return state.lineOfSight(db, map, npc.pos, other->pos) ||
               keptWayNear(state, db, map, npc, other->pos, 1).has_value();
    });
}

// The hostile NPCs of the order that can get at nobody leave it, staying on the map and hostile.
void giveUpUnreachable(GameState& state, const ContentDB& db, EventList& events) {
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (map == nullptr) return;
    std::vector<const Entity*> reachable;
    std::vector<std::uint32_t> hostiles;
    for (const std::uint32_t id : state.battle->order) {
        const Entity* entity = state.findEntity(id);
        if (entity == nullptr) continue;
        // Companions count as somebody to get at, although standingSides counts them for neither
        // side.
        if (entity->instance.empty() && isStanding(*entity)) reachable.push_back(entity);
        if (isHostileNpc(*entity)) hostiles.push_back(id);
    }
    // Those giving up are collected before anyone is erased, so the order does not change under
    // the loops that read it and all of them are judged against the same situation.
    std::vector<std::uint32_t> givingUp;
    for (const std::uint32_t id : hostiles)
        if (!canGetAtAnybody(state, db, *map, *state.findEntity(id), reachable)) givingUp.push_back(id);
    if (givingUp.empty()) return;
    Battle& battle = *state.battle;
    for (const std::uint32_t id : givingUp) {
        const auto at = std::find(battle.order.begin(), battle.order.end(), id);
        // Erasing an earlier place shifts the rest down by one, so the turn follows its holder.
        // advanceTurn calls this with the turn at 0, where nobody stands earlier: if the first one
        // gives up, the next slides into place 0. The search succeeds because the ids were taken
        // from this order.
        if (at - battle.order.begin() < battle.turn) --battle.turn;
        battle.order.erase(at);
    }
    if (battle.turn < 0 || static_cast<std::size_t>(battle.turn) >= battle.order.size()) battle.turn = 0;
    if (givingUp.size() == 1) {
        const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *state.findEntity(givingUp.front()));
        events.push_back(LogLine{(npc ? npc->name : std::string("Somebody")) + " can't get at you, and gives up."});
    } else {
        events.push_back(LogLine{std::to_string(givingUp.size()) + " of them can't get at you, and give up."});
    }
}

// Reached from battleTick only while no battle is on, so a character that went down stays down
// until the fight is over. A percentage of 0 or less switches this off.
void getUp(GameState& state, const ContentDB& db, EventList& events) {
    const std::int32_t percent = db.config.coopGetUpPercent;
    if (percent <= 0) return;
    for (const PlayerSlot& slot : state.players) {
        Entity* character = state.findEntity(slot.entity);
        if (character == nullptr || !isDead(*character) || !character->sheet) continue;
        character->combat->dead = false;
        // A share of less than one point still gives 1, so nobody gets up with no hit points. At
        // 25 percent, a maximum of 40 gives 10.
        character->combat->hp = std::max(1, clampedPercent(maxHp(db, *character->sheet), percent));
        events.push_back(PlayerUp{character->id, character->combat->hp});
    }
}

// An order emptied by ways that don't end a battle themselves (the last ones in it fell or left)
// has no player's side standing in it: the end is told as checkBattleEnd tells it, but whether the
// game is over is for the players outside the order, not for this record, to say.
void dropEmptyBattle(GameState& state, EventList& events) {
    state.battle.reset();
    events.push_back(BattleEnded{false});
}

// A diagonal step counts as one tile: from (0, 0) to (3, 2) is a distance of 3. A range of 0 is
// met only on the same tile.
bool withinAggro(TilePos a, TilePos b, std::int32_t range) { return chebyshevDistance(a, b) <= range; }

// At most one battle starts per tick: the first hostile NPC that sees a player within its range.
void aggro(GameState& state, const ContentDB& db, EventList& events) {
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (map == nullptr) return;
    const TemplatePass pass;
    for (Entity& npc : state.entities) {
        if (npc.instance.empty() || !isStanding(npc) || npc.combat->downed != 0) continue;
        const std::shared_ptr<const NpcTemplate> def = npcTemplateIn(view, state, db, npc, &pass);
        const std::int32_t range = def ? def->aggroRange : 0;
        if (def) {
            const ReputationTier* tier = reputationTier(&state, db, def->faction);
            // Written on the NPC itself and only ever switched on here, so it lasts beyond this
            // tick. startBattle picks its enemies by this flag and does not ask about reputation.
            if (tier != nullptr && tier->hostile) npc.combat->hostile = true;
        }
        if (!npc.combat->hostile) continue;
        for (const PlayerSlot& slot : state.players) {
            const Entity* character = state.findEntity(slot.entity);
            if (character == nullptr || !isStanding(*character)) continue;
            if (withinAggro(npc.pos, character->pos, range) && state.lineOfSight(db, *map, npc.pos, character->pos)) {
                // With 0 as the initiator nobody is moved to the front, not even the NPC that
                // noticed the player; reflexes decide.
                startBattle(state, db, 0, events);
                return;
            }
        }
    }
}

}  // namespace

void startBattle(GameState& state, const ContentDB& db, std::uint32_t initiator, EventList& events) {
    if (state.battle) return;
    std::vector<std::uint32_t> order;
    for (Entity& entity : state.entities) {
        // Done ahead of the filter below, so those who do not join the fight lose their seat as
        // well.
        entity.seat.clear();
        if (!isStanding(entity) || entity.combat->downed != 0 || entity.prisoner) continue;
        if (entity.instance.empty() || entity.combat->hostile) order.push_back(entity.id);
        // This and the next two lines also run for standing NPCs that are not hostile and stay out
        // of the order: a battle stops their walking too.
        entity.path.clear();
        entity.combat->hitThisFight = false;
        entity.interactTarget.clear();
    }
    std::vector<std::pair<std::int32_t, std::uint32_t>> keyed;
    for (const std::uint32_t id : order) keyed.emplace_back(reflexOf(db, *state.findEntity(id)), id);
    // The initiator outranks reflexes, and ids settle ties. With ids 4, 7 and 9 at reflexes 5, 8
    // and 5, initiator 9 gives 9, 7, 4, and no initiator gives 7, 4, 9. An initiator that was
    // filtered out above changes nothing.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const bool aFirst = a.second == initiator;
        const bool bFirst = b.second == initiator;
        if (aFirst != bFirst) return aFirst;
        if (a.first != b.first) return a.first > b.first;
        return a.second < b.second;
    });
    order.clear();
    for (const auto& [reflex, id] : keyed) order.push_back(id);
    state.battle = Battle{std::move(order), 0, 1, 0};
    // Needs the battle in place, since it walks `state.battle->order`.
    scaleForCoop(state, db);
    events.push_back(BattleStarted{});
    // With one side absent from the start, the battle ends inside this call and its end follows
    // `BattleStarted` directly.
    if (!checkBattleEnd(state, events)) beginTurn(state, db, events);
}

bool checkBattleEnd(GameState& state, EventList& events) {
    if (!state.battle) return false;
    const Sides sides = standingSides(state);
    if (sides.players && sides.enemies) return false;
    state.battle.reset();
    // If neither side stands, this test fails and the game is over: a last player and a last enemy
    // falling together is no victory.
    if (sides.players) {
        events.push_back(BattleEnded{true});
        return true;
    }
    state.gameOver = true;
    events.push_back(BattleEnded{false});
    events.push_back(GameOver{});
    return true;
}

// Starts the turn of whoever `turn` already points at without moving it, so callers settle the
// index first.
void beginTurn(GameState& state, const ContentDB& db, EventList& events) {
    if (!state.battle) return;
    const Battle& battle = *state.battle;
    if (battle.turn < 0 || static_cast<std::size_t>(battle.turn) >= battle.order.size()) return;
    Entity* entity = state.findEntity(battle.order[static_cast<std::size_t>(battle.turn)]);
    if (entity == nullptr || !entity->combat) return;
    std::int64_t base = db.config.combat.apMin;
    if (entity->sheet) {
        base = maxAp(db, *entity->sheet);
        if (isPlayerEntity(*entity) && state.isAlone()) base += perkTotals(db, *entity->sheet, "").loneAp;
    }
    CombatState& combat = *entity->combat;
    // A penalty larger than the base gives 0 AP, and the excess is not carried on: base 6 with a
    // penalty of 2 leaves 4, with a penalty of 8 leaves 0, and both penalties are then cleared.
    combat.ap = clampedInt32(std::max<std::int64_t>(0, base - combat.apPenalty));
    combat.apPenalty = 0;
    combat.attacksThisTurn = 0;
    // Set for a player's turn as well, though battleTick counts it down only for the others.
    state.battle->aiDelay = db.config.combat.aiDelayTicks;
    events.push_back(TurnStarted{entity->id, combat.ap});
}

void advanceTurn(GameState& state, const ContentDB& db, EventList& events) {
    if (!state.battle) return;
    if (state.battle->order.empty()) {
        dropEmptyBattle(state, events);
        return;
    }
    Battle& battle = *state.battle;
    battle.turn = std::max(0, battle.turn) + 1;
    if (static_cast<std::size_t>(battle.turn) >= battle.order.size()) {
        battle.turn = 0;
        battle.round = clampedSum(battle.round, 1);
        // Has to run before the end is checked, so that a round in which the last enemies give up
        // closes as a victory if a player stands.
        giveUpUnreachable(state, db, events);
        if (checkBattleEnd(state, events)) return;
    }
    beginTurn(state, db, events);
}

void removeFromBattle(GameState& state, const ContentDB& db, std::uint32_t entity, EventList& events) {
    if (!state.battle) return;
    Battle& battle = *state.battle;
    const auto at = std::find(battle.order.begin(), battle.order.end(), entity);
    if (at == battle.order.end()) return;
    const auto index = at - battle.order.begin();
    // Taken before the erasure, while index and turn still refer to the same order.
    const bool heldTurn = index == battle.turn;
    battle.order.erase(at);
    // With order 4, 7, 9 and the turn at 1, removing 4 moves the turn to 0, still on 7. Removing 7
    // leaves it at 1, now on 9. Removing 9 on its own turn wraps to 0 without counting a round.
    if (index < battle.turn) --battle.turn;
    if (battle.turn < 0 || static_cast<std::size_t>(battle.turn) >= battle.order.size()) battle.turn = 0;
    if (!heldTurn || battle.order.empty()) return;
    // When a side has fallen no new turn begins, and the battle record stays for checkBattleEnd to
    // close.
    const Sides sides = standingSides(state);
    if (sides.players && sides.enemies) beginTurn(state, db, events);
}

void battleTick(GameState& state, const ContentDB& db, EventList& events) {
    if (state.gameOver) return;
    if (!state.battle) {
        // Getting up comes before the aggro check, so a character back on its feet can be noticed
        // in the same tick.
        getUp(state, db, events);
        aggro(state, db, events);
        return;
    }
    if (state.battle->order.empty()) {
        dropEmptyBattle(state, events);
        return;
    }
    const Battle& battle = *state.battle;
    Entity* entity = battle.turn >= 0 && static_cast<std::size_t>(battle.turn) < battle.order.size()
                         ? state.findEntity(battle.order[static_cast<std::size_t>(battle.turn)])
                         : nullptr;
    // One turn is passed per tick, so several fallen combatants in a row take several ticks. An
    // index outside the order ends up here too.
    if (entity == nullptr || !isStanding(*entity)) {
        advanceTurn(state, db, events);
        return;
    }
    // A player's turn waits for commands. Anyone still walking is left to finish, and the delay
    // does not run down meanwhile.
    if (isPlayerEntity(*entity) || !entity->path.empty()) return;
    // A delay of 3 is counted down over three ticks and the action comes on the fourth; a delay of
    // 0 acts at once. Companions are driven by the same call.
    if (state.battle->aiDelay < 1)
        enemyTurn(state, db, entity->id, events);
    else
        --state.battle->aiDelay;
}

}  // namespace bw
