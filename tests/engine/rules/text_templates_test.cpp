// Text templates: the player's name for "{player}" and variables' values for their ids in braces,
// in dialogue and on printed pages.
#include <gtest/gtest.h>

#include <vector>

#include "engine/rules/text_templates.hpp"
#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

Entity character(std::uint32_t id, std::optional<std::string> name) {
    Entity entity;
    entity.id = id;
    if (name) {
        entity.sheet.emplace();
        entity.sheet->name = *name;
    }
    return entity;
}

// Player 0 is Ann, player 1 is Bo; gold (an int) stands at 7.
struct Table {
    std::unique_ptr<ContentDB> db = sampleGame();
    GameState state;

    Table() {
        WorldVariable gold;
        gold.id = "gold";
        gold.type = VarType::Int;
        db->worldState.variables.push_back(gold);
        state.players = {PlayerSlot{0, 1}, PlayerSlot{1, 2}};
        state.entities = {character(1, "Ann"), character(2, "Bo")};
        EXPECT_TRUE(setVar(state, *db, "gold", 7));
    }
};

TEST(ExpandText, PlayerNameAndVariableTokensInOnePass) {
    Table table;
    EXPECT_TRUE(setVar(table.state, *table.db, "mood", 1));
    struct Case {
        const char* text;
        const char* expanded;
    };
    const std::vector<Case> cases = {
        {"Hello {player}, {gold} left {x", "Hello Ann, 7 left {x"},
        {"{player}{player}", "AnnAnn"},
        {"{nosuchvar} {} }{ {", "{nosuchvar} {} }{ {"},
        {"{water_price}/{gold}", "100/7"},
        {"mood {mood}", "mood 1"},  // an enum's index, not its name
        {"{{gold}", "{{gold}"},     // the token is "{gold": no such variable
        {"{gold}}", "7}"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(expandText(c.text, &table.state, *table.db), c.expanded) << c.text;

    // Without a state "{player}" is a token like any other, and variables show their defaults.
    EXPECT_EQ(expandText("{player} pays {water_price}, has {gold}", nullptr, *table.db), "{player} pays 100, has 0");
}

TEST(ExpandText, AnInsertedNameIsNotExpandedAgainForThePlayerButIsForVariables) {
    Table table;
    table.state.entities[0].sheet->name = "{player}";
    EXPECT_EQ(expandText("I am {player}, {player}!", &table.state, *table.db), "I am {player}, {player}!");
    table.state.entities[0].sheet->name = "{gold}";
    EXPECT_EQ(expandText("{player}", &table.state, *table.db), "7");
    EXPECT_EQ(replacePlayerToken("{play{player}er}", "X"), "{playXer}");
    EXPECT_EQ(replacePlayerToken("{player}{player}", "{player}"), "{player}{player}");
    EXPECT_EQ(replacePlayerToken("no token", "X"), "no token");
}

// Printed pages read variables only, and a brace that opens no variable lets the next one try.
TEST(FillVariableTokens, EveryBraceOpensItsOwnToken) {
    Table table;
    struct Case {
        const char* text;
        const char* filled;
    };
    const std::vector<Case> cases = {
        {"{gold} left, {nobody} knows", "7 left, {nobody} knows"},
        {"{a{gold}", "{a7"},  // "a{gold" is no variable; the search goes on after its brace
        {"{{gold}}", "{7}"},
        {"{player} has {water_price}", "{player} has 100"},
        {"{gold}{gold} {", "77 {"},
        {"{ {gold", "{ {gold"},  // no closing brace: no tokens at all
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillVariableTokens(c.text, table.state, *table.db), c.filled) << c.text;
}

TEST(PlayerName, SlotElseFirstSlotThenSheetNameElseFallback) {
    Table table;
    EXPECT_EQ(playerName(table.state, *table.db, 1), "Bo");
    EXPECT_EQ(playerName(table.state, *table.db, 3), "Ann") << "no slot 3: the first slot's character";
    table.state.entities[0].sheet->name.clear();
    EXPECT_EQ(playerName(table.state, *table.db, 0), "Technician");
    table.state.entities[0] = character(1, std::nullopt);
    EXPECT_EQ(playerName(table.state, *table.db, 0), "Technician");
    table.db->config.playerLook.fallbackName.clear();
    table.state.players.clear();
    EXPECT_EQ(playerName(table.state, *table.db, 0), "");
    EXPECT_EQ(expandText("[{player}]", &table.state, *table.db), "[]");
}

}  // namespace
}  // namespace bw::test
