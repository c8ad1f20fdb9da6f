// Trading with the NPC of the open trade: buying from its inventory (`Buy`), selling from one's own
// (`Sell`) and walking away (`EndTrade`). Water is the money: both purses are checked before
// anything moves, and a sale sags the markets of the goods sold.
#pragma once

#include <string_view>

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

namespace refusal {
inline constexpr std::string_view kNotTrading = "not trading";
inline constexpr std::string_view kNobodyToTradeWith = "nobody to trade with";
inline constexpr std::string_view kTheyDontHaveThatMany = "they don't have that many";
inline constexpr std::string_view kNotEnoughWater = "not enough water";
inline constexpr std::string_view kTheyWontTouchThat = "they won't touch that";
inline constexpr std::string_view kTheyCantPay = "they can't pay that";
}  // namespace refusal

CommandVerdict validateBuy(const CommandContext& context, const Buy& command);
EventList applyBuy(const ApplyContext& context, const Buy& command);

CommandVerdict validateSell(const CommandContext& context, const Sell& command);
EventList applySell(const ApplyContext& context, const Sell& command);

CommandVerdict validateEndTrade(const CommandContext& context, const EndTrade& command);
EventList applyEndTrade(const ApplyContext& context, const EndTrade& command);

}  // namespace bw
