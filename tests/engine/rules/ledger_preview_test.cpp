// The coming day's ledger as the screens show it: which lines hold for player 0, the salary only
// beside a treasury, and how amounts are written.
#include "engine/rules/ledger_preview.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/rules/ledger_fixture.hpp"

namespace bw::test {
namespace {

TEST(LedgerPreview, WaterLinesThatHoldThenTheSalary) {
    LedgerGame game(3);
    DailyLine chores = dailyLine("Chores", 0);
    chores.effects.vars.push_back(addTo("count", 1));
    game.db->config.daily = {dailyLine("Wages", 6),       dailyLine("Rent", -10, waterAtLeast(4)),
                             chores,                      dailyLine("", 0),
                             dailyLine("Tithe", 0, waterAtLeast(4)), dailyLine("Tips", 2, waterAtLeast(3))};
    using Lines = std::vector<LedgerPreviewLine>;
    EXPECT_EQ(ledgerPreview(game.state, *game.db), (Lines{{"Wages", 6}, {"Tips", 2}}));
    EXPECT_EQ(ledgerOtherLines(game.state, *game.db), std::vector<std::string>{"Chores"});

    game.town(50, 4);
    EXPECT_EQ(ledgerPreview(game.state, *game.db), (Lines{{"Wages", 6}, {"Tips", 2}, {"Your salary", -4}}));
    game.set("salary", 0);
    EXPECT_EQ(ledgerPreview(game.state, *game.db), (Lines{{"Wages", 6}, {"Tips", 2}}));
    game.set("salary", 4);
    game.db->config.town.treasury.clear();  // a salary is paid out of a treasury or not at all
    EXPECT_EQ(ledgerPreview(game.state, *game.db), (Lines{{"Wages", 6}, {"Tips", 2}}));

    // Without player 0 the lines are tested on nobody, and asking changes nothing.
    game.state.players.clear();
    EXPECT_EQ(ledgerPreview(game.state, *game.db), (Lines{{"Wages", 6}}));
    EXPECT_EQ(ledgerOtherLines(game.state, *game.db), std::vector<std::string>{"Chores"});
    EXPECT_EQ(game.var("count"), 0);
}

TEST(SignedAmountText, SignOnlyOnGains) {
    EXPECT_EQ(signedAmountText("L", 5), "+5 L");
    EXPECT_EQ(signedAmountText("L", -3), "-3 L");
    EXPECT_EQ(signedAmountText("L", 0), "0 L");
    EXPECT_EQ(signedAmountText("cr", -2147483647 - 1), "-2147483648 cr");

    LedgerGame game;
    EXPECT_EQ(ledgerUnit(*game.db), "L");
    game.db->config.ui.moneyUnit = "cr";
    EXPECT_EQ(ledgerUnit(*game.db), "cr");
}

}  // namespace
}  // namespace bw::test
