// Buying, selling and ending a trade: the refusals in their order, both purses and both inventories,
// the exact reports, the markets that sag after a sale, and prices past the int32 range that never
// pay the buyer.
#include "engine/sim/items/trade_commands.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/rules/prices.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/rules/trade_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Gives buying, selling and ending a trade one shared pair of calls, so a test names just the
// command: validate asks for the verdict, and run expects acceptance, applies the command and
// returns its events. The traders, prices and markets come from TradeFixture, and tests adjust its
// db before or between commands.
class Trade : public TradeFixture {
protected:
    // The command's type picks the rule at compile time, and whatever is neither Buy nor Sell
    // falls through to EndTrade, so another command type needs its own branch here. It is static
    // and takes db as a parameter so that the lambdas in the refusal table can call it without
    // holding the fixture.
    template <class C>
    static CommandVerdict validate(const ContentDB& db, const GameState& state, const C& command,
                                   std::uint8_t player = 0) {
        const CommandContext context{state, db, player};
        if constexpr (std::is_same_v<C, Buy>) return validateBuy(context, command);
        else if constexpr (std::is_same_v<C, Sell>) return validateSell(context, command);
        else return validateEndTrade(context, command);
    }
    // Validates before applying, in the order a command needs, so every use of run also checks
    // that the command was acceptable. A wrong verdict is reported but doesn't stop the call: the
    // command is still applied, and later expectations may fail as a result.
    template <class C>
    EventList run(GameState& state, const C& command, std::uint8_t player = 0) const {
        EXPECT_EQ(validate(db, state, command, player), CommandVerdict::accept());
        const ApplyContext context{state, db, player};
        if constexpr (std::is_same_v<C, Buy>) return applyBuy(context, command);
        else if constexpr (std::is_same_v<C, Sell>) return applySell(context, command);
        else return applyEndTrade(context, command);
    }
};

