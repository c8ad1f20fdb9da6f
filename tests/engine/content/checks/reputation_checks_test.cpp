// Checks of the reputation tiers of config.json.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/checks/reputation_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Builds one tier for the table below, whose rows go through validateReputationTiers and are
// compared line by line. The id doubles as the name, so no tier is left nameless, and the defaults
// give a tier that talks.
ReputationTier tier(const char* id, std::int32_t min, bool refusesTalk = false, const char* line = "") {
    ReputationTier made;
    made.id = id;
    made.name = id;
    made.min = min;
    made.refusesTalk = refusesTalk;
    made.refuseLine = line;
    return made;
}

TEST(ValidateReputationTiers, StartSortingIdsAndRefuseLines) {
    struct Case {
        const char* name;
        std::vector<ReputationTier> tiers;
        Lines lines;
    };
    // Minimums must rise strictly, so -90 after -90 is refused. Each is compared with its direct
    // neighbour: 0 after 50 is an error, but 10 after 0 passes although it is below 50. An empty
    // list has no first tier to start at -100.
    const std::vector<Case> cases = {
        {"no tiers", {}, {}},
        {"well made", {tier("hated", -100, true, "Go."), tier("known", 0), tier("loved", 60)}, {}},
        {"equal mins, neither at -100", {tier("a", -90), tier("b", -90)},
         {"error: config.json: reputation[0].min: the first tier must start at -100",
          "error: config.json: reputation[1].min: tiers must be sorted by 'min', lowest first"}},
        {"out of order, a repeated id, a silent refusal",
         {tier("a", -100), tier("b", 50), tier("a", 0, true), tier("c", 10, true, "No.")},
         {"error: config.json: reputation[2].id: duplicate tier id 'a'",
          "error: config.json: reputation[2].min: tiers must be sorted by 'min', lowest first",
          "warning: config.json: reputation[2].refuseLine: refuses to talk but has no line"}},
    };
    // Fresh diagnostics for each row keep its findings apart.
    for (const Case& c : cases) {
        Diagnostics diagnostics;
        validateReputationTiers(c.tiers, diagnostics, "config.json");
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
