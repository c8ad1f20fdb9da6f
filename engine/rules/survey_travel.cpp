// Whether the party knows a survey-map location well enough to travel there.
#include "engine/rules/survey_travel.hpp"

#include "engine/rules/condition_evaluation.hpp"

namespace bw {

bool isLocationKnown(const GameState& state, const SurveyMap& survey, const SurveyLocation& location,
                     const ConditionContext& context) {
    if (location.visibleWhen && !evaluateCondition(*location.visibleWhen, context)) return false;
    return !location.hidden || state.isCharted(survey, location.pos);
}

}  // namespace bw
