// Reading the world state: variables, with their optional bounds, and world rules.
#include "engine/content/types/world_state.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Sets the id alone, so comparing with it also shows that every other member kept its default.
WorldVariable variable(const char* id) {
    return made<WorldVariable>([&](WorldVariable& v) { v.id = id; });
}

TEST(WorldStateRead, EveryKeyReadsIntoItsMember) {
    // Every value here differs from the member's default, such as version 2 against 1 or "enum"
    // against bool. A key given its default value would prove nothing, because a reader that
    // skipped it would pass too. The bounds sit on an enum variable, which shows that they are
    // read whatever the type.
    const auto state = readEveryKey<WorldState>(readWorldState, R"({
      "schemaVersion": 2,
      "variables": [{"id": "mood", "type": "enum", "default": 2, "category": "town", "description": "How it feels",
                     "values": ["grim", "calm", "glad"], "min": -3, "max": 9}],
      "rules": [{"id": "riot", "description": "The town riots", "when": {"var": "mood", "lte": 0},
                 "effects": {"log": "Riot."}, "repeat": "every_time", "delayDays": 2}]})");
    // The values follow the member order, so id, type, default, category, description, values,
    // min, max. Swapping neighbours of one type, such as category and description or min and max,
    // would still compile but expect the wrong record.
    const WorldVariable mood{"mood", VarType::Enum, 2, "town", "How it feels", {"grim", "calm", "glad"}, -3, 9};
    const auto riot = made<WorldRule>([](WorldRule& r) {
        r.id = "riot";
        r.description = "The town riots";
        r.when.var = "mood";
        r.when.lte = 0;
        r.effects.log = "Riot.";
        r.repeat = RuleRepeat::EveryTime;
        r.delayDays = 2;
    });
    EXPECT_TRUE(state == (WorldState{2, {mood}, {riot}}));
    // Guards the JSON above rather than the reader: a key added to the list later shows up here
    // until the text gives it a value other than its default.
    EXPECT_EQ(keysStillAtDefault(state.variables[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(state.rules[0]), std::vector<std::string>{});
}

// A bound is absent when the key is missing or null; any other value leaves one, 0 after an error.
TEST(WorldStateRead, BoundsAbsentNullOrBad) {
    // The returned change captures by copy, because the parameters are gone by the time the case
    // runs. It assigns both members, so passing nullopt clears a bound instead of leaving it
    // alone.
    const auto withBounds = [](std::optional<std::int32_t> min, std::optional<std::int32_t> max) {
        return [=](WorldVariable& v) {
            v.min = min;
            v.max = max;
        };
    };
    const auto startBounded = withBounds(4, 8);
    // The columns are the name, the JSON, the change to expect, the diagnostics and the change
    // that prepares the record before reading. Starting from 4 and 8 tells the outcomes apart: a
    // missing key keeps them, null clears them and a bad value puts 0 in their place.
    const std::vector<ReadCase<WorldVariable>> cases = {
        {"missing keys leave none", R"({})"},
        {"missing keys leave what was there", R"({})", {}, {}, startBounded},
        {"null empties", R"({"min": null, "max": null})", withBounds(std::nullopt, std::nullopt), {}, startBounded},
        {"numbers read", R"({"min": -5, "max": 2147483647})", withBounds(-5, 2147483647)},
        {"a string min is present at 0", R"({"min": "low"})", withBounds(0, std::nullopt),
         {mismatchLine("variables[3].min", "an integer", "string")}},
        {"a max beyond 32 bits is present at 0", R"({"max": 5000000000})", withBounds(std::nullopt, 0),
         {errorLine("variables[3].max", "number 5000000000 is out of range")}},
        {"a bad value replaces a good bound with 0", R"({"min": 1.5, "max": false})", withBounds(0, 0),
         {mismatchLine("variables[3].min", "an integer", "number"),
          mismatchLine("variables[3].max", "an integer", "boolean")},
         startBounded},
    };
    // The path is only a prefix for the diagnostics. Each text is a lone variable, yet its errors
    // must name "variables[3].min", as they would inside a full list.
    runReadCases<WorldVariable>(readWorldVariable, cases, "variables[3]");
}

TEST(WorldStateRead, EdgeCases) {
    // Bad input costs only the member it belongs to: the element is still added and its other
    // members are still read. The two empty variables before the "float" one make the reported
    // index 2, and the number among the values leaves an empty string in its place, so the list
    // keeps its length. The last case writes its keys in reverse, but the diagnostics follow the
    // order of the field list: id, when, effects, repeat.
    const std::vector<ReadCase<WorldState>> cases = {
        {"variables without rules", R"({"schemaVersion": 1, "variables": [{"id": "a"}]})",
         [](WorldState& s) { s.variables = {variable("a")}; }},
        {"unknown type keeps bool", R"({"variables": [{}, {}, {"type": "float"}]})",
         [](WorldState& s) { s.variables.resize(3); },
         {errorLine("variables[2].type", "unknown value 'float' (allowed: bool, int, enum)")}},
        {"type a number keeps bool", R"({"variables": [{"type": 2}]})", [](WorldState& s) { s.variables.resize(1); },
         {mismatchLine("variables[0].type", "a string", "number")}},
        {"unknown repeat keeps once", R"({"rules": [{"repeat": "twice"}]})", [](WorldState& s) { s.rules.resize(1); },
         {errorLine("rules[0].repeat", "unknown value 'twice' (allowed: once, every_time)")}},
        {"fractional default keeps 0", R"({"variables": [{"default": 2.5}]})",
         [](WorldState& s) { s.variables.resize(1); }, {mismatchLine("variables[0].default", "an integer", "number")}},
        {"the type doesn't shape the rest", R"({"variables": [{"type": "bool", "default": 7}, {"type": "int", "values": ["a"]}]})",
         [](WorldState& s) {
             // A bool keeps a default of 7 and an int keeps its enum values, both without a
             // diagnostic, since the reader doesn't check one member against another.
             s.variables = {made<WorldVariable>([](WorldVariable& v) { v.default_ = 7; }),
                            made<WorldVariable>([](WorldVariable& v) {
                                v.type = VarType::Int;
                                v.values = {"a"};
                            })};
         }},
        {"delay beyond its range reads", R"({"rules": [{"delayDays": 5000}, {"delayDays": -1}]})",
         [](WorldState& s) {
             // Both delays lie outside the 0 to 1000 held by the delayDays row, yet they are read
             // unchanged and without a diagnostic. The reader doesn't apply the row's limits.
             s.rules = {made<WorldRule>([](WorldRule& r) { r.delayDays = 5000; }),
                        made<WorldRule>([](WorldRule& r) { r.delayDays = -1; })};
         }},
        {"a number among values", R"({"variables": [{"values": ["calm", 3]}]})",
         [](WorldState& s) { s.variables = {made<WorldVariable>([](WorldVariable& v) { v.values = {"calm", ""}; })}; },
         {mismatchLine("variables[0].values[1]", "a string", "number")}},
        {"misspelt keys in a variable and a rule", R"({"variables": [{"defualt": 1}], "rules": [{"delay": 2}]})",
         [](WorldState& s) {
             // A misspelt key gives a warning and its value is dropped, so 1 and 2 reach no member
             // and both elements stay at their defaults.
             s.variables.resize(1);
             s.rules.resize(1);
         },
         {warningLine("variables[0].defualt"), warningLine("rules[0].delay")}},
        {"not an object leaves the record as it was", "[]", {}, {errorLine("", "expected an object, got array")},
         [](WorldState& s) { s.variables = {variable("kept")}; }},
        {"rule fields in list order", R"({"rules": [{"repeat": 1, "effects": 2, "when": 3, "id": 4}]})",
         [](WorldState& s) { s.rules.resize(1); },
         {mismatchLine("rules[0].id", "an id string", "number"), mismatchLine("rules[0].when", "an object", "number"),
          mismatchLine("rules[0].effects", "an object", "number"),
          mismatchLine("rules[0].repeat", "a string", "number")}},
    };
    runReadCases<WorldState>(readWorldState, cases, "");
}

TEST(WorldStateRead, DefaultMadeVariableIsAnUnboundedFlagAndARuleRunsOnce) {
    EXPECT_EQ(WorldState{}.schemaVersion, 1);
    EXPECT_TRUE(WorldState{}.variables.empty() && WorldState{}.rules.empty());
    EXPECT_EQ(WorldVariable{}.type, VarType::Bool);
    // This asks whether a bound is present, not what it is, so a bound of 0 would fail the check
    // too.
    EXPECT_FALSE(WorldVariable{}.min || WorldVariable{}.max);
    EXPECT_EQ(WorldRule{}.repeat, RuleRepeat::Once);
}

TEST(WorldStateRead, NamedReadersAlone) {
    // The four reads share one set of diagnostics, so the single check at the end covers them all.
    Diagnostics got;
    // Starts with two elements and reads a list of one. Ending with exactly one shows that the
    // reader replaces the old contents instead of appending or leaving a tail.
    std::vector<WorldVariable> variables(2);
    readWorldVariableList(parseCaseJson(R"([{"id": "x"}])"), variables, ReadContext{got, kFile}, "variables");
    EXPECT_TRUE(variables == std::vector<WorldVariable>{variable("x")});
    std::vector<WorldRule> rules;
    readWorldRuleList(parseCaseJson(R"([{}, {}])"), rules, ReadContext{got, kFile}, "rules");
    EXPECT_EQ(rules.size(), 2u);
    VarType type = VarType::Bool;
    readVarType(parseCaseJson(R"("int")"), type, ReadContext{got, kFile}, "type");
    EXPECT_EQ(type, VarType::Int);
    RuleRepeat repeat = RuleRepeat::Once;
    readRuleRepeat(parseCaseJson(R"("every_time")"), repeat, ReadContext{got, kFile}, "repeat");
    EXPECT_EQ(repeat, RuleRepeat::EveryTime);
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

TEST(WorldStateRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(listKeys<WorldState>(), (std::vector<std::string>{"schemaVersion", "variables", "rules"}));
    // This order is more than display: the diagnostics for one object come out in it as well.
    EXPECT_EQ(listKeys<WorldVariable>(), (std::vector<std::string>{"id", "type", "default", "category", "description",
                                                                   "values", "min", "max"}));
    EXPECT_EQ(listKeys<WorldRule>(),
              (std::vector<std::string>{"id", "description", "when", "effects", "repeat", "delayDays"}));
    // Members not named here keep their defaults, so equality also shows what a row lacks. The
    // "default" row, for one, has no limits and isn't omitted when it equals its default.
    EXPECT_EQ(listRow<WorldState>("rules"), (FieldInfo{.key = "rules", .label = "Rules", .omitIfDefault = true}));
    EXPECT_EQ(listRow<WorldVariable>("default"), (FieldInfo{.key = "default", .label = "Default"}));
    EXPECT_EQ(listRow<WorldVariable>("values"),
              (FieldInfo{.key = "values", .label = "Enum values", .omitIfDefault = true}));
    EXPECT_EQ(listRow<WorldVariable>("max"),
              (FieldInfo{.key = "max", .label = "Highest", .help = "Ints: changes stop here", .omitIfDefault = true}));
    EXPECT_EQ(listRow<WorldRule>("effects"), (FieldInfo{.key = "effects", .label = "Then"}));
    EXPECT_EQ(listRow<WorldRule>("repeat"), (FieldInfo{.key = "repeat", .label = "Fires"}));
    EXPECT_EQ(listRow<WorldRule>("delayDays"),
              (FieldInfo{.key = "delayDays", .label = "Delay (days)", .min = 0, .max = 1000}));
}

}  // namespace
}  // namespace bw::test
