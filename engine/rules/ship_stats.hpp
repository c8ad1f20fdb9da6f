// The players' ship in a fight: its stats with the bonuses that count now, the other ship it fights,
// and the chances both sides work with. The odds the order menu shows and the rolls of the fight
// itself come from these same terms, so the menu never promises what the fight won't roll.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/config/game_config.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The first ship of that id in the configuration's ship section; null when there is none.
const OtherShip* findOtherShip(const GameConfig& config, std::string_view id);

// The ship of the fight in the state; null when no fight is on or its ship is no longer configured.
const OtherShip* fightingShip(const GameState& state, const ContentDB& db);

// The bonuses whose condition holds for player 0 (upgrades, crew), in configuration order.
std::vector<const ShipBonus*> activeShipBonuses(const GameState& state, const ContentDB& db);

// The base stats plus, field by field, the additions of the active bonuses.
ShipStats shipStats(const GameState& state, const ContentDB& db);

// A rolled chance kept within 5..95: no shot or escape that is left to luck is ever certain either way.
std::int32_t clampShipChance(std::int64_t chance);

// Our engines as a percentage in 0..100; 100 when the configuration names no engines variable.
std::int32_t ourEnginesPercent(const GameState& state, const ContentDB& db);

// Our shot at a part of theirs (0 hull, the rest count as the smaller drive and guns): harder at
// range and against a ship whose engines still let it dodge.
std::int32_t ourShotChance(const ShipBattle& battle, const OtherShip& ship, const ShipStats& ours, std::int32_t part);

// Their shot at us from a base (60 standing still, 45 after moving), less our evasion as our
// engines allow it and 25 more while we throw the ship about.
std::int32_t theirShotChance(const GameState& state, const ContentDB& db, const ShipBattle& battle,
                             const OtherShip& ship, const ShipStats& ours, std::int32_t base, bool evading);

// Our chance to run: certain once they struck or lie dead in the water, else better with our
// engines, our flee and the range, worse while their engines hold.
std::int32_t ourRunChance(const GameState& state, const ContentDB& db, const ShipBattle& battle,
                          const OtherShip& ship, const ShipStats& ours);

}  // namespace bw