// Every row starts from a fresh market, spoils one or more things, and asks for the verdict. Where
// two rules are broken, the expected text shows which is checked first.
TEST_F(Trade, EachRefusalInItsOrder) {
    // Vell holds 10 jerky (7 L each) and a knife, with 1000 L; the player carries 2 bolts (Vell pays
    // 4 L each) and an idol (a relic Vell won't touch), with 100 L.
    struct Case {
        const char* name;
        // Rows hold different command types, so each wraps its own validate call behind one common
        // signature.
        std::function<CommandVerdict(const ContentDB&, const GameState&)> validate;
        std::function<void(GameState&)> change;
        std::string refusal;  // empty: accepted
    };
    // The item and the count are captured by value because the returned lambda outlives this call;
    // references to the parameters would dangle.
    const auto buy = [](const char* item, std::int32_t count) {
        return [=](const ContentDB& db, const GameState& s) { return validate(db, s, Buy{item, count}); };
    };
    const auto sell = [](const char* item, std::int32_t count) {
        return [=](const ContentDB& db, const GameState& s) { return validate(db, s, Sell{item, count}); };
    };
    const auto nothing = [](GameState&) {};
    const auto noTrade = [](GameState& s) { s.trade.reset(); };
    const auto othersTrade = [](GameState& s) { s.trade->player = 1; };
    // The trader stays in the state; the trade just points at an id that nobody has.
    const auto dealerGone = [](GameState& s) { s.trade->npc = 99; };
    const auto dealerEmptyHanded = [](GameState& s) { s.findEntity(kDealer)->inventory.reset(); };
    const auto playerEmptyHanded = [](GameState& s) { s.findEntity(kPlayer)->inventory.reset(); };
    // The purse rows sit right at the edge. Ten jerky cost 10 x 7 = 70 L, so 70 is enough and 69
    // is not; two bolts bring 2 x 4 = 8 L, so a trader with 8 can pay and one with 7 can't. When
    // selling, the goods carried are checked first, then the trader, then the trader's taste, then
    // the trader's purse.
    const std::vector<Case> cases = {
        {"buying within one's means", buy("jerky", 10), nothing, ""},
        {"buying with no trade open", buy("jerky", 1), noTrade, "not trading"},
        {"buying in another player's trade", buy("jerky", 1), othersTrade, "not trading"},
        {"buying from a trader who is gone", buy("jerky", 1), dealerGone, "nobody to trade with"},
        {"buying from a trader without an inventory", buy("jerky", 1), dealerEmptyHanded, "nobody to trade with"},
        {"buying without an inventory", buy("jerky", 1), playerEmptyHanded, "nobody to trade with"},
        {"buying none", buy("jerky", 0), nothing, "they don't have that many"},
        {"buying a negative count", buy("jerky", -2), nothing, "they don't have that many"},
        {"buying more than they hold", buy("jerky", 11), nothing, "they don't have that many"},
        {"buying what they lack, though it's free", buy("nothing", 1), nothing, "they don't have that many"},
        {"buying a litre short", buy("jerky", 10), [](GameState& s) { kitOf(s, kPlayer).water = 69; },
         "not enough water"},
        {"buying with the exact price", buy("jerky", 10), [](GameState& s) { kitOf(s, kPlayer).water = 70; }, ""},
        {"selling", sell("bolt", 2), nothing, ""},
        {"selling with no trade open", sell("bolt", 1), noTrade, "not trading"},
        {"selling in another player's trade", sell("bolt", 1), othersTrade, "not trading"},
        {"selling without an inventory", sell("bolt", 1), playerEmptyHanded, "no inventory"},
        {"selling none", sell("bolt", 0), nothing, "not carrying that"},
        {"selling more than carried", sell("bolt", 3), nothing, "not carrying that"},
        {"carrying is asked before the trader", sell("bolt", 3), dealerGone, "not carrying that"},
        {"selling to a trader who is gone", sell("bolt", 1), dealerGone, "nobody to trade with"},
        {"selling to a trader without an inventory", sell("bolt", 1), dealerEmptyHanded, "nobody to trade with"},
        {"selling a refused kind, though metal pleases", sell("idol", 1), nothing, "they won't touch that"},
        {"a refusal before the purse", sell("idol", 1), [](GameState& s) { kitOf(s, kDealer).water = 0; },
         "they won't touch that"},
        {"selling for more than they hold", sell("bolt", 2), [](GameState& s) { kitOf(s, kDealer).water = 7; },
         "they can't pay that"},
        {"selling for all they hold", sell("bolt", 2), [](GameState& s) { kitOf(s, kDealer).water = 8; }, ""},
        {"ending one's trade", [](const ContentDB& db, const GameState& s) { return validate(db, s, EndTrade{}); },
         nothing, ""},
        {"ending another player's trade",
         [](const ContentDB& db, const GameState& s) { return validate(db, s, EndTrade{}); }, othersTrade,
         "not trading"},
        {"ending no trade", [](const ContentDB& db, const GameState& s) { return validate(db, s, EndTrade{}); },
         noTrade, "not trading"},
    };
    for (const Case& c : cases) {
        GameState state = market();
        // Must come before the row's change, which may remove this inventory or rely on it.
        kitOf(state, kPlayer).items = {KitItem{"bolt", 2}, KitItem{"idol", 1}};
        c.change(state);
        // Taken after the change, so a difference below can come from nothing but the validation.
        // Comparing the whole state as text catches a change in any part that is written out.
        const std::string before = stateToJsonText(state);
        const CommandVerdict expected = c.refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.refusal);
        EXPECT_EQ(c.validate(db, state), expected) << c.name;
        EXPECT_EQ(stateToJsonText(state), before) << c.name << ": validating changes nothing";
    }
}

