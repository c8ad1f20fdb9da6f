// Ship stats and the chances of a fight between ships. Content values are summed in 64 bits before
// the chance clamp, so extreme bonuses give extreme odds, never an overflow.
#include "engine/rules/ship_stats.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Folds one bonus into the running total in place. A stat added to ShipStats needs its own line
// here, or bonuses to it would be dropped silently.
void addStats(ShipStats& total, const ShipStats& add) {
    total.aim = clampedSum(total.aim, add.aim);
    total.evade = clampedSum(total.evade, add.evade);
    total.damage = clampedSum(total.damage, add.damage);
    total.armour = clampedSum(total.armour, add.armour);
    total.repair = clampedSum(total.repair, add.repair);
    total.board = clampedSum(total.board, add.board);
    total.flee = clampedSum(total.flee, add.flee);
}

// How much their evasion counts: in proportion to the engines they have left.
std::int64_t evadeTerm(const ShipBattle& battle, const OtherShip& ship) {
    // A ship configured with no engines gets no evasion, and the division below never meets a
    // zero.
    if (ship.engines < 1) return 0;
    // Multiplying before dividing keeps the fraction: evade 30 with 2 of 3 engines left is 60 / 3
    // = 20. A negative engine count is read as 0, so it can't flip the sign of the term.
    return std::int64_t{ship.stats.evade} * std::max(battle.engines, 0) / ship.engines;
}

}  // namespace

// The result points into the configuration's own list, so it holds only while that list is neither
// changed nor destroyed.
const OtherShip* findOtherShip(const GameConfig& config, std::string_view id) {
    const std::vector<OtherShip>& ships = config.ship.ships;
    const auto found = std::find_if(ships.begin(), ships.end(), [&](const OtherShip& ship) { return ship.id == id; });
    return found == ships.end() ? nullptr : &*found;
}

const OtherShip* fightingShip(const GameState& state, const ContentDB& db) {
    return state.shipBattle ? findOtherShip(db.config, state.shipBattle->ship) : nullptr;
}

std::vector<const ShipBonus*> activeShipBonuses(const GameState& state, const ContentDB& db) {
    std::vector<const ShipBonus*> active;
    // One context serves the whole loop, so the bonuses are all judged against the same state.
    const ConditionContext context = conditionContext(state, db);
    for (const ShipBonus& bonus : db.config.ship.bonuses)
        if (evaluateCondition(bonus.when, context)) active.push_back(&bonus);
    return active;
}

ShipStats shipStats(const GameState& state, const ContentDB& db) {
    ShipStats total = db.config.ship.base;
    for (const ShipBonus* bonus : activeShipBonuses(state, db)) addStats(total, bonus->add);
    return total;
}

std::int32_t clampShipChance(std::int64_t chance) {
    // The clamp comes before the narrowing cast, so a huge 64-bit sum can't wrap into a plausible
    // chance. 5 and below give 5, and 6 is the first low value to pass unchanged.
    if (chance < 6) return 5;
    if (chance > 95) return 95;
    return static_cast<std::int32_t>(chance);
}

std::int32_t ourEnginesPercent(const GameState& state, const ContentDB& db) {
    const std::string& engines = db.config.ship.engines;
    if (engines.empty()) return 100;
    return std::clamp(getVar(&state, db, engines), 0, 100);
}

std::int32_t ourShotChance(const ShipBattle& battle, const OtherShip& ship, const ShipStats& ours, std::int32_t part) {
    // With aim 10, an evasion term of 20 and range 1, a hull shot has 60 + 10 - 20 - 10 = 40
    // percent, and a shot at another part 25.
    const std::int64_t base = part == 0 ? 60 : 45;
    return clampShipChance(base + ours.aim - evadeTerm(battle, ship) - std::int64_t{10} * battle.range);
}

std::int32_t theirShotChance(const GameState& state, const ContentDB& db, const ShipBattle& battle,
                             const OtherShip& ship, const ShipStats& ours, std::int32_t base, bool evading) {
    // Our evasion shrinks with our engines: evade 30 at 50 percent counts as 15. Against aim 10
    // from base 60 at range 1, that leaves 10 + 60 - 15 - 10 = 45, or 20 while evading.
    const std::int64_t ourEvade = std::int64_t{ours.evade} * ourEnginesPercent(state, db) / 100;
    return clampShipChance(std::int64_t{ship.stats.aim} + base - ourEvade - std::int64_t{10} * battle.range -
                           (evading ? 25 : 0));
}

std::int32_t ourRunChance(const GameState& state, const ContentDB& db, const ShipBattle& battle,
                          const OtherShip& ship, const ShipStats& ours) {
    // Returning here skips the clamp, which would cut a certain escape to 95.
    if (battle.yielded || battle.engines < 1) return 100;
    const bool hasEngines = !db.config.ship.engines.empty();
    // Engines at 100, 50 and 0 percent give 40, 30 and 20. Without an engines variable the drive
    // is 40, the same as undamaged engines.
    const std::int64_t drive = hasEngines ? 30 + (ourEnginesPercent(state, db) - 50) / 5 : 40;
    // Their remaining engines as a percentage, of which a fifth counts below. A configured count
    // below 1 gives 0 instead of a division by zero.
    const std::int64_t theirs = ship.engines < 1 ? 0 : std::int64_t{battle.engines} * 100 / ship.engines;
    // With both ships' engines whole, our flee 0, range 1 and their flee 10, this is 40 - 20 + 0 +
    // 15 - 5 = 30.
    return clampShipChance(drive - theirs / 5 + ours.flee + std::int64_t{15} * battle.range - ship.stats.flee / 2);
}

}  // namespace bw
