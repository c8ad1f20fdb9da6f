// A seat at a gambling table and the checks of what the seated player may do there.
#include "engine/sim/tables/table_seat.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/rules/table_view.hpp"

namespace bw {
namespace {

// Seats a player, keeps the table's short log and decides whether a TableAction may go ahead. The
// state holds one seat at a time, so sitting down needs it empty, and only the player it names may
// act. What is allowed now comes from a tableView worked out from the same state; stake and bet
// are checked just for kBet and kCheat.
std::string stakeRangeText(const GamblingTable& table) {
    return "the table takes " + std::to_string(table.minStake) + " to " + std::to_string(table.maxStake) + " L";
}

}  // namespace

void sitAtTable(GameState& state, const ContentDB& db, std::string_view tableId, std::uint8_t player,
                EventList& events) {
    const GamblingTable* table = findGamblingTable(db.config, tableId);
    if (table == nullptr || state.table) return;
    TableState& seat = state.table.emplace();
    seat.table = table->id;
    seat.player = player;
    // Gives the seat a last stake before any bet has been made.
    seat.lastStake = table->minStake;
    addTableLine(seat, table->dealer.empty() ? table->name + "." : table->name + ". " + table->dealer + " deals.",
                 events);
    events.push_back(SatAtTable{player, table->id});
}

void addTableLine(TableState& table, std::string line, EventList& events) {
    // The event is made first, because the move below takes the text out of line.
    events.push_back(LogLine{line});
    table.log.push_back(std::move(line));
    // Lines go from the front, the oldest first: a seventh line pushes out the first.
    if (table.log.size() > kTableLogLines)
        table.log.erase(table.log.begin(), table.log.end() - static_cast<std::ptrdiff_t>(kTableLogLines));
}

CommandVerdict tableActionValidate(const GameState& state, const ContentDB& db, const TableAction& action,
                                   std::uint8_t player) {
    if (!state.table || state.table->player != player) return CommandVerdict::refuse("not at a table");
    const GamblingTable* table = findGamblingTable(db.config, state.table->table);
    if (table == nullptr) return CommandVerdict::refuse("no such table");
    const TableView view = tableView(state, db, player);
    switch (action.action) {
        case table_action::kLeave:
            return state.table->playing ? CommandVerdict::refuse("finish the hand first") : CommandVerdict::accept();
        case table_action::kHit:
        case table_action::kStand:
            return view.canHit ? CommandVerdict::accept() : CommandVerdict::refuse("no hand out");
        case table_action::kBet:
        case table_action::kCheat:
            break;
        default:
            return CommandVerdict::refuse("not now");
    }
    // A plain bet needs canDeal and a cheat needs canCheat; the view's own reason is preferred
    // when it has one.
    if (!(action.action == table_action::kBet ? view.canDeal : view.canCheat))
        return CommandVerdict::refuse(view.refusal.empty() ? std::string("not now") : view.refusal);
    // The upper bound is never below the minimum: with a minimum of 5 and a maximum of 3, a stake
    // of 5 passes if the player has the water.
    if (action.stake < view.minStake || action.stake > std::max(view.minStake, view.maxStake) ||
        action.stake > playerWater(state, player))
        return CommandVerdict::refuse(stakeRangeText(*table));
    // The cards have no kinds of bet, so action.bet is not looked at.
    if (table->game == TableGame::Tally) return CommandVerdict::accept();
    const bool offered = std::any_of(view.bets.begin(), view.bets.end(),
                                     [&](const TableBet& bet) { return bet.bet == action.bet; });
    return offered ? CommandVerdict::accept() : CommandVerdict::refuse("that bet isn't on this table");
}

CommandVerdict validateTableAction(const CommandContext& context, const TableAction& command) {
    return tableActionValidate(context.state, context.db, command, context.player);
}

}  // namespace bw