// Events come in a fixed order: the goods, the water, then the item's line if it has one. Jerky
// has none, so its purchase reports two events.
TEST_F(Trade, BuyingPaysTheTraderTakesFromItsHandsAndLogsTheDeliveryNote) {
    db.items["knife"].boughtLine = "The knife is wrapped in oilcloth.";
    GameState state = market();
    // Three jerky at 7 L each make 21 L, reported as a loss for the buyer. The trader's gain has
    // no event of its own.
    EXPECT_EQ(run(state, Buy{"jerky", 3}),
              (EventList{ItemsMoved{kPlayer, "jerky", 3, ItemsMovedReason::Bought}, WaterChanged{kPlayer, -21}}));
    EXPECT_EQ(run(state, Buy{"knife", 1}),
              (EventList{ItemsMoved{kPlayer, "knife", 1, ItemsMovedReason::Bought}, WaterChanged{kPlayer, -12},
                         LogLine{"The knife is wrapped in oilcloth."}}));
    const Kit& player = kitOf(state, kPlayer);
    const Kit& vell = kitOf(state, kDealer);
    // What one purse loses the other gains: 21 + 12 = 33 L leave the player with 67 and the trader
    // with 1033.
    EXPECT_EQ(player.water, 100 - 21 - 12);
    EXPECT_EQ(vell.water, 1000 + 21 + 12);
    EXPECT_EQ(player.items, (std::vector<KitItem>{{"jerky", 3}, {"knife", 1}}));
    EXPECT_EQ(vell.items, (std::vector<KitItem>{{"jerky", 7}}));
    EXPECT_EQ(vell.weapon, "") << "the knife sold out of the trader's hand";
    EXPECT_TRUE(state.trade) << "buying leaves the trade open";
}

// The hold takes 5 and 2 ore are already aboard, which leaves room for 3. Asking for 4 is refused
// outright instead of being cut down to 3, and once 3 are bought even a single one is refused.
TEST_F(Trade, BuyingCargoStopsAtAFullHold) {
    addHold(5);
    GameState state = market();
    // Ten bolts are twice what the hold takes, so accepting them below shows that the limit counts
    // cargo and not everything carried.
    kitOf(state, kDealer).items = {KitItem{"ore", 10}, KitItem{"bolt", 10}};
    kitOf(state, kPlayer).items = {KitItem{"ore", 2}};
    EXPECT_EQ(validate(db, state, Buy{"ore", 4}), CommandVerdict::refuse("the hold's full"));
    EXPECT_EQ(validate(db, state, Buy{"bolt", 10}), CommandVerdict::accept()) << "bolts are no cargo";
    EXPECT_EQ(run(state, Buy{"ore", 3}),
              (EventList{ItemsMoved{kPlayer, "ore", 3, ItemsMovedReason::Bought}, WaterChanged{kPlayer, -12}}));
    EXPECT_EQ(validate(db, state, Buy{"ore", 1}), CommandVerdict::refuse("the hold's full"));
}

TEST_F(Trade, APricePastTheInt32RangeNeverPaysTheBuyer) {
    // 3000 gems of 100000 L: 3e10 before the percent divides, which 32 bits wrap to a negative price.
    GameState state = market();
    kitOf(state, kDealer).items = {KitItem{"gem", 3000}};
    // Far too little for the true price, but more than enough for a negative one, so a wrapped
    // price would be accepted here.
    kitOf(state, kPlayer).water = 1000;
    EXPECT_EQ(validate(db, state, Buy{"gem", 3000}), CommandVerdict::refuse("not enough water"));
    // Exactly 3000 x 100000 L. The final price fits into 32 bits although the product before the
    // division does not.
    kitOf(state, kPlayer).water = 300000000;
    EXPECT_EQ(run(state, Buy{"gem", 3000}),
              (EventList{ItemsMoved{kPlayer, "gem", 3000, ItemsMovedReason::Bought}, WaterChanged{kPlayer, -300000000}}));
    EXPECT_EQ(kitOf(state, kPlayer).water, 0);

    // 30000 cost 3e9, beyond the int32 range: the price stays at its top: only a full purse pays it, and the
    // trader's purse stops there too rather than wrap.
    kitOf(state, kDealer).items = {KitItem{"gem", 30000}};
    // Any water at all is enough to overflow this purse when INT32_MAX is added to it, so it has
    // to stop at the top.
    kitOf(state, kDealer).water = 5;
    // One litre below the capped price, the closest purse that must still be refused.
    kitOf(state, kPlayer).water = INT32_MAX - 1;
    EXPECT_EQ(validate(db, state, Buy{"gem", 30000}), CommandVerdict::refuse("not enough water"));
    kitOf(state, kPlayer).water = INT32_MAX;
    EXPECT_EQ(run(state, Buy{"gem", 30000}),
              (EventList{ItemsMoved{kPlayer, "gem", 30000, ItemsMovedReason::Bought},
                         WaterChanged{kPlayer, -INT32_MAX}}));
    EXPECT_EQ(kitOf(state, kPlayer).water, 0);
    EXPECT_EQ(kitOf(state, kDealer).water, INT32_MAX);
}

