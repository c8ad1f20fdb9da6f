// The other ship's turn. Its draws, in order: the run, or the hit, then the damage, then whether a
// system took it, then which one.
#include "engine/sim/ships/ship_turn.hpp"

#include <algorithm>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/ship_stats.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/ships/ship_fight.hpp"
#include "engine/sim/effects/var_changes.hpp"

namespace bw {
namespace {

// Their hull as a percentage of its whole; a ship of one hull point counts it as its percent.
std::int64_t hullPercent(const ShipBattle& fight, const OtherShip& ship) {
    // Widened to 64 bits before multiplying, so a large hull can't overflow. The division drops
    // the fraction: 7 of 30 gives 700 / 30 = 23, which already meets a threshold of 23.
    return std::int64_t{fight.hull} * 100 / (ship.hull < 2 ? 1 : ship.hull);
}

// One draw decides it. Success ends the fight as escaped; failure only logs, and since `act`
// returns straight after, a failed run costs this ship its shot.
void tryToRun(GameState& state, const ContentDB& db, const OtherShip& ship, const ShipStats& ours,
              std::uint32_t actor, EventList& events) {
    const std::string& engines = db.config.ship.engines;
    // A dead ship behind them makes running easy.
    const std::int64_t base = !engines.empty() && getVar(&state, db, engines) < 1 ? 60 : 30;
    const ShipBattle& fight = *state.shipBattle;
    // With running engines on our side, range 2, their flee 10 and ours 9, this is 30 + 10 + 30 -
    // 4 = 66 before the clamp; our half is integer division.
    const std::int32_t chance =
        clampShipChance(base + ship.stats.flee + std::int64_t{15} * fight.range - ours.flee / 2);
    if (state.rng.chance(chance)) {
        endShipFight(state, db, ship, ShipFightOutcome::Escaped, ship.name + " runs for it, and gets away.", actor,
                     events);
        return;
    }
    addShipLogLine(*state.shipBattle, ship.name + " tries to run. You stay on it.");
}

// One step toward the range it likes, while its engines still run; true when it moved.
bool steer(ShipBattle& fight, const OtherShip& ship) {
    if (fight.engines < 1 || fight.range == ship.range) return false;
    const bool away = fight.range < ship.range;
    // A single step even when the gap is wider: at range 1 with 3 preferred it goes to 2 this
    // turn. The log line below names the range after the step.
    fight.range += away ? 1 : -1;
    addShipLogLine(fight, ship.name + (away ? " pulls away: " : " closes in: ") + std::string(shipRangeName(fight.range)) +
                              ".");
    return true;
}

// A system hit takes three times the damage off the engines or the guns, in percent.
void damageSystem(GameState& state, const ContentDB& db, bool engines, std::int32_t dmg, std::string& line,
                  EventList& events) {
    const std::string& var = engines ? db.config.ship.engines : db.config.ship.guns;
    if (var.empty()) return;
    // Floored at zero when stored: damage 12 against 30% leaves 30 - 36 = -6, written as 0. The
    // text goes onto the caller's line, so hit and system share one log entry.
    const std::int64_t left = std::int64_t{getVar(&state, db, var)} - std::int64_t{3} * dmg;
    setVarReporting(state, db, var, clampedInt32(std::max<std::int64_t>(left, 0)), events);
    line += (engines ? " The engines take it: " : " The guns take it: ") + std::to_string(getVar(&state, db, var)) + "%.";
}

// A miss uses one draw and leaves early, so the number of draws taken from the state's generator
// depends on the result.
void fire(GameState& state, const ContentDB& db, const OtherShip& ship, const ShipStats& ours, std::int32_t base,
          std::uint32_t actor, EventList& events) {
    const ShipBattle& fight = *state.shipBattle;
    const std::int32_t chance = theirShotChance(state, db, fight, ship, ours, base, fight.evading);
    if (!state.rng.chance(chance)) {
        addShipLogLine(*state.shipBattle, ship.name + " fires. A miss.");
        events.push_back(ShipShot{false, false, 0, 0, chance});
        return;
    }
    const std::int32_t d = ship.stats.damage;
    // A quarter either way, in whole points: damage 10 rolls between 8 and 12, damage 3 is always
    // 3. Below 1 nothing is drawn, yet the floor of 1 after armour still applies.
    const std::int32_t rolled = d < 1 ? 0 : state.rng.range(d - d / 4, clampedSum(d, d / 4));
    const std::int32_t dmg = std::max(1, clampedInt32(std::int64_t{rolled} - ours.armour));
    const std::string& hullVar = db.config.ship.hull;
    const std::int64_t hullLeft = std::int64_t{hullVar.empty() ? 0 : getVar(&state, db, hullVar)} - dmg;
    setVarReporting(state, db, hullVar, clampedInt32(std::max<std::int64_t>(hullLeft, 0)), events);
    std::string line = ship.name + " hits you: hull -" + std::to_string(dmg) + ".";
    std::uint8_t part = 0;
    // A quarter of hits reach a system, split evenly between engines (part 1) and guns (part 2);
    // part 0 means the hull alone.
    if (state.rng.chance(25)) {
        const bool engines = state.rng.chance(50);
        part = engines ? 1 : 2;
        damageSystem(state, db, engines, dmg, line, events);
    }
    addShipLogLine(*state.shipBattle, std::move(line));
    // Pushed before the fight is ended, so the fatal shot precedes whatever events the ending
    // adds.
    events.push_back(ShipShot{false, true, dmg, part, chance});
    if (hullLeft < 1) endShipFight(state, db, ship, ShipFightOutcome::Lost, "The hull gives. It's over.", actor, events);
}

// Striking is tested before running, so it wins when both thresholds are met: with `yieldAt` 20
// and `fleeAt` 40, 35% runs and 20% strikes. A threshold below 1 switches that choice off.
void act(GameState& state, const ContentDB& db, const OtherShip& ship, std::uint32_t actor, EventList& events) {
    const ShipStats ours = shipStats(state, db);
    const std::int64_t percent = hullPercent(*state.shipBattle, ship);
    if (ship.yieldAt >= 1 && percent <= ship.yieldAt) {
        strikeColours(state, db, ship, actor, events);
        return;
    }
    if (state.shipBattle->engines >= 1 && ship.fleeAt >= 1 && percent <= ship.fleeAt) {
        tryToRun(state, db, ship, ours, actor, events);
        return;
    }
    // Steering comes first because the shot is then worked out at the new range, and having moved
    // lowers its base from 60 to 45. It happens even when the guns are gone.
    const std::int32_t base = steer(*state.shipBattle, ship) ? 45 : 60;
    if (state.shipBattle->guns >= 1) fire(state, db, ship, ours, base, actor, events);
}

}  // namespace

void otherShipTurn(GameState& state, const ContentDB& db, std::uint32_t actor, EventList& events) {
    if (!state.shipBattle || state.shipBattle->over != ShipFightOutcome::None) return;
    const OtherShip* ship = fightingShip(state, db);
    if (ship == nullptr) return;
    if (!state.shipBattle->yielded) act(state, db, *ship, actor, events);
    // The fight is looked up again because `act` may have ended it.
    if (state.shipBattle) state.shipBattle->round = clampedSum(state.shipBattle->round, 1);
}

}  // namespace bw
