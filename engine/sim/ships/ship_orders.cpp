// The orders of the players' ship. The draws of one order come in a fixed order (our hit, our damage,
// then the other ship's turn), so a fight replays the same from the same state.
#include "engine/sim/ships/ship_orders.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/ship_order_checks.hpp"
#include "engine/rules/ship_stats.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/interaction/conversation.hpp"
#include "engine/sim/start/map_entry.hpp"
#include "engine/sim/ships/ship_fight.hpp"
#include "engine/sim/ships/ship_turn.hpp"
#include "engine/sim/effects/var_changes.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// Plays one order of the players' ship and settles whether the other ship answers it.
// shipOrderApply sends Leave down its own path, which clears the record and moves the players on;
// other orders go through carryOut, whose result says whether otherShipTurn follows. The enemy's
// hull, engines and guns live in the fight record, while our own hull is a world variable. Orders
// act as the ordering player's entity, or the first player's when that slot is missing. An order
// that ends the fight does so through endShipFight, whose effects may replace the record, so
// references to it are not used afterwards.
std::uint32_t orderActor(const GameState& state, std::uint8_t player) {
    if (const PlayerSlot* slot = state.findPlayer(player)) return slot->entity;
    if (const PlayerSlot* first = state.findPlayer(0)) return first->entity;
    return 0;
}

void leave(GameState& state, const ContentDB& db, EventList& events) {
    // The outcome and the ship both come from the record, so they are read before it is cleared.
    const ShipFightOutcome outcome = state.shipBattle->over;
    const OtherShip* ship = fightingShip(state, db);
    state.shipBattle.reset();
    if (ship == nullptr) return;
    const Effects* effects = shipOutcomeEffects(*ship, outcome);
    // A copy, because entering a map can change state.map and the event must name the map left
    // behind.
    const std::string from = state.map;
    const bool aboard = outcome == ShipFightOutcome::Boarded || outcome == ShipFightOutcome::Taken;
    // A boarding map takes precedence over any travel in the outcome's effects. Without one, a
    // boarded or taken ship falls through to that travel like any other outcome.
    if (aboard && !ship->boardMap.empty()) {
        // A deck boarded before is a new ship now.
        state.forgetMap(ship->boardMap);
        if (!enterMap(state, db, ship->boardMap, ship->boardSpawn))
            events.push_back(MapChanged{from, ship->boardMap, ship->boardSpawn});
        return;
    }
    // endShipFight has already run these effects; what is carried out here is just the move they
    // put off.
    if (effects == nullptr) return;
    // Travel wins when both are given; castOff counts only without it, and only if the survey map
    // has locations.
    if (effects->travel) {
        if (!enterMap(state, db, effects->travel->map, effects->travel->spawn))
            events.push_back(MapChanged{from, effects->travel->map, effects->travel->spawn});
    } else if (effects->castOff && !db.surveyMap.locations.empty()) {
        state.enterSurveyMap(db);
        events.push_back(EnteredSurveyMap{});
    }
}

// Our damage at full guns, scaled by the guns' percent and spread by a quarter either way.
std::int32_t rollOurDamage(GameState& state, const ContentDB& db, const ShipStats& ours) {
    const std::string& guns = db.config.ship.guns;
    // A config without a guns variable counts as full guns, and a value above 100 gives no extra.
    const std::int32_t g = guns.empty() ? 100 : std::min(getVar(&state, db, guns), 100);
    // Guns below 1 return before the generator is used, so no damage draw is spent.
    if (g < 1) return 0;
    // Guns scale damage from half to full: at 40 percent the factor is 40 / 2 + 50 = 70, so a
    // damage of 20 gives 14. The spread is 14 / 4 = 3, which makes the bounds of the roll 11 and
    // 17.
    const std::int32_t v = std::max(1, clampedInt32(std::int64_t{g / 2 + 50} * ours.damage / 100));
    return state.rng.range(v - v / 4, clampedSum(v, v / 4));
}