// Validation accepts these trades, since the seller has the goods and the buyer can pay. The
// amount is cut when the command is applied, and goods, water and glut must all follow the reduced
// count.
TEST_F(Trade, WhatTheOtherSideCannotHoldStaysUnsoldAndUnpaid) {
    // Nobody holds more than INT32_MAX of one item: the rest stays with its owner, and the price and
    // the markets go by what moved.
    {
        GameState state = market();
        // Leaves room for 2 more. Three are asked for, 2 move, and the player pays 2 x 7 = 14 L,
        // not 21.
        kitOf(state, kPlayer).items = {KitItem{"jerky", INT32_MAX - 2}};
        EXPECT_EQ(run(state, Buy{"jerky", 3}),
                  (EventList{ItemsMoved{kPlayer, "jerky", 2, ItemsMovedReason::Bought}, WaterChanged{kPlayer, -14}}));
        EXPECT_EQ(countItem(kitOf(state, kPlayer).items, "jerky"), INT32_MAX);
        EXPECT_EQ(kitOf(state, kPlayer).water, 100 - 14);
        EXPECT_EQ(kitOf(state, kDealer).items, (std::vector<KitItem>{{"jerky", 8}, {"knife", 1}}));
        EXPECT_EQ(kitOf(state, kDealer).water, 1000 + 14);

        // The player's stack is now full. The purchase is still accepted, but it yields no events
        // and must leave the state as it was, with no water paid for goods that didn't move.
        const std::string before = stateToJsonText(state);
        EXPECT_EQ(run(state, Buy{"jerky", 1}), EventList{}) << "nothing fits: nothing bought";
        EXPECT_EQ(stateToJsonText(state), before);
    }
    {
        GameState state = market();
        kitOf(state, kPlayer).items = {KitItem{"bolt", 2}};
        // Room for a single bolt: one of the two is sold for 4 L, and the metal glut rises by 3
        // for that bolt, not by 6.
        kitOf(state, kDealer).items = {KitItem{"bolt", INT32_MAX - 1}};
        EXPECT_EQ(run(state, Sell{"bolt", 2}),
                  (EventList{ItemsMoved{kPlayer, "bolt", 1, ItemsMovedReason::Sold}, WaterChanged{kPlayer, 4},
                             VarChanged{"glut_metal", 0, 3}}));
        EXPECT_EQ(kitOf(state, kPlayer).items, (std::vector<KitItem>{{"bolt", 1}}));
        EXPECT_EQ(kitOf(state, kPlayer).water, 104);
        EXPECT_EQ(kitOf(state, kDealer).water, 996);
        EXPECT_EQ(countItem(kitOf(state, kDealer).items, "bolt"), INT32_MAX);
    }
}

