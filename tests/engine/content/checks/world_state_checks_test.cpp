// Checks of worldstate.json's variables and rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/shared/condition_checks.hpp"
#include "engine/content/checks/world_state_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Each case is read from JSON and then validated, with a separate list of findings for each of the
// two steps.
TEST(ValidateWorldState, TypesDefaultsValuesAndRepeatedIds) {
    struct Case {
        const char* name;
        const char* worldState;
        Lines lines;
    };
    // An enum default is an index, so three values allow 0 to 2 and a default of 3 is the first to
    // fail. An int default has no such range: -5 passes. An enum without values gets one finding
    // about the values and none about its default. For repeated ids the later entry is reported:
    // variables[2], not variables[0]. Variables come before rules, and the rule ids before the
    // condition inside the rule.
    const std::vector<Case> cases = {
        {"well made", R"({"variables": [{"id": "a", "type": "bool", "default": 1},
                                        {"id": "b", "type": "enum", "values": ["x", "y"], "default": 1},
                                        {"id": "c", "type": "int", "default": -5}],
                          "rules": [{"id": "r", "when": {"var": "a", "eq": 1}}]})",
         {}},
        {"bool defaults outside 0..1", R"({"variables": [{"id": "a", "type": "bool", "default": -1},
                                                         {"id": "b", "type": "bool", "default": 2}]})",
         {"error: worldstate.json: variables[0].default: a bool default must be 0 or 1",
          "error: worldstate.json: variables[1].default: a bool default must be 0 or 1"}},
        {"enum without values; enum defaults off either end",
         R"({"variables": [{"id": "a", "type": "enum"},
                           {"id": "b", "type": "enum", "values": ["x", "y", "z"], "default": 3},
                           {"id": "c", "type": "enum", "values": ["x"], "default": -1}]})",
         {"error: worldstate.json: variables[0].values: an enum needs values",
          "error: worldstate.json: variables[1].default: default is not an index into values",
          "error: worldstate.json: variables[2].default: default is not an index into values"}},
        {"values on an int or a bool only warn", R"({"variables": [{"id": "a", "type": "int", "values": ["x"]},
                                                                  {"id": "b", "type": "bool", "default": 3, "values": ["x"]}]})",
         {"warning: worldstate.json: variables[0].values: values are only used by enums",
          "error: worldstate.json: variables[1].default: a bool default must be 0 or 1",
          "warning: worldstate.json: variables[1].values: values are only used by enums"}},
        {"repeated variable and rule ids, then each rule's condition",
         R"({"variables": [{"id": "a"}, {"id": "b"}, {"id": "a"}],
             "rules": [{"id": "r", "when": {"var": "a", "eq": 1}}, {"id": "r", "when": {"var": "a", "item": "x"}}]})",
         {"error: worldstate.json: variables[2].id: duplicate variable 'a'",
          "error: worldstate.json: rules[1].id: duplicate rule 'r'",
          std::string("error: worldstate.json: rules[1].when: ") + std::string(kConditionShapeMessage)}},
    };
    for (const Case& c : cases) {
        Diagnostics reading;
        WorldState worldState;
        readWorldState(ordered_json::parse(c.worldState), worldState, {reading, "worldstate.json"}, "");
        // Reading must give no finding, although several cases hold defaults that are out of
        // range: judging them is left to validateWorldState. A typo in a case's JSON keys would
        // show up here. ASSERT ends the whole test, so the cases after a failing one don't run.
        ASSERT_EQ(diagnosticLines(reading), Lines{}) << c.name;
        // A new list for each case, so the expected lines are the complete output of validation
        // alone.
        Diagnostics diagnostics;
        validateWorldState(worldState, diagnostics, "worldstate.json");
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
