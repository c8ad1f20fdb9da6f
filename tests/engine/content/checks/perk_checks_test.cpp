// Checks of perks: ranks' requirements, stat modifiers and body-plan bonuses, and mutual exclusions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

// validatePerks over every perk of the sample game (body plan "human") with these perk files added.
Lines perkLines(const std::vector<std::pair<std::string, std::string>>& perks) {
    // The perks are added to the full sample game because the checks look things up outside the
    // perk: the body plans of the configuration and the other perks named in exclusiveWith. Each
    // body is pasted after a comma, so it must hold at least one member and end without a comma.
    MemorySource game = sampleGameInMemory();
    for (const auto& [id, body] : perks)
        game.add("perks/" + id + ".json", R"({"schemaVersion": 1, "id": ")" + id + R"(", "name": "N",
            "description": "D", )" + body + "}");
    const ContentDB db(game);
    // Findings go to a list separate from db.diagnostics, so whatever building the database
    // reports stays out of the comparison. The sample game's own perks are walked as well and must
    // stay free of findings, or their lines would turn up in each case.
    Diagnostics diagnostics;
    eachRecordFile(db.perks, "perks", [&](const PerkDef& perk, const std::string& file) {
        validatePerks(perk, db, diagnostics, file);
    });
    return diagnosticLines(diagnostics);
}

// In the modifier case, entry 0 has an amount but no stat and gets one error; entry 1 is empty, so
// its amount counts as 0 and it gets the error and the warning; entry 2 names both stats and has
// amount 2, so it gets just the error. In the exclusion case, 'a' lists 'b' but 'b' lists just
// 'c', which gives the error at exclusiveWith[1]; 'a' and 'c' list each other and pass, and
// 'ghost' draws no line.
TEST(ValidatePerks, RanksAndExclusions) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> perks;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a well-made rank and two perks that exclude each other",
         {{"a", R"("exclusiveWith": ["b"], "ranks": [{"requires": {"attribute": "grit", "gte": 3},
              "effects": {"statModifiers": [{"skill": "blades", "amount": -5}], "vsBody": "human",
                          "vsBodyPercent": 50, "vsBodyPierce": true}}])"},
          {"b", R"("exclusiveWith": ["a"], "ranks": [{}])"}},
         {}},
        {"a modifier with neither stat and no amount: the error, then the warning",
         {{"a", R"("ranks": [{}, {"effects": {"statModifiers": [{"amount": 1}, {}, {"attribute": "grit",
              "skill": "blades", "amount": 2}]}}])"}},
         {"error: perks/a.json: ranks[1].effects.statModifiers[0]: set exactly one of attribute or skill",
          "error: perks/a.json: ranks[1].effects.statModifiers[1]: set exactly one of attribute or skill",
          "warning: perks/a.json: ranks[1].effects.statModifiers[1]: modifier of 0 does nothing",
          "error: perks/a.json: ranks[1].effects.statModifiers[2]: set exactly one of attribute or skill"}},
        {"a body plan the configuration lacks; a body bonus without a body plan",
         {{"a", R"("ranks": [{"effects": {"vsBody": "beetle", "vsBodyPercent": 10}},
                              {"effects": {"vsBodyPercent": 10}}, {"effects": {"vsBodyPierce": true}}])"}},
         {"error: perks/a.json: ranks[0].effects.vsBody: unknown body plan 'beetle' (config combat.bodyPlans)",
          "warning: perks/a.json: ranks[1].effects: vsBodyPercent/vsBodyPierce do nothing without vsBody",
          "warning: perks/a.json: ranks[2].effects: vsBodyPercent/vsBodyPierce do nothing without vsBody"}},
        {"a requirement's shape, rank by rank before the modifiers",
         {{"a", R"("ranks": [{"requires": {"skill": "blades"}, "effects": {"statModifiers": [{"skill": "blades"}]}}])"}},
         {"error: perks/a.json: ranks[0].requires: condition has a subject but no gte/lte/eq",
          "warning: perks/a.json: ranks[0].effects.statModifiers[0]: modifier of 0 does nothing"}},
        {"excluding itself is that entry's only error; one-sided exclusions; unknown perks left alone",
         {{"a", R"("exclusiveWith": ["a", "b", "ghost", "c"], "ranks": [{}])"},
          {"b", R"("exclusiveWith": ["c"], "ranks": [{}])"},
          {"c", R"("exclusiveWith": ["a", "b"], "ranks": [{}])"}},
         {"error: perks/a.json: exclusiveWith[0]: a perk can't exclude itself",
          "error: perks/a.json: exclusiveWith[1]: 'b' must also list 'a' in exclusiveWith"}},
    };
    // The lists are compared in order, so a perk's findings must keep their sequence: a rank's
    // requirement before its modifiers.
    for (const Case& c : cases) EXPECT_EQ(perkLines(c.perks), c.lines) << c.name;
}

}  // namespace
}  // namespace bw::test