// The first sale is paid at the full 100 % and only afterwards raises the glut by 4 x 3 = 12. The
// next bolt is priced at 100 - 12 = 88 %: 80 x 5 x 88 / 10000 = 3.52, cut to 3 L, and the glut
// goes on to 15.
TEST_F(Trade, SellingTakesThePriceFirstThenTheMarketsSag) {
    // 4 bolts at taste 80 % into the metal market (3 a sale): 80 x 5 x 100 x 4 / 10000 = 16 L.
    GameState state = market();
    Kit& player = kitOf(state, kPlayer);
    player.items = {KitItem{"bolt", 5}};
    player.weapon = "bolt";
    EXPECT_EQ(run(state, Sell{"bolt", 4}),
              (EventList{ItemsMoved{kPlayer, "bolt", 4, ItemsMovedReason::Sold}, WaterChanged{kPlayer, 16},
                         VarChanged{"glut_metal", 0, 12}}));
    EXPECT_EQ(player.water, 116);
    EXPECT_EQ(kitOf(state, kDealer).water, 984);
    // The trader had no bolts, so they form a new stack behind the others.
    EXPECT_EQ(kitOf(state, kDealer).items, (std::vector<KitItem>{{"jerky", 10}, {"knife", 1}, {"bolt", 4}}));
    EXPECT_EQ(player.weapon, "bolt") << "one is still carried";

    // The glut counts from the next sale: 88 %, and the last bolt leaves the hand.
    EXPECT_EQ(run(state, Sell{"bolt", 1}),
              (EventList{ItemsMoved{kPlayer, "bolt", 1, ItemsMovedReason::Sold}, WaterChanged{kPlayer, 3},
                         VarChanged{"glut_metal", 12, 15}}));
    EXPECT_EQ(player.weapon, "");
    EXPECT_TRUE(state.trade) << "selling leaves the trade open";
}

// Gems count in both the metal and the rare market. With the first market's perSale at 0, metal
// sags by nothing and reports nothing, while rare rises by 2 x 5 = 10.
TEST_F(Trade, ASaleIntoTwoMarketsRaisesBothAndAMarketWithoutPerSaleStaysPut) {
    db.config.markets[0].perSale = 0;
    GameState state = market();
    kitOf(state, kPlayer).items = {KitItem{"gem", 2}};
    // The trader's usual 1000 L couldn't pay for gems, and run expects the sale to be accepted.
    kitOf(state, kDealer).water = 1000000;
    const EventList events = run(state, Sell{"gem", 2});
    // Stops the test when the count is wrong, because the next line reads the third event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], (Event{VarChanged{"glut_rare", 0, 10}}));

    // With perSale back, a single gem raises both markets, metal from 0 to 3 and rare from 10 to
    // 15, reported in that order after the goods and the water.
    db.config.markets[0].perSale = 3;
    kitOf(state, kPlayer).items = {KitItem{"gem", 1}};
    EXPECT_EQ(run(state, Sell{"gem", 1}),
              (EventList{ItemsMoved{kPlayer, "gem", 1, ItemsMovedReason::Sold},
                         WaterChanged{kPlayer, 108000}, VarChanged{"glut_metal", 0, 3},
                         VarChanged{"glut_rare", 10, 15}}));
}

TEST_F(Trade, EndingTheTradeClosesItForItsPlayer) {
    GameState state = market();
    // Hands the trade to player 2, so that ending it depends on the owner's index and not on being
    // player 0.
    state.trade->player = 2;
    addPlayer(state, 2, person(3, {1, 1}));
    // TradeEnded carries the player index 2, unlike the goods and water events, which carry the
    // character's number.
    EXPECT_EQ(run(state, EndTrade{}, 2), (EventList{TradeEnded{2}}));
    EXPECT_FALSE(state.trade);
    // The same player is refused afterwards, so the trade is closed for its owner too.
    EXPECT_EQ(validate(db, state, Buy{"jerky", 1}, 2), CommandVerdict::refuse("not trading"));
}

}  // namespace
}  // namespace bw::test
