// What a seat at a gambling table offers: the view as a whole for each game and each reason betting
// closes, nothing for anyone not seated, and which bet each wheel slot pays.
#include "engine/rules/table_view.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/table_fixture.hpp"

namespace bw {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TableView, outside the test namespace. It prints the number of bets, not their contents: two
// views that differ just inside a bet print alike.
inline void PrintTo(const TableView& view, std::ostream* out) {
    *out << "{stake " << view.minStake << ".." << view.maxStake << ", " << view.bets.size() << " bets, deal "
         << view.canDeal << " hit " << view.canHit << " stand " << view.canStand << " cheat " << view.canCheat
         << ", refusal '" << view.refusal << "', heat " << view.heat << "/" << view.heatLimit << "}";
}
}  // namespace bw

namespace bw::test {
namespace {

// The last number is the chance in percent. Of the 36 throws of two dice 15 total 2 to 6, rounded
// to 42, and 6 total seven, rounded to 17.
const std::vector<TableBet> kDiceBets = {{"LOW 2-6", 0, 1, 42}, {"SEVEN", 1, 4, 17}, {"HIGH 8-12", 2, 1, 42}};
const std::vector<TableBet> kWheelBets = {{"WATER", 0, 1, 45}, {"DUST", 1, 1, 45}};

// The view of a fresh seat with betting open. Minimum stake 5 and suspicion limit 10 repeat the
// values of testTable and must change along with them.
TableView openView(std::int32_t maxStake, std::vector<TableBet> bets) {
    TableView view;
    view.minStake = 5;
    view.maxStake = maxStake;
    view.bets = std::move(bets);
    view.canDeal = true;
    view.heatLimit = 10;
    return view;
}

// Takes the view by value and returns the changed copy, so a row states just how it differs from
// the open view.
template <class F>
TableView with(TableView view, F change) {
    change(view);
    return view;
}

TEST(TableView, ShowsTheStakesBetsAndActionsOfEachGameAndWhyBettingIsClosed) {
    struct Case {
        const char* name;
        std::string table;
        std::int32_t water;
        std::function<void(GameState&, ContentDB&)> setUp;
        TableView expected;
    };
    const auto nothing = [](GameState&, ContentDB&) {};
    // Replaces whatever player 0's character (entity 1) carries.
    const auto carryBones = [](GameState& state, ContentDB&) {
        state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
    };
    // The list is captured by value, since the row applies it after this call has ended.
    const auto setVars = [](std::vector<std::pair<const char*, std::int32_t>> values) {
        return [values](GameState& state, ContentDB& content) {
            for (const auto& [var, value] : values) setVar(state, content, var, value);
        };
    };
    const std::vector<Case> cases = {
        {"dice with water to spare: the table's own maximum", "dice", 80, nothing, openView(50, kDiceBets)},
        {"the maximum falls to the water carried", "dice", 20, nothing, openView(20, kDiceBets)},
        {"the cheat item opens the cheat", "dice", 20, carryBones,
         with(openView(20, kDiceBets), [](TableView& v) { v.canCheat = true; })},
        {"never a cheat at the wheel", "wheel", 20, carryBones, openView(20, kWheelBets)},
        {"the long bet once the rig is known", "wheel", 20, setVars({{kRigKnown, 1}}),
         with(openView(20, kWheelBets), [](TableView& v) { v.bets.push_back({"VANTRY", 2, 4, 10}); })},
        {"a known rig on a rigged wheel shows twice the chance", "wheel", 20, setVars({{kRigKnown, 1}, {kRigged, 1}}),
         with(openView(20, kWheelBets), [](TableView& v) { v.bets.push_back({"VANTRY", 2, 4, 20}); })},
        {"a rigged wheel alone offers nothing more", "wheel", 20, setVars({{kRigged, 1}}), openView(20, kWheelBets)},
        {"cards list no bets", "cards", 20, nothing, openView(20, {})},
        {"below the minimum stake", "dice", 3, carryBones, with(openView(3, kDiceBets), [](TableView& v) {
             // Water 3 pulls the maximum below the minimum of 5, so no stake fits. The loaded
             // bones are carried, yet the cheat closes along with the deal.
             v.canDeal = false;
             v.refusal = "you haven't the minimum stake";
         })},
        {"suspicion at the limit brings the pit boss", "dice", 20,
         [](GameState& state, ContentDB& content) {
             // Carrying the bones shows that the ban closes the cheat as well.
             state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
             // Exactly the limit is enough for the ban; the next row, at 9, still deals.
             setVar(state, content, kHeat, 10);
         },
         with(openView(20, kDiceBets), [](TableView& v) {
             v.canDeal = false;
             v.heat = 10;
             v.refusal = "the pit boss has had a word: no more bets for you here tonight";
         })},
        {"below the limit the suspicion only shows", "dice", 20, setVars({{kHeat, 9}}),
         with(openView(20, kDiceBets), [](TableView& v) { v.heat = 9; })},
        {"a limit of 0 bans nobody", "dice", 20,
         [](GameState& state, ContentDB& content) {
             // Index 0 is the dice table, the first that gameWithTables lists.
             content.config.tables[0].heatLimit = 0;
             setVar(state, content, kHeat, 50);
         },
         with(openView(20, kDiceBets), [](TableView& v) {
             v.heat = 50;
             v.heatLimit = 0;
         })},
        {"a hand out at cards: hit or stand, nothing else", "cards", 20,
         [](GameState& state, ContentDB&) {
             // While a hand is out the deal is closed without any refusal text, unlike the two
             // bans above.
             state.table->playing = true;
             state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
         },
         with(openView(20, {}), [](TableView& v) {
             v.canDeal = false;
             v.canHit = v.canStand = true;
         })},
    };
    for (const Case& c : cases) {
        // Built anew for each row because a setup may change the configuration, as the row with
        // limit 0 does.
        const auto content = gameWithTables();
        GameState state = seatedAt(c.table, c.water);
        c.setUp(state, *content);
        EXPECT_EQ(tableView(state, *content, 0), c.expected) << c.name;
    }
}

TEST(TableView, IsEmptyForAnyoneNotSeatedAtAConfiguredTable) {
    const auto db = gameWithTables();
    GameState state = seatedAt("dice", 20);
    EXPECT_EQ(tableView(state, *db, 1), TableView{}) << "another player";
    // The seat has to be renamed before the reset below empties it.
    state.table->table = "gone";
    EXPECT_EQ(tableView(state, *db, 0), TableView{}) << "a table no longer configured";
    state.table.reset();
    EXPECT_EQ(tableView(state, *db, 0), TableView{}) << "no seat";
}

// The kinds are the bets' own numbers: 0 WATER, 1 DUST, 2 the long bet. Slots 0 and 1 pay the long
// bet, and from 2 on even slots pay 1 and odd slots 0. Rigging turns 10 and 11 over to the long
// bet as well: two slots of 20 make the 10 percent shown in the view, four make 20.
TEST(TableView, HouseSlotsPayOnlyTheLongBetAndTheOthersAlternate) {
    struct Case {
        std::int32_t slot;
        std::int32_t plain;
        std::int32_t rigged;
    };
    const std::vector<Case> cases = {{0, 2, 2}, {1, 2, 2}, {2, 1, 1}, {7, 0, 0}, {9, 0, 0},
                                     {10, 1, 2}, {11, 0, 2}, {12, 1, 1}, {19, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(wheelSlotKind(c.slot, false), c.plain) << "slot " << c.slot;
        EXPECT_EQ(wheelSlotKind(c.slot, true), c.rigged) << "rigged slot " << c.slot;
    }
}

}  // namespace
}  // namespace bw::test
