// Checks of stats.json and of the stat values NPC templates give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/sample_game.hpp"
#include "engine/content/checks/stats_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Turns JSON text into the findings of validateStatsFile, in two stages with separate diagnostics.
// Reading must yield nothing, so a typo in a case fails at once, with its text shown, and can't be
// taken for a finding of the check under test. The second test needs no JSON: it fills an
// NpcTemplate by hand and measures it against the ranges the sample game declares.
Lines checkStats(const char* text) {
    Diagnostics reading;
    StatsFile stats;
    readStatsFile(ordered_json::parse(text), stats, {reading, "stats.json"}, "");
    EXPECT_EQ(diagnosticLines(reading), Lines{}) << text;
    Diagnostics diagnostics;
    validateStatsFile(stats, diagnostics, "stats.json");
    return diagnosticLines(diagnostics);
}

TEST(ValidateStatsFile, ReportsAtThePathsOfTheDeclarations) {
    struct Case {
        const char* name;
        const char* stats;
        Lines lines;
    };
    // Attributes and skills share one set of ids but keep their own indices, so a clash is
    // reported at skills[0]. With min 5 and max 1, a default of 3 is below min and above max,
    // hence two findings. Both ends belong to the range: for 0..9, -1 and 10 fail, while 3 in 3..3
    // passes. An empty id also counts as seen, so attributes[2] gets both the empty and the
    // duplicate error.
    const std::vector<Case> cases = {
        {"a well-made file", R"({"attributes": [{"id": "grit", "name": "Grit", "min": 1, "max": 10, "default": 5}],
                                "skills": [{"id": "locks", "name": "Locks", "default": 100, "minigame": "pick"}]})",
         {}},
        {"an attribute and a skill sharing an id: reported at the skill",
         R"({"attributes": [{"id": "grit", "name": "Grit"}], "skills": [{"id": "grit", "name": "Grit too"}]})",
         {"error: stats.json: skills[0].id: duplicate stat id 'grit'"}},
        {"min above max with the default between",
         R"({"attributes": [{"id": "grit", "name": "Grit", "min": 5, "max": 1, "default": 3}]})",
         {"error: stats.json: attributes[0]: min is greater than max",
          "error: stats.json: attributes[0].default: default is outside min..max"}},
        {"defaults just outside either end", R"({"skills": [{"id": "a", "name": "A", "min": 0, "max": 9, "default": -1},
                                                       {"id": "b", "name": "B", "min": 0, "max": 9, "default": 10},
                                                       {"id": "c", "name": "C", "min": 3, "max": 3, "default": 3}]})",
         {"error: stats.json: skills[0].default: default is outside min..max",
          "error: stats.json: skills[1].default: default is outside min..max"}},
        {"field checks come first; empty ids repeat too",
         R"({"attributes": [{"name": ""}, {"id": "Bad", "name": "B", "minigame": "No"}, {"name": "C"}]})",
         {"error: stats.json: attributes[0].id: required id is empty",
          "error: stats.json: attributes[0].name: required field is empty",
          "error: stats.json: attributes[1].id: 'Bad' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
          "error: stats.json: attributes[1].minigame: 'No' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
          "error: stats.json: attributes[2].id: required id is empty",
          "error: stats.json: attributes[2].id: duplicate stat id ''"}},
    };
    for (const Case& c : cases) EXPECT_EQ(checkStats(c.stats), c.lines) << c.name;
}

TEST(ValidateTemplateStats, ValuesOutsideTheDeclaredRangeAndUnknownIds) {
    const ContentDB db(sampleGameInMemory());  // grit and wits 1..10; blades and locks 0..100
    NpcTemplate npc;
    // 12 and 0 miss the range 1..10 on either side, and 1 sits on its edge and passes. Blades is a
    // declared skill, but attributes are looked up among attributes only, so it is unknown here.
    // Grit given twice draws no duplicate error; each entry is checked for itself.
    npc.attributes = {IdValue{"grit", 12}, IdValue{"wits", 1}, IdValue{"grit", 0}, IdValue{"blades", 5}};
    // 100 is the upper end and passes. The indices in the findings are positions in this list, so
    // the silent entry 0 still counts.
    npc.skills = {IdValue{"locks", 100}, IdValue{"sneak", 3}, IdValue{"blades", -1}};
    Diagnostics diagnostics;
    validateTemplateStats(npc, db, diagnostics, "maps/yard.json", "npcs[1] (resolved)");
    EXPECT_EQ(diagnosticLines(diagnostics),
              (Lines{"error: maps/yard.json: npcs[1] (resolved).attributes[0].value: must be 1 to 10",
                     "error: maps/yard.json: npcs[1] (resolved).attributes[2].value: must be 1 to 10",
                     "error: maps/yard.json: npcs[1] (resolved).attributes[3].id: unknown attribute 'blades'",
                     "error: maps/yard.json: npcs[1] (resolved).skills[1].id: unknown skill 'sneak'",
                     "error: maps/yard.json: npcs[1] (resolved).skills[2].value: must be 0 to 100"}));

    // An empty prefix must not leave a dot at the front of the path.
    Diagnostics atRoot;
    validateTemplateStats(npc, db, atRoot, "npcs/x.json", "");
    // ASSERT stops the test here if nothing was found; reading element 0 below would otherwise go
    // out of bounds.
    ASSERT_FALSE(atRoot.empty());
    EXPECT_EQ(atRoot[0].path, "attributes[0].value");

    // One collector serves all stored templates, so the id is passed in place of a file name to
    // show which template a finding belongs to.
    Diagnostics clean;
    for (const auto& [id, stored] : db.npcTemplates) validateTemplateStats(stored, db, clean, id, "");
    EXPECT_EQ(diagnosticLines(clean), Lines{});
}

}  // namespace
}  // namespace bw::test
