// Buy and sell prices. Every product of content values goes through the saturating 64-bit helpers:
// a count near the int32 limit times a value and a percent leaves even 64 bits, and a wrapped price
// would turn negative and pay the buyer.
#include "engine/rules/prices.hpp"

#include <algorithm>
#include <limits>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/world_variables.hpp"

namespace bw {
namespace {

// No single sale pays more, whatever the content multiplies up.
constexpr std::int64_t kMaxSalePrice = 1'000'000'000;
// The price variable never cuts prices below a tenth.
constexpr std::int32_t kLowestPriceVar = 10;
// What a trader pays, in percent of value, for goods it has no taste for.
constexpr std::int32_t kPlainTaste = 50;
constexpr std::int64_t kHighestMarketPercent = 150;

bool hasTag(const ItemDef& item, std::string_view tag) {
    return std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end();
}

bool refusesItem(const NpcTemplate& trader, const ItemDef& item) {
    return std::any_of(trader.refuses.begin(), trader.refuses.end(),
                       [&](const std::string& tag) { return hasTag(item, tag); });
}

// The template of the open trade's trader, overrides applied; none without a trade or a trader.
std::optional<NpcTemplate> traderTemplate(const GameState& state, const ContentDB& db) {
    if (!state.trade) return std::nullopt;
    const Entity* trader = state.findEntity(state.trade->npc);
    if (!trader) return std::nullopt;
    return npcTemplateFor(state, db, *trader);
}

// The trader's faction tier, then the price variable: the part of the buy percent that needs no
// buyer.
std::int64_t standingPricePercent(const GameState& state, const ContentDB& db, const NpcTemplate* trader) {
    std::int64_t percent = 100;
    if (trader) {
        if (const ReputationTier* tier = reputationTier(&state, db, trader->faction)) percent = tier->pricePercent;
    }
    if (!db.config.priceVar.empty()) {
        const std::int32_t value = std::max(getVar(&state, db, db.config.priceVar), kLowestPriceVar);
        percent = saturatedProduct(percent, value) / 100;
    }
    return percent;
}

// The barter discount in percent of the trading player's character; 0 without a trade, a barter
// skill or a sheet.
std::int64_t barterDiscount(const GameState& state, const ContentDB& db) {
    const SkillUseRules& rules = db.config.skillUses;
    if (!state.trade || rules.barter.empty()) return 0;
    const Entity* buyer = state.playerCharacter(state.trade->player);
    if (!buyer || !buyer->sheet) return 0;
    const std::int64_t points =
        (static_cast<std::int64_t>(skillValue(db, *buyer->sheet, rules.barter)) - rules.barterPivot) * rules.barterStep;
    if (points < 10) return 0;
    return std::min<std::int64_t>(points / 10, rules.barterMax);
}

// The best percent the trader pays for one of the item's tags.
std::int64_t tasteFor(const NpcTemplate* trader, const ItemDef& item) {
    std::optional<std::int32_t> best;
    if (trader) {
        for (const TraderTaste& taste : trader->buys)
            if (hasTag(item, taste.tag) && (!best || taste.percent > *best)) best = taste.percent;
    }
    return best.value_or(kPlainTaste);
}

// taste x value x market x count / (percent x 100), at most the sale cap. Four int32 factors can
// pass even 64 bits, and saturating there would cut a price the cap should set: 128 bits hold it.
std::int32_t salePrice(const GameState& state, const ContentDB& db, const ItemDef& item, const NpcTemplate* trader,
                       std::int64_t count, std::int64_t percent) {
    __extension__ using Wide = __int128;
    const Wide paid = Wide{tasteFor(trader, item)} * item.value * marketPercent(state, db, item) * count;
    const Wide price = paid / (Wide{percent} * 100);
    return clampedInt32(static_cast<std::int64_t>(std::min<Wide>(price, kMaxSalePrice)));
}

}  // namespace

std::int32_t buyPricePercent(const GameState& state, const ContentDB& db) {
    const std::optional<NpcTemplate> trader = traderTemplate(state, db);
    std::int64_t percent = standingPricePercent(state, db, trader ? &*trader : nullptr);
    if (const std::int64_t discount = barterDiscount(state, db); discount != 0)
        percent = saturatedProduct(percent, 100 - discount) / 100;
    return clampedInt32(std::max<std::int64_t>(percent, 1));
}

std::int32_t buyPrice(const GameState& state, const ContentDB& db, std::string_view item, std::int32_t count) {
    const ItemDef* def = db.findItem(item);
    if (!def) return 0;
    const std::int64_t cost = saturatedProduct(saturatedProduct(count, def->value), buyPricePercent(state, db));
    return clampedInt32(saturatedSum(cost, 99) / 100);
}

std::int32_t marketPercent(const GameState& state, const ContentDB& db, const ItemDef& item) {
    std::optional<std::int64_t> lowest;
    for (const Market& market : db.config.markets) {
        if (!hasTag(item, market.tag)) continue;
        std::int64_t percent = 100 - static_cast<std::int64_t>(getVar(&state, db, market.var));
        if (percent < market.floor) percent = market.floor;
        if (percent > kHighestMarketPercent) percent = kHighestMarketPercent;
        if (!lowest || percent < *lowest) lowest = percent;
    }
    return static_cast<std::int32_t>(lowest.value_or(100));
}

std::int32_t sellPrice(const GameState& state, const ContentDB& db, std::string_view item, std::int32_t count) {
    const ItemDef* def = db.findItem(item);
    if (!def) return 0;
    const std::optional<NpcTemplate> trader = traderTemplate(state, db);
    return salePrice(state, db, *def, trader ? &*trader : nullptr, count, buyPricePercent(state, db));
}

bool traderRefuses(const GameState& state, const ContentDB& db, std::string_view item) {
    const ItemDef* def = db.findItem(item);
    if (!def) return false;
    const std::optional<NpcTemplate> trader = traderTemplate(state, db);
    return trader && refusesItem(*trader, *def);
}

std::optional<std::int32_t> quoteSellPrice(const GameState& state, const ContentDB& db, std::string_view item,
                                           std::string_view npcTemplate) {
    const ItemDef* def = db.findItem(item);
    const NpcTemplate* trader = db.findNpcTemplate(npcTemplate);
    if (!def || !trader || refusesItem(*trader, *def)) return std::nullopt;
    const std::int64_t percent = std::max<std::int64_t>(standingPricePercent(state, db, trader), 1);
    return salePrice(state, db, *def, trader, 1, percent);
}

}  // namespace bw
