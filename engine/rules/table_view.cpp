// The seated player's view of a gambling table.
#include "engine/rules/table_view.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"
#include "engine/content/find_by_id.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// The long wheel bet is offered only to a player who knows the rig, and its shown chance doubles
// once the wheel is rigged.
std::vector<TableBet> betsOf(const GameState& state, const ContentDB& db, const GamblingTable& table) {
    switch (table.game) {
        case TableGame::Pips:
            // Each entry is label, bet id, odds and shown chance. The chances match totals of two
            // six-sided dice: 15 of 36 rolls make 2 to 6 (42 percent), 6 make 7 (17), and 15 make
            // 8 to 12 (42).
            return {{"LOW 2-6", 0, 1, 42}, {"SEVEN", 1, 4, 17}, {"HIGH 8-12", 2, 1, 42}};
        case TableGame::Wheel: {
            // The unrigged wheel has 20 slots, and wheelSlotKind gives nine to each even bet,
            // hence 45 percent. The long bet holds two slots (10 percent), or four once rigged
            // (20).
            std::vector<TableBet> bets = {{"WATER", kWheelWater, 1, 45}, {"DUST", kWheelDust, 1, 45}};
            if (varAboveZero(state, db, table.knowVar))
                bets.push_back({"VANTRY", kWheelVantry, 4, varAboveZero(state, db, table.rigVar) ? 20 : 10});
            return bets;
        }
        case TableGame::Tally:
            break;
    }
    return {};
}

}  // namespace

const GamblingTable* findGamblingTable(const GameConfig& config, std::string_view id) {
    return findById(config.tables, id);
}

std::int32_t wheelSlotKind(std::int32_t slot, bool rigged) {
    // The house slots must be tested before parity, or slot 0 would pay as an ordinary even slot.
    // Slot 10 pays kWheelDust on a plain wheel and kWheelVantry on a rigged one.
    if (slot == 0 || slot == 1 || (rigged && (slot == 10 || slot == 11))) return kWheelVantry;
    return slot % 2 == 0 ? kWheelDust : kWheelWater;
}

std::int32_t handTotal(const std::vector<std::int32_t>& cards) {
    // Summed in 64 bits and narrowed only at the end, so large card values can't wrap on the way.
    // An empty hand totals 0.
    std::int64_t total = 0;
    for (const std::int32_t card : cards) total += card;
    return clampedInt32(total);
}

std::int32_t playerWater(const GameState& state, std::uint8_t player) {
    const Entity* character = state.playerCharacter(player);
    return character != nullptr && character->inventory ? character->inventory->water : 0;
}

bool playerCarries(const GameState& state, std::uint8_t player, std::string_view item) {
    // An unset id counts as not carried, so a table that names no cheat item never opens cheating.
    if (item.empty()) return false;
    const Entity* character = state.playerCharacter(player);
    return character != nullptr && character->inventory && countItem(character->inventory->items, item) > 0;
}

bool varAboveZero(const GameState& state, const ContentDB& db, std::string_view var) {
    return !var.empty() && getVar(&state, db, var) > 0;
}

TableView tableView(const GameState& state, const ContentDB& db, std::uint8_t player) {
    TableView view;
    // Someone else's seat gives the same blank view as no table at all.
    if (!state.table || state.table->player != player) return view;
    const GamblingTable* table = findGamblingTable(db.config, state.table->table);
    if (table == nullptr) return view;

    const std::int32_t water = playerWater(state, player);
    view.heat = table->heatVar.empty() ? 0 : getVar(&state, db, table->heatVar);
    view.heatLimit = table->heatLimit;
    view.minStake = table->minStake;
    // This can fall below minStake: with water 3, a minimum of 5 and a maximum of 50 it is 3, and
    // the refusal below then closes betting.
    view.maxStake = std::min(table->maxStake, water);
    view.bets = betsOf(state, db, *table);
    // Heat is tested first, so a player who is both too hot and too poor reads the pit boss's
    // refusal. A limit of 0 or less, or no heat variable, means heat never closes the table.
    if (table->heatLimit > 0 && !table->heatVar.empty() && view.heat >= table->heatLimit)
        view.refusal = table_refusal::kPitBoss;
    else if (water < table->minStake)
        view.refusal = table_refusal::kNoMinimum;

    // During a hand the view returns before dealing and cheating are considered, so both stay
    // false. Only Tally has a hit or a stand.
    if (state.table->playing) {
        view.canHit = view.canStand = table->game == TableGame::Tally;
        return view;
    }
    // Dealing depends on the refusal text alone, so the open action and the message can't
    // disagree.
    view.canDeal = view.refusal.empty();
    view.canCheat = view.canDeal && table->game != TableGame::Wheel && playerCarries(state, player, table->cheatItem);
    return view;
}

}  // namespace bw
