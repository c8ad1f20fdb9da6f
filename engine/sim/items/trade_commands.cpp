// Buying, selling and ending a trade. Prices are taken before anything moves; a purse that would
// pass the int32 limit stops at it rather than wrap.
#include "engine/sim/items/trade_commands.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/hold_space.hpp"
#include "engine/rules/prices.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// The trader's inventory; null without a trade, a trader or an inventory.
template <class State>
auto* traderKit(State& state) {
    auto* trader = state.trade ? state.findEntity(state.trade->npc) : nullptr;
    return trader && trader->inventory ? &*trader->inventory : nullptr;
}

// The glut of every market the item is sold into rises by perSale for each piece, through the
// effect runner so the change is reported like any other.
void sagMarkets(GameState& state, const ContentDB& db, const std::string& item, std::int32_t count,
                std::uint32_t seller, EventList& events) {
    const ItemDef* def = db.findItem(item);
    if (!def) return;
    Effects glut;
    for (const Market& market : db.config.markets) {
        if (market.perSale == 0 || std::find(def->tags.begin(), def->tags.end(), market.tag) == def->tags.end())
            continue;
        VarChange change;
        change.var = market.var;
        change.add = clampedInt32(static_cast<std::int64_t>(market.perSale) * count);
        glut.vars.push_back(std::move(change));
    }
    if (!glut.vars.empty()) runEffects(state, db, glut, seller, events);
}

}  // namespace

CommandVerdict validateBuy(const CommandContext& context, const Buy& command) {
    const GameState& state = context.state;
    if (!isTrading(state, context.player)) return CommandVerdict::refuse(refusal::kNotTrading);
    const Kit* stock = traderKit(state);
    const Entity* buyer = context.character();
    if (!stock || !buyer || !buyer->inventory) return CommandVerdict::refuse(refusal::kNobodyToTradeWith);
    if (!carries(*stock, command.item, command.count)) return CommandVerdict::refuse(refusal::kTheyDontHaveThatMany);
    if (buyer->inventory->water < buyPrice(state, context.db, command.item, command.count))
        return CommandVerdict::refuse(refusal::kNotEnoughWater);
    if (isCargo(context.db, command.item) && holdSpaceLeft(state, context.db) < command.count)
        return CommandVerdict::refuse(refusal::kHoldFull);
    return CommandVerdict::accept();
}

EventList applyBuy(const ApplyContext& context, const Buy& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    Kit& stock = *traderKit(state);
    Entity& buyer = *context.character();
    // The buyer takes, and pays for, only as many as it can hold; a buy that moves nothing is none.
    const std::int32_t count = std::min(command.count, roomFor(buyer.inventory->items, command.item));
    if (count <= 0) return {};
    const std::int32_t price = buyPrice(state, db, command.item, count);
    removeItems(stock.items, command.item, count);
    unequipMissing(stock);
    stock.water = clampedSum(stock.water, price);
    buyer.inventory->water -= price;
    addItems(buyer.inventory->items, db, command.item, count);

    EventList events{ItemsMoved{buyer.id, command.item, count, ItemsMovedReason::Bought},
                     WaterChanged{buyer.id, -price}};
    const ItemDef* def = db.findItem(command.item);
    if (def && !def->boughtLine.empty()) events.push_back(LogLine{def->boughtLine});
    return events;
}

CommandVerdict validateSell(const CommandContext& context, const Sell& command) {
    const GameState& state = context.state;
    if (!isTrading(state, context.player)) return CommandVerdict::refuse(refusal::kNotTrading);
    const Entity* seller = context.character();
    if (!seller || !seller->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (!carries(*seller->inventory, command.item, command.count)) return CommandVerdict::refuse(refusal::kNotCarrying);
    const Kit* purse = traderKit(state);
    if (!purse) return CommandVerdict::refuse(refusal::kNobodyToTradeWith);
    if (traderRefuses(state, context.db, command.item)) return CommandVerdict::refuse(refusal::kTheyWontTouchThat);
    if (purse->water < sellPrice(state, context.db, command.item, command.count))
        return CommandVerdict::refuse(refusal::kTheyCantPay);
    return CommandVerdict::accept();
}

EventList applySell(const ApplyContext& context, const Sell& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    Entity& seller = *context.character();
    Kit& purse = *traderKit(state);
    // The trader takes, and pays for, only as many as it can hold; a sale that moves nothing is none.
    const std::int32_t count = std::min(command.count, roomFor(purse.items, command.item));
    if (count <= 0) return {};
    const std::int32_t price = sellPrice(state, db, command.item, count);
    removeItems(seller.inventory->items, command.item, count);
    unequipMissing(*seller.inventory);
    seller.inventory->water = clampedSum(seller.inventory->water, price);
    purse.water -= price;
    addItems(purse.items, db, command.item, count);

    EventList events{ItemsMoved{seller.id, command.item, count, ItemsMovedReason::Sold},
                     WaterChanged{seller.id, price}};
    sagMarkets(state, db, command.item, count, seller.id, events);
    return events;
}

CommandVerdict validateEndTrade(const CommandContext& context, const EndTrade&) {
    if (!isTrading(context.state, context.player)) return CommandVerdict::refuse(refusal::kNotTrading);
    return CommandVerdict::accept();
}

EventList applyEndTrade(const ApplyContext& context, const EndTrade&) {
    context.state.trade.reset();
    return {TradeEnded{context.player}};
}

}  // namespace bw