// What a hit on the part does to them, and the line it reads as; a part outside 0..2 is hit nowhere.
std::string hitPart(ShipBattle& fight, std::uint8_t part, std::int32_t dmg) {
    const std::string amount = std::to_string(dmg);
    switch (part) {
        case 0:
            // The hull may go below zero here; fire tests for that and sets it to 0.
            fight.hull = clampedInt32(std::int64_t{fight.hull} - dmg);
            return "A hit amidships: their hull -" + amount + ".";
        case 1:
            // Aiming at a system halves the hull damage, rounded down: a hit of 7 takes 3 from the
            // hull and 7 from the engines. A hit of 1 leaves the hull as it was.
            fight.hull = clampedInt32(std::int64_t{fight.hull} - dmg / 2);
            // Floored at 0, which is the value the line below tests to report a dead drive.
            fight.engines = std::max(0, clampedInt32(std::int64_t{fight.engines} - dmg));
            return fight.engines == 0 ? "Their drive goes dark. They're dead in the water."
                                      : "A hit in their drive: engines -" + amount + ".";
        case 2:
            fight.hull = clampedInt32(std::int64_t{fight.hull} - dmg / 2);
            fight.guns = std::max(0, clampedInt32(std::int64_t{fight.guns} - dmg));
            return fight.guns == 0 ? "Their guns go quiet." : "A hit on their guns: -" + amount + ".";
        default:
            return {};
    }
}

// True when the shot destroyed them and the order ends there.
bool fire(GameState& state, const ContentDB& db, const OtherShip& ship, const ShipStats& ours, std::uint8_t part,
          std::uint32_t actor, EventList& events) {
    // Worked out once, so the chance rolled against is the same one the event reports, hit or
    // miss.
    const std::int32_t chance = ourShotChance(*state.shipBattle, ship, ours, part);
    if (!state.rng.chance(chance)) {
        addShipLogLine(*state.shipBattle, "You fire. A miss.");
        events.push_back(ShipShot{true, false, 0, part, chance});
        return false;
    }
    // A hit does at least 1: a roll of 5 against armour 8 would be -3 and counts as 1.
    const std::int32_t dmg = std::max(1, clampedInt32(std::int64_t{rollOurDamage(state, db, ours)} - ship.stats.armour));
    ShipBattle& fight = *state.shipBattle;
    addShipLogLine(fight, hitPart(fight, part, dmg));
    events.push_back(ShipShot{true, true, dmg, part, chance});
    // Tested after a hit on any part, since engine and gun hits wear down the hull as well.
    if (fight.hull >= 1) return false;
    // Set to 0 before the fight ends, so the effects that run then don't find a negative hull.
    fight.hull = 0;
    endShipFight(state, db, ship, ShipFightOutcome::Destroyed, ship.name + " comes apart.", actor, events);
    return true;
}

void moveRange(ShipBattle& fight, std::int32_t step) {
    // A saved fight may hold any range at all; the step must not carry it past the int's edge.
    fight.range = std::clamp(clampedSum(fight.range, step), 0, 2);
    // Logged even when the range was already at its end: closing in from 0 stays at 0 and still
    // uses up the order.
    addShipLogLine(fight, std::string(step < 0 ? "You close in: " : "You open the range: ") +
                              std::string(shipRangeName(fight.range)) + ".");
}

void patch(GameState& state, const ContentDB& db, const ShipStats& ours, std::uint32_t actor, EventList& events) {
    const ShipConfig& config = db.config.ship;
    Entity* owner = state.findEntity(actor);
    // The tests run left to right, so a part is removed only when the config names one and the
    // actor has an inventory. The event is pushed only if one was really taken.
    if (!config.parts.empty() && owner != nullptr && owner->inventory &&
        removeItems(owner->inventory->items, config.parts, 1) == 1) {
        // The part taken may have been the last of an equipped item, so the slots are checked
        // again.
        unequipMissing(*owner->inventory);
        events.push_back(ItemsMoved{actor, config.parts, 1, ItemsMovedReason::TakenAway});
    }
    const std::int32_t was = config.hull.empty() ? 0 : getVar(&state, db, config.hull);
    const std::int32_t whole = config.hullMax.empty() ? 0 : getVar(&state, db, config.hullMax);
    // Capped at the full hull: from 55 with a repair of 10 and a maximum of 60 it ends at 60, and
    // the log says +5, the real gain.
    const std::int32_t now = std::min(clampedSum(was, ours.repair), whole);
    setVarReporting(state, db, config.hull, now, events);
    addShipLogLine(*state.shipBattle,
                   "You patch the hull: +" + std::to_string(std::int64_t{now} - was) + ".");
}

void hail(GameState& state, const ContentDB& db, const OtherShip& ship, std::uint8_t player, EventList& events) {
    const auto answering = std::find_if(state.entities.begin(), state.entities.end(),
                                        [&](const Entity& entity) { return entity.instance == ship.hail; });
    // The empty name has to be ruled out even when an entity was found: recruited companions have
    // an empty instance, so an empty hail could match one of them.
    if (!ship.hail.empty() && answering != state.entities.end()) {
        const std::uint32_t npc = answering->id;
        const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *answering);
        if (def && !def->dialogue.empty()) startConversation(state, db, player, npc, def->dialogue, events);
    }
    // Looks at the state instead of a result, so it covers a missing entity, a missing template,
    // one without dialogue and a conversation that didn't open. The fight is tested again because
    // starting a conversation may have changed it.
    if (!state.conversation && state.shipBattle) addShipLogLine(*state.shipBattle, "Nobody answers.");
}

