// What a gambling table offers its seated player (`tableView`): the stakes the player can cover, the
// bets of the table's game, which actions are open and why betting is closed; and the small queries
// the table screen and the table's rules share (the wheel's slots, a hand's total, the player's water).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One bet of a table: `bet` is the id a TableAction names, `pays` the odds to one, `chance` the win
// chance in percent as the screen shows it.
struct TableBet {
    std::string label;
    std::int32_t bet = 0;
    std::int32_t pays = 0;
    std::int32_t chance = 0;
    bool operator==(const TableBet&) const = default;
};

struct TableView {
    std::int32_t minStake = 0;
    std::int32_t maxStake = 0;  // the table's largest stake, or the player's water when that is less
    std::vector<TableBet> bets;
    bool canDeal = false;
    bool canHit = false;
    bool canStand = false;
    bool canCheat = false;
    std::string refusal;  // why betting is closed; empty while it is open
    std::int32_t heat = 0;
    std::int32_t heatLimit = 0;
    bool operator==(const TableView&) const = default;
};

// The refusals a closed table gives, as the screen and the validator show them.
namespace table_refusal {
inline constexpr std::string_view kPitBoss = "the pit boss has had a word: no more bets for you here tonight";
inline constexpr std::string_view kNoMinimum = "you haven't the minimum stake";
}  // namespace table_refusal

// The wheel bets a slot pays, by bet id.
enum WheelKind : std::int32_t { kWheelWater = 0, kWheelDust = 1, kWheelVantry = 2 };
inline constexpr std::int32_t kWheelSlots = 20;

// The first configured table with the id; null when none is.
const GamblingTable* findGamblingTable(const GameConfig& config, std::string_view id);

// Which wheel bet a slot pays: the house slots 0 and 1 (and 10 and 11 on a rigged wheel) pay only the
// long bet, other slots alternate between the two even bets.
std::int32_t wheelSlotKind(std::int32_t slot, bool rigged);

// The sum of the cards' values.
std::int32_t handTotal(const std::vector<std::int32_t>& cards);

// The water in the player's character's inventory; 0 without a character or an inventory.
std::int32_t playerWater(const GameState& state, std::uint8_t player);

// The item id is set and the player's character carries at least one of it.
bool playerCarries(const GameState& state, std::uint8_t player, std::string_view item);

// Whether a world variable is named and above 0 (a rigged wheel, a rig the player knows).
bool varAboveZero(const GameState& state, const ContentDB& db, std::string_view var);

// Everything empty and false unless the player sits at a configured table.
TableView tableView(const GameState& state, const ContentDB& db, std::uint8_t player);

}  // namespace bw
