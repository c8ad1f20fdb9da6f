// The hold: cargo is what the players' characters carry of the cargo kind, and the space left never
// goes negative; without a cargo kind or a size there is no limit.
#include "engine/rules/hold_space.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/rules/trade_fixture.hpp"

namespace bw::test {
namespace {

// ore is cargo (kinds cargo, metal; stacks of 10); bolt is metal only. The hold's size is the
// variable "hold", 20 by default.
class Hold : public TradeFixture {
protected:
    Hold() { addHold(20); }

    // Player 0 carries 12 ore in two stacks and bolts; player 1 carries 3 ore; a companion carries
    // 50 and Vell 40, which never count.
    GameState loaded() const {
        GameState state = market();
        kitOf(state, kPlayer).items = {KitItem{"ore", 10}, KitItem{"bolt", 7}, KitItem{"ore", 2}};
        Entity second = person(2, {1, 1});
        second.inventory->items = {KitItem{"ore", 3}};
        Entity companion = person(3, {1, 2});
        companion.companion = true;
        companion.inventory->items = {KitItem{"ore", 50}};
        state.entities.insert(state.entities.begin() + 1, {std::move(second), std::move(companion)});
        state.players.push_back(PlayerSlot{1, 2});
        kitOf(state, kDealer).items = {KitItem{"ore", 40}};
        return state;
    }
};

TEST_F(Hold, OnlyThePlayersCargoCountsAndTheSpaceLeftNeverGoesNegative) {
    GameState state = loaded();
    EXPECT_TRUE(isCargo(db, "ore"));
    EXPECT_FALSE(isCargo(db, "bolt"));
    EXPECT_FALSE(isCargo(db, "nothing"));
    EXPECT_EQ(cargoCarried(state, db), 15);
    EXPECT_EQ(holdSpaceLeft(state, db), 5);

    storeVar(state, "hold", 10);
    EXPECT_EQ(holdSpaceLeft(state, db), 0) << "more cargo than space leaves none, not a debt";

    state.players.push_back(PlayerSlot{2, 77});  // a slot whose character is gone
    state.findEntity(2)->inventory.reset();
    EXPECT_EQ(cargoCarried(state, db), 12);
}

TEST_F(Hold, WithoutACargoKindOrAHoldSizeTheHoldNeverFills) {
    const std::vector<std::function<void(ShipConfig&)>> unlimited = {
        [](ShipConfig& ship) { ship.cargoTag.clear(); },
        [](ShipConfig& ship) { ship.cargoSpace.clear(); },
    };
    for (const auto& change : unlimited) {
        const ShipConfig saved = db.config.ship;
        change(db.config.ship);
        GameState state = loaded();
        storeVar(state, "hold", 0);
        EXPECT_EQ(holdSpaceLeft(state, db), kUnlimitedHold);
        db.config.ship = saved;
    }
    db.config.ship.cargoTag.clear();
    EXPECT_FALSE(isCargo(db, "ore"));
    EXPECT_EQ(cargoCarried(loaded(), db), 0);
}

}  // namespace
}  // namespace bw::test
