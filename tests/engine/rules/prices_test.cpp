// Prices: the buy percent from standing, the price variable and barter; buy prices rounded up and
// sale prices truncated, through taste and markets; huge content saturating instead of wrapping;
// what a trader refuses and what a template would pay.
#include "engine/rules/prices.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/rules/trade_fixture.hpp"

namespace bw::test {
namespace {

using Prices = TradeFixture;

// Checks the percent and both prices for each row, since the percent feeds them in opposite
// directions: buying multiplies by it and rounds up, selling divides by it and truncates. At 80 %,
// ten jerky cost 70 x 80 / 100 = 56 and sell for 50 x 70 / 80 = 43.75, so 43.
TEST_F(Prices, BuyPercentBuyPriceAndSalePriceFollowEveryFactorInOrder) {
    // A plain trade: Vell's faction at 0 ("mid", 100 %), the price variable at 100, barter below the
    // pivot. jerky: value 7, no kind (taste 50); bolt: 5, metal (taste 80); gem: 100000, metal and
    // rare (taste 120); star: 100000, rare.
    struct Case {
        const char* name;
        // Takes the database as well as the state, because some rows alter tiers or the dealer's
        // tastes.
        std::function<void(ContentDB&, GameState&)> change;
        const char* item;
        std::int32_t count;
        std::int32_t percent, buy, sell;
    };
    // Rows without a change still need a callable: invoking an empty std::function would throw.
    const auto nothing = [](ContentDB&, GameState&) {};
    const std::vector<Case> cases = {
        {"value 7 costs 7 and sells for half, truncated", nothing, "jerky", 1, 100, 7, 3},
        {"buying rounds up: 3 x 5 at 110 % is 16.5", [](ContentDB&, GameState& s) { storeVar(s, "price", 110); },
         "bolt", 3, 110, 17, 10},
        {"the price variable counts as at least 10", [](ContentDB&, GameState& s) { storeVar(s, "price", 3); },
         "jerky", 1, 10, 1, 35},
        {"a good standing's tier lowers buying and raises selling",
         [](ContentDB&, GameState& s) { setStanding(s, 60); }, "jerky", 10, 80, 56, 43},
        {"a bad standing's tier", [](ContentDB&, GameState& s) { setStanding(s, -50); }, "jerky", 1, 150, 11, 2},
        {"barter below the pivot never raises prices", [](ContentDB&, GameState& s) { setBarter(s, 0); }, "jerky",
         1, 100, 7, 3},
        {"barter a point short of a whole percent gives nothing",
         [](ContentDB&, GameState& s) { setBarter(s, 23); }, "jerky", 1, 100, 7, 3},
        {"barter 40 over the pivot takes 12 % off", [](ContentDB&, GameState& s) { setBarter(s, 60); }, "jerky",
         10, 88, 62, 39},
        {"the barter discount stops at barterMax", [](ContentDB&, GameState& s) { setBarter(s, 200); }, "jerky", 4,
         75, 21, 18},
        {"tier, then the price variable, then barter, each truncated",
         [](ContentDB&, GameState& s) {
             // Tier 80 % at price 150 gives 120; barter's 12 % off gives 105.6, truncated to 105.
             // One jerky then costs 7.35, rounded up to 8, and sells for 350 / 105, truncated to
             // 3.
             setStanding(s, 60);
             storeVar(s, "price", 150);
             setBarter(s, 60);
         },
         "jerky", 1, 105, 8, 3},
        {"without a trade only the price variable counts",
         [](ContentDB&, GameState& s) {
             // The standing, price variable and barter match the row above, which came to 105.
             // Without a trade the percent stays at 150, and jerky sells at taste 50.
             s.trade.reset();
             setStanding(s, 60);
             storeVar(s, "price", 150);
             setBarter(s, 60);
         },
         "jerky", 1, 150, 11, 2},
        {"a trader whose entity is gone has no tier and no taste",
         [](ContentDB&, GameState& s) {
             setStanding(s, 60);
             // No entity has this id, so standing 60 no longer brings the 80 % tier, and the gem
             // sells at the default taste: 100000 x 50 / 100 = 50000, not the dealer's 120000.
             s.trade->npc = 99;
         },
         "gem", 1, 100, 100000, 50000},
        {"the percent never falls below 1",
         [](ContentDB& db, GameState& s) {
             // Index 2 is the tier that standing 60 falls in. 10 % of the least price variable,
             // 10, gives 1, and barter's 25 % off truncates that to 0, which is lifted to 1.
             // Selling divides by this percent, so a zero would break it.
             db.config.reputation[2].pricePercent = 10;
             setStanding(s, 60);
             storeVar(s, "price", 10);
             setBarter(s, 200);
         },
         "jerky", 1, 1, 1, 350},
        {"the trader pays its best taste among the item's kinds", nothing, "gem", 1, 100, 100000, 120000},
        {"an item the content lacks is free and worthless", nothing, "nothing", 5, 100, 0, 0},
        {"a 32-bit product would wrap negative: 3000 x 100000 at 100 %", nothing, "gem", 3000, 100, 300000000,
         360000000},
        {"the buy price stops at the int32 limit and a sale at 1,000,000,000", nothing, "gem", 2000000000, 100,
         INT32_MAX, 1000000000},
        {"a sale's product past 64 bits still comes out at the cap",
         [](ContentDB& db, GameState& s) {
             // The percent becomes 1000 x 10000000 / 100 = 100000000. The sale's product is
             // 2000000000 x 100000 x 400 x 150 = 1.2e19, beyond a signed 64-bit integer; divided
             // by the percent times 100 it is 1.2e9, which the cap cuts to 1,000,000,000.
             db.config.reputation[2].pricePercent = 1000;
             db.npcTemplates["dealer"].buys = {TraderTaste{"rare", 400}};
             setStanding(s, 60);
             storeVar(s, "price", 10000000);
             storeVar(s, "glut_rare", -60);
         },
         "star", 2000000000, 100000000, INT32_MAX, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = market();
        // The state is made anew for each row but the database is shared, so the two parts that
        // rows alter are copied here and put back after the checks. A row that alters another part
        // of the database needs it saved too.
        auto saved = db.config;
        auto dealer = db.npcTemplates["dealer"];
        c.change(db, state);
        EXPECT_EQ(buyPricePercent(state, db), c.percent);
        EXPECT_EQ(buyPrice(state, db, c.item, c.count), c.buy);
        EXPECT_EQ(sellPrice(state, db, c.item, c.count), c.sell);
        db.config = saved;
        db.npcTemplates["dealer"] = dealer;
    }
}

// A market pays 100 minus its glut, held between its floor and 150, and an item in several markets
// gets the lowest result. With gluts 10 and 50, gem gets 90 from metal and 50 raised to the floor
// of 60 from rare, so 60.
TEST_F(Prices, AMarketPaysByItsGlutBetweenItsFloorAndHalfAgainAndTheLowestMarketWins) {
    // metal: floor 40; rare: floor 60. jerky is in no market, gem in both.
    struct Case {
        const char* name;
        const char* item;
        std::int32_t metalGlut, rareGlut;
        std::int32_t percent;
    };
    // The INT32_MIN row matters because 100 minus that glut is 2147483748, one step too large for
    // 32-bit arithmetic.
    const std::vector<Case> cases = {
        {"no market deals in it", "jerky", 90, 90, 100},
        {"a glut lowers the price point for point", "bolt", 30, 0, 70},
        {"a glut of 100 - floor pays the floor", "bolt", 60, 0, 40},
        {"a glut past that still pays the floor", "bolt", 90, 0, 40},
        {"a shortage raises it", "bolt", -20, 0, 120},
        {"a glut of -50 pays 150 %", "bolt", -50, 0, 150},
        {"and no more below it", "bolt", -80, 0, 150},
        {"the most extreme gluts don't wrap", "bolt", INT32_MIN, 0, 150},
        {"nor the other way", "bolt", INT32_MAX, 0, 40},
        {"in two markets the lower pays", "gem", 10, 0, 90},
        {"the other market's floor can be the lower", "gem", 10, 50, 60},
    };
    for (const Case& c : cases) {
        GameState state = market();
        storeVar(state, "glut_metal", c.metalGlut);
        storeVar(state, "glut_rare", c.rareGlut);
        EXPECT_EQ(marketPercent(state, db, *db.findItem(c.item)), c.percent) << c.name;
    }

    // The market's percent enters a sale: 10 bolts at 40 % of the market, taste 80.
    GameState state = market();
    storeVar(state, "glut_metal", 60);
    // 160000 / 10000 = 16. The division comes once, after multiplying by the count: truncating
    // each bolt's 1.6 first would give 10.
    EXPECT_EQ(sellPrice(state, db, "bolt", 10), 80 * 5 * 40 * 10 / (100 * 100));
}

TEST_F(Prices, ARefusedKindBeatsAnyTasteAndOnlyTheOpenTradesTraderRefuses) {
    GameState state = market();
    EXPECT_TRUE(traderRefuses(state, db, "idol")) << "a relic, though metal would please";
    EXPECT_FALSE(traderRefuses(state, db, "gem"));
    EXPECT_FALSE(traderRefuses(state, db, "nothing"));
    state.trade.reset();
    EXPECT_FALSE(traderRefuses(state, db, "idol")) << "no trade, nobody to refuse";
}

TEST_F(Prices, AQuoteIsWhatOneOfATemplateWouldPayWithoutAnyBarter) {
    GameState state = market();
    // A quote names a template directly, so it needs no open trade.
    state.trade.reset();
    EXPECT_EQ(quoteSellPrice(state, db, "gem", "dealer"), 120000);
    EXPECT_EQ(quoteSellPrice(state, db, "jerky", "dealer"), 3);
    EXPECT_EQ(quoteSellPrice(state, db, "gem", "warden"), 50000) << "the warden has no taste for gems";

    // Standing and the price variable count; the trading player's barter does not.
    setStanding(state, 60);
    storeVar(state, "price", 50);
    // Opens a trade with strong barter so that the quote and a real sale have reason to differ.
    state.trade = TradeSession{0, kDealer};
    setBarter(state, 200);
    // Tier 80 % at price 50 gives 40 %, so the quote is 300000. Barter would lower the percent to
    // 30 and the sale would bring 400000, which the next check tells apart.
    EXPECT_EQ(quoteSellPrice(state, db, "gem", "dealer"), 100000 * 120 * 100 / (40 * 100));
    EXPECT_NE(sellPrice(state, db, "gem", 1), *quoteSellPrice(state, db, "gem", "dealer"));


    // Having no quote differs from a price of 0: sellPrice gives 0 for an unknown item, while here
    // a refused kind, an unknown item and an unknown template each give nullopt.
    EXPECT_EQ(quoteSellPrice(state, db, "idol", "dealer"), std::nullopt) << "a kind it refuses";
    EXPECT_EQ(quoteSellPrice(state, db, "nothing", "dealer"), std::nullopt);
    EXPECT_EQ(quoteSellPrice(state, db, "gem", "nobody"), std::nullopt);
}

}  // namespace
}  // namespace bw::test
