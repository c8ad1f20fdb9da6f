// Which survey-map locations the party can travel to: a failing condition hides any location, and
// a hidden one needs its cell charted as well.
#include "engine/rules/survey_travel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// The rows pair the two gates: a failing condition wins even over a charted cell, and a holding
// condition does not replace the charting of a hidden location.
TEST(IsLocationKnown, ConditionFirstThenHiddenNeedsACharting) {
    auto db = sampleGame();
    const SurveyMap& survey = db->surveyMap;
    Condition visitedWells;
    visitedWells.visited = "wells";
    struct Case {
        const char* name;
        bool hidden;
        // Without a condition, conditionHolds has no bearing on the result.
        bool withCondition;
        bool conditionHolds;
        bool charted;
        bool known;
    };
    const std::vector<Case> cases = {
        {"open, no condition", false, false, false, false, true},
        {"open, condition holds", false, true, true, false, true},
        {"open, condition fails", false, true, false, true, false},
        {"hidden, not charted", true, false, false, false, false},
        {"hidden, charted", true, false, false, true, true},
        {"hidden, condition holds, not charted", true, true, true, false, false},
        {"hidden, condition holds, charted", true, true, true, true, true},
        {"hidden, charted, condition fails", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Changed on a copy, so the loaded survey map stays the same for the next row.
        SurveyLocation location = survey.locations.at(0);
        location.hidden = c.hidden;
        location.visibleWhen = c.withCondition ? std::optional<Condition>(visitedWells) : std::nullopt;
        GameState state;
        // The condition asks for a visit to "wells"; a fresh state has none, so it fails unless
        // the row adds one.
        if (c.conditionHolds) state.visitedMaps = {"wells"};
        // Charting the cell beside it charts nothing that counts.
        state.chartAround(survey, {location.pos.x + (c.charted ? 0 : 1), location.pos.y}, 0);
        // The condition is judged through this context, so it must point at the same state that
        // was just charted and given its visits.
        ConditionContext context;
        context.db = db.get();
        context.state = &state;
        EXPECT_EQ(isLocationKnown(state, survey, location, context), c.known) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
