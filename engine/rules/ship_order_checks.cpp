// The checks of a ship's orders, in their fixed order: the first that fails is the refusal.
#include "engine/rules/ship_order_checks.hpp"

#include <algorithm>

#include "engine/rules/ship_stats.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// A variable of the ship section: its value when the section names one, else the fallback.
std::int32_t shipVar(const GameState& state, const ContentDB& db, const std::string& id, std::int32_t fallback) {
    return id.empty() ? fallback : getVar(&state, db, id);
}

std::string fireRefusal(const GameState& state, const ContentDB& db) {
    const ShipConfig& ship = db.config.ship;
    if (!ship.guns.empty() && getVar(&state, db, ship.guns) <= 0) return "the guns are out";
    if (shipStats(state, db).damage <= 0) return "nothing aboard to shoot with";
    return {};
}

std::string patchRefusal(const GameState& state, const ContentDB& db, std::uint8_t player) {
    const ShipConfig& ship = db.config.ship;
    if (ship.hull.empty() || getVar(&state, db, ship.hull) >= shipVar(state, db, ship.hullMax, 0))
        return "the hull's whole";
    if (shipStats(state, db).repair <= 0) return "nobody aboard to patch it";
    if (!ship.parts.empty()) {
        const Entity* character = state.playerCharacter(player);
        if (character == nullptr || !character->inventory || countItem(character->inventory->items, ship.parts) < 1)
            return "no spare parts";
    }
    return {};
}

bool someoneAnswers(const GameState& state, const std::string& hail) {
    if (hail.empty()) return false;
    return std::any_of(state.entities.begin(), state.entities.end(), [&](const Entity& entity) {
        return entity.instance == hail && !(entity.combat && entity.combat->dead);
    });
}

std::string boardRefusal(const OtherShip& ship, const ShipBattle& battle) {
    if (ship.boardMap.empty()) return "nothing there to board";
    if (battle.yielded) return {};
    if (battle.engines <= 0 && battle.range == 0) return {};
    if (battle.engines > 0) return "they're under way: stop their engines first";
    return "close in first";
}

}  // namespace

std::string shipOrderRefusal(const GameState& state, const ContentDB& db, std::uint8_t order, std::uint8_t player) {
    if (!state.shipBattle) return "no fight between ships";
    const ShipBattle& battle = *state.shipBattle;
    const OtherShip* ship = findOtherShip(db.config, battle.ship);
    const bool leaving = order == static_cast<std::uint8_t>(ShipOrderKind::Leave);
    // A fight whose ship the content no longer has (a game updated under a save) can only be left:
    // nothing else could ever end it, and it holds the party in place while it lasts.
    if (ship == nullptr && !leaving) return "no such ship";
    if (state.findPlayer(player) == nullptr) return "no such player";
    if (state.conversation) return "on the comms";
    const bool over = battle.over != ShipFightOutcome::None;
    if (leaving) return over || ship == nullptr ? std::string() : "still fighting";
    if (over) return "it's over";
    // Unlike the odds, the checks take the variable's value as it stands: only dead engines matter.
    const std::int32_t ourEngines = shipVar(state, db, db.config.ship.engines, 100);
    if (order > static_cast<std::uint8_t>(ShipOrderKind::Leave)) return "no such order";
    switch (static_cast<ShipOrderKind>(order)) {
        case ShipOrderKind::Fire:
            return fireRefusal(state, db);
        case ShipOrderKind::Evade:
        case ShipOrderKind::GiveUp:
            return {};
        case ShipOrderKind::CloseIn:
            if (battle.range == 0) return "as close as it gets";
            return ourEngines <= 0 ? "the engines are dead" : std::string();
        case ShipOrderKind::OpenRange:
            if (battle.range == 2) return "as far off as it gets";
            return ourEngines <= 0 ? "the engines are dead" : std::string();
        case ShipOrderKind::Patch:
            return patchRefusal(state, db, player);
        case ShipOrderKind::Hail:
            return someoneAnswers(state, ship->hail) ? std::string() : "nobody answers";
        case ShipOrderKind::Board:
            return boardRefusal(*ship, battle);
        case ShipOrderKind::Run:
            if (ourEngines > 0 || battle.yielded || battle.engines <= 0) return {};
            return "the engines are dead";
        case ShipOrderKind::LetGo:
            return battle.yielded ? std::string() : "they haven't struck";
        case ShipOrderKind::Leave:
            break;
    }
    return {};
}

}  // namespace bw
