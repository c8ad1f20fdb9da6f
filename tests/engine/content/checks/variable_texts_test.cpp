// World variables as text: enum value names and the tokens of a template that name no variable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/checks/variable_texts.hpp"

namespace bw::test {
namespace {

using Names = std::vector<std::string>;

WorldVariable variable(const char* id, VarType type, Names values = {}) {
    WorldVariable made;
    made.id = id;
    made.type = type;
    made.values = std::move(values);
    return made;
}

// Unknown names come back in the order of their opening braces, with repeats kept: "{x} {} {x}"
// gives x, the empty name and x again.
TEST(TemplateTokens, ReportsEveryTokenNamingNoVariableAndEachOpeningBraceStartsOne) {
    WorldState worldState;
    worldState.variables = {variable("gold", VarType::Int), variable("b", VarType::Int)};
    struct Case {
        const char* text;
        Names unknown;
    };
    // In "{a{c}" the braces at 0 and 2 both end at 4, giving "a{c" and "c". Text without a closing
    // brace gives no token.
    const std::vector<Case> cases = {
        {"", {}},
        {"no braces", {}},
        {"{gold} and {gold2}", {"gold2"}},
        {"{player} owes {gold}", {"player"}},
        {"{x} {} {x}", {"x", "", "x"}},
        {"{a{b}", {"a{b"}},         // "b" is declared: only the outer token is unknown
        {"{a{c}", {"a{c", "c"}},   // both tokens end at the same brace
        {"}{gold", {}},
        {"{unclosed", {}},
        {"{x} {unclosed", {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(templateTokens(c.text, worldState), c.unknown) << c.text;
}

TEST(VarValueText, EnumNamesInsideTheValuesAndDecimalOtherwise) {
    const WorldVariable mood = variable("mood", VarType::Enum, {"calm", "tense"});
    // An int that carries values anyway: they must be ignored, so 0 prints as "0" and not "zero".
    const WorldVariable count = variable("count", VarType::Int, {"zero"});
    EXPECT_EQ(varValueText(mood, 0), "calm");
    EXPECT_EQ(varValueText(mood, 1), "tense");
    EXPECT_EQ(varValueText(mood, 2), "2");
    EXPECT_EQ(varValueText(mood, -1), "-1");
    EXPECT_EQ(varValueText(count, 0), "0");
    // The smallest int is written as a subtraction because 2147483648 alone doesn't fit an int.
    EXPECT_EQ(varValueText(count, -2147483647 - 1), "-2147483648");

    // The lookup is exact, case included: -1 means not found, and a repeated name gives its first
    // index.
    EXPECT_EQ(mood.enumIndex("tense"), 1);
    EXPECT_EQ(mood.enumIndex("Tense"), -1);
    EXPECT_EQ(variable("twice", VarType::Enum, {"a", "a"}).enumIndex("a"), 0);
}

}  // namespace
}  // namespace bw::test
