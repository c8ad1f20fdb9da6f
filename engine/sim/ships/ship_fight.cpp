// Starting, striking, peace and the end of a fight between ships. Effects run here may start,
// settle or end the fight themselves, so the record is looked up again after every run.
#include "engine/sim/ships/ship_fight.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/rules/ship_stats.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/effects/var_changes.hpp"

namespace bw {
namespace {

// Keeps a ship fight in one optional record on the game state: absent, going on while its outcome
// is None, or decided but still held. startFight fills the record, strikeColours marks it as
// yielded, endShipFight sets the outcome and leaves it in place, and makePeace removes it. Where a
// step runs content effects it does so last, after the log, the result variable and its events,
// because those effects can act on the fight themselves.
bool fightGoingOn(const GameState& state) {
    return state.shipBattle && state.shipBattle->over == ShipFightOutcome::None;
}

void startFight(GameState& state, const ContentDB& db, const OtherShip& ship, EventList& events) {
    // Built apart and moved in whole, so nothing of an earlier fight, such as its log or yielded
    // mark, carries over.
    ShipBattle fight;
    fight.ship = ship.id;
    fight.hull = ship.hull;
    fight.engines = ship.engines;
    fight.guns = ship.guns;
    // Content may give any number; 5 starts at 2, the farthest range.
    fight.range = std::clamp(ship.startRange, 0, 2);
    fight.round = 1;
    if (!ship.text.empty()) addShipLogLine(fight, ship.text);
    state.shipBattle = std::move(fight);
    setShipResult(state, db, ship, "fighting", events);
    events.push_back(ShipFightStarted{ship.id});
}

void makePeace(GameState& state, const ContentDB& db, const OtherShip& ship, EventList& events) {
    setShipResult(state, db, ship, enumName(ShipFightOutcome::Peace), events);
    events.push_back(LogLine{ship.name + " goes on its way, and so do you."});
    events.push_back(ShipFightEnded{ShipFightOutcome::Peace});
    // The record is dropped without an outcome being set on it, so there is nothing left for a
    // Leave order to act on.
    state.shipBattle.reset();
}

}  // namespace

std::string_view shipRangeName(std::int32_t range) {
    static constexpr std::array<std::string_view, 3> kNames = {"close", "middling range", "long range"};
    return kNames[static_cast<std::size_t>(std::clamp(range, 0, 2))];
}

void addShipLogLine(ShipBattle& fight, std::string line) {
    fight.log.push_back(std::move(line));
    // Cuts from the front: with 9 lines the erase ends at index 1, so just the oldest goes. A
    // longer log is cut down in one step.
    if (fight.log.size() > kShipLogLines)
        fight.log.erase(fight.log.begin(), fight.log.end() - static_cast<std::ptrdiff_t>(kShipLogLines));
}

const Effects* shipOutcomeEffects(const OtherShip& ship, ShipFightOutcome outcome) {
    // With no default label, a compiler can warn when a new outcome isn't handled here.
    switch (outcome) {
        case ShipFightOutcome::Destroyed:
            return &ship.onDestroyed;
        case ShipFightOutcome::Escaped:
            return &ship.onEscaped;
        case ShipFightOutcome::Boarded:
        case ShipFightOutcome::Taken:
            return &ship.onBoard;
        case ShipFightOutcome::LetGo:
            return &ship.onLetGo;
        case ShipFightOutcome::Fled:
            return &ship.onFled;
        case ShipFightOutcome::GaveUp:
            return &ship.onGaveUp;
        case ShipFightOutcome::Lost:
            return &ship.onLost;
        case ShipFightOutcome::None:
        case ShipFightOutcome::Peace:
            break;
    }
    return nullptr;
}

void setShipResult(GameState& state, const ContentDB& db, const OtherShip& ship, std::string_view value,
                   EventList& events) {
    if (ship.result.empty()) return;
    const WorldVariable* variable = db.worldState.findVariable(ship.result);
    // -1 stands for a missing variable, so one test covers that and an unlisted name; 0 is a valid
    // index.
    const std::int32_t index = variable ? variable->enumIndex(value) : -1;
    if (index >= 0) setVarReporting(state, db, ship.result, index, events);
}

void strikeColours(GameState& state, const ContentDB& db, const OtherShip& ship, std::uint32_t actor,
                   EventList& events) {
    if (!state.shipBattle || state.shipBattle->yielded) return;
    // Set before onYield runs, so effects that ask for the yield again return at the check above
    // instead of running onYield without end.
    state.shipBattle->yielded = true;
    std::string line = ship.name + " strikes its colours.";
    addShipLogLine(*state.shipBattle, line);
    events.push_back(LogLine{std::move(line)});
    setShipResult(state, db, ship, "yielded", events);
    runEffects(state, db, ship.onYield, actor, events);
}

void endShipFight(GameState& state, const ContentDB& db, const OtherShip& ship, ShipFightOutcome outcome,
                  std::string line, std::uint32_t actor, EventList& events) {
    if (!state.shipBattle) return;
    // Decided before the effects run, so a ship action among them sees no fight going on and may
    // start a new one.
    state.shipBattle->over = outcome;
    addShipLogLine(*state.shipBattle, line);
    events.push_back(LogLine{std::move(line)});
    setShipResult(state, db, ship, enumName(outcome), events);
    events.push_back(ShipFightEnded{outcome});
    if (const Effects* effects = shipOutcomeEffects(ship, outcome)) runEffects(state, db, *effects, actor, events);
}

void runShipAction(GameState& state, const ContentDB& db, const ShipAction& action, std::uint32_t actor,
                   EventList& events) {
    // While a fight is going on, a request for another battle is passed over, and the yield and
    // peace of the same action apply to the current fight.
    if (!action.battle.empty() && !fightGoingOn(state)) {
        if (const OtherShip* ship = findOtherShip(db.config, action.battle)) startFight(state, db, *ship, events);
    }
    if (!fightGoingOn(state)) return;
    // Taken from the record, not from the action's battle name, which may be empty or name a ship
    // that was not started.
    const OtherShip* ship = fightingShip(state, db);
    if (ship == nullptr) return;
    if (action.yield) strikeColours(state, db, *ship, actor, events);
    // `onYield` may have settled the fight already.
    if (action.peace && fightGoingOn(state)) makePeace(state, db, *ship, events);
}

}  // namespace bw