// Carries out an order other than leaving; true when the other ship takes its turn after it.
bool carryOut(GameState& state, const ContentDB& db, const OtherShip& ship, const ShipOrder& order,
              std::uint8_t player, std::uint32_t actor, EventList& events) {
    const ShipStats ours = shipStats(state, db);
    ShipBattle& fight = *state.shipBattle;
    // Evading holds until the next order that comes through here; even a hail, which costs no
    // turn, ends it. Evade sets it again.
    fight.evading = false;
    switch (static_cast<ShipOrderKind>(order.order)) {
        case ShipOrderKind::Fire:
            // Negated because fire returns true when the enemy is destroyed, and then nobody is
            // left to take a turn.
            return !fire(state, db, ship, ours, order.part, actor, events);
        case ShipOrderKind::Evade:
            fight.evading = true;
            addShipLogLine(fight, "You throw the ship about.");
            return true;
        case ShipOrderKind::CloseIn:
            moveRange(fight, -1);
            return true;
        case ShipOrderKind::OpenRange:
            moveRange(fight, 1);
            return true;
        case ShipOrderKind::Patch:
            patch(state, db, ours, actor, events);
            return true;
        case ShipOrderKind::Hail:
            hail(state, db, ship, player, events);
            return false;
        case ShipOrderKind::Board:
            // Both outcomes share onBoard and the boarding map; the yielded mark decides which one
            // is recorded and how the log tells it.
            if (fight.yielded)
                endShipFight(state, db, ship, ShipFightOutcome::Taken, "You come alongside and go aboard.", actor, events);
            else
                endShipFight(state, db, ship, ShipFightOutcome::Boarded, "Grapples. You go aboard.", actor, events);
            return false;
        case ShipOrderKind::Run:
            // A failed run costs the round: the fight goes on and the other ship takes its turn.
            if (state.rng.chance(ourRunChance(state, db, fight, ship, ours))) {
                endShipFight(state, db, ship, ShipFightOutcome::Fled, "You run for it, and get clear.", actor, events);
                return false;
            }
            addShipLogLine(fight, "You run for it. They stay on you.");
            return true;
        case ShipOrderKind::GiveUp:
            endShipFight(state, db, ship, ShipFightOutcome::GaveUp, "You signal that you give up.", actor, events);
            return false;
        case ShipOrderKind::LetGo:
            endShipFight(state, db, ship, ShipFightOutcome::LetGo, "You let " + ship.name + " go.", actor, events);
            return false;
        // shipOrderApply handles Leave before it calls carryOut; the case is here to complete the
        // switch.
        case ShipOrderKind::Leave:
            return false;
    }
    return true;  // an order past the last: nothing of ours, but the round still passes to them
}

}  // namespace

CommandVerdict shipOrderValidate(const GameState& state, const ContentDB& db, const ShipOrder& order,
                                 std::uint8_t player) {
    std::string refusal = shipOrderRefusal(state, db, order.order, player);
    return refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(std::move(refusal));
}

EventList shipOrderApply(GameState& state, const ContentDB& db, const ShipOrder& order, std::uint8_t player) {
    EventList events;
    if (!state.shipBattle) return events;
    // Tested before the ship is looked up, so a fight whose ship is no longer in the content can
    // still be left: leave clears the record either way.
    if (order.order == static_cast<std::uint8_t>(ShipOrderKind::Leave)) {
        leave(state, db, events);
        return events;
    }
    const OtherShip* ship = fightingShip(state, db);
    if (ship == nullptr) return events;
    const std::uint32_t actor = orderActor(state, player);
    // The other ship adds to the same list, so its events follow those of our order.
    if (carryOut(state, db, *ship, order, player, actor, events)) otherShipTurn(state, db, actor, events);
    return events;
}

CommandVerdict validateShipOrder(const CommandContext& context, const ShipOrder& command) {
    return shipOrderValidate(context.state, context.db, command, context.player);
}

EventList applyShipOrder(const ApplyContext& context, const ShipOrder& command) {
    return shipOrderApply(context.state, context.db, command, context.player);
}

}  // namespace bw
