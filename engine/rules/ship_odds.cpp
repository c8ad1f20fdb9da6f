// The order menu's numbers come from the same terms the fight rolls with (ship_stats.hpp) and its
// flags from the order checks, so what the menu offers is what the command accepts.
#include "engine/rules/ship_odds.hpp"

#include "engine/rules/ship_order_checks.hpp"
#include "engine/rules/ship_stats.hpp"

namespace bw {

ShipFightOdds shipFightOdds(const GameState& state, const ContentDB& db) {
    ShipFightOdds odds;
    const OtherShip* ship = fightingShip(state, db);
    if (ship == nullptr) return odds;
    const ShipBattle& battle = *state.shipBattle;
    const ShipStats ours = shipStats(state, db);
    odds.hullShot = ourShotChance(battle, *ship, ours, 0);
    odds.driveShot = ourShotChance(battle, *ship, ours, 1);
    odds.gunsShot = ourShotChance(battle, *ship, ours, 2);
    if (battle.guns >= 1 && !battle.yielded) odds.theirShot = theirShotChance(state, db, battle, *ship, ours, 60, false);
    odds.runChance = ourRunChance(state, db, battle, *ship, ours);
    const auto open = [&](ShipOrderKind order) {
        return shipOrderRefusal(state, db, static_cast<std::uint8_t>(order), 0).empty();
    };
    odds.canFire = open(ShipOrderKind::Fire);
    odds.canCloseIn = open(ShipOrderKind::CloseIn);
    odds.canOpenRange = open(ShipOrderKind::OpenRange);
    odds.canPatch = open(ShipOrderKind::Patch);
    odds.canHail = open(ShipOrderKind::Hail);
    odds.canBoard = open(ShipOrderKind::Board);
    odds.canRun = open(ShipOrderKind::Run);
    odds.canLetGo = open(ShipOrderKind::LetGo);
    return odds;
}

}  // namespace bw
