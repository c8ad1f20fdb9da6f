// Taking a seat at a gambling table (`sitAtTable`, the effects key `table`), the table's own
// narration (`addTableLine`) and the checks of a TableAction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// What a TableAction asks for.
namespace table_action {
inline constexpr std::uint8_t kBet = 0;  // bet and deal
inline constexpr std::uint8_t kHit = 1;
inline constexpr std::uint8_t kStand = 2;
inline constexpr std::uint8_t kCheat = 3;  // bet with the cheat
inline constexpr std::uint8_t kLeave = 4;
}  // namespace table_action

// The table keeps only its latest lines; older ones live on in the event stream.
inline constexpr std::size_t kTableLogLines = 6;

// Seats the player at a configured table with a fresh seat and the table's opening line; an unknown
// id, or a table already in use, seats nobody.
void sitAtTable(GameState& state, const ContentDB& db, std::string_view tableId, std::uint8_t player,
                EventList& events);

// Reports the line and keeps it in the table's log.
void addTableLine(TableState& table, std::string line, EventList& events);

// A table action checked for the acting player, refusals in a fixed order; changes nothing.
CommandVerdict tableActionValidate(const GameState& state, const ContentDB& db, const TableAction& action,
                                   std::uint8_t player);

CommandVerdict validateTableAction(const CommandContext& context, const TableAction& command);

}  // namespace bw
