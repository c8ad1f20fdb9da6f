// What trade costs and pays, in litres of water: the buy percent (the trader's faction standing,
// the price variable, the trading player's barter), the trader's taste for kinds of goods, markets
// that sag as the players sell into them, and what a trader won't touch. Products of content
// values are worked out in 64 bits and saturate, so huge content gives huge prices, never a
// wrapped (negative) one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/item_def.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The percent of value that buying pays and by which selling divides, at least 1: the price
// percent of the open trade's trader's faction tier (100 without a trade, a trader or a tier),
// then times the price variable's value (at least 10) / 100, then the trading player's barter
// discount.
std::int32_t buyPricePercent(const GameState& state, const ContentDB& db);

// count x value x buyPricePercent / 100, rounded up; 0 for an item the content lacks. Clamped to
// the int32 range. The trade screen's price, and what `Buy` charges.
std::int32_t buyPrice(const GameState& state, const ContentDB& db, std::string_view item, std::int32_t count);

// The lowest percent among the markets of the item's tags (each 100 - its glut variable, held
// within the market's floor and 150); 100 when no market deals in it.
std::int32_t marketPercent(const GameState& state, const ContentDB& db, const ItemDef& item);

// taste x value x marketPercent x count / (buyPricePercent x 100), at most 1,000,000,000, for the
// open trade's trader (its best taste among the item's tags; 50 without a match or a trader); 0 for
// an item the content lacks.
std::int32_t sellPrice(const GameState& state, const ContentDB& db, std::string_view item, std::int32_t count);

// The open trade's trader refuses one of the item's tags.
bool traderRefuses(const GameState& state, const ContentDB& db, std::string_view item);

// What an NPC of the template (as read, without a placement's overrides) would pay for one of the
// item, with no barter discount; none for an unknown item or template, or one it refuses.
std::optional<std::int32_t> quoteSellPrice(const GameState& state, const ContentDB& db, std::string_view item,
                                           std::string_view npcTemplate);

}  // namespace bw
