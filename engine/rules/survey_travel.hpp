// Whether a survey-map location can be travelled to: its condition must hold, and a hidden one
// must lie on a charted cell. The rest of travel's questions need no conditions and sit lower:
// `SurveyMap`'s lookups and `GameState::isCharted` and `chartAround`.
#pragma once

#include "engine/content/types/survey_map.hpp"
#include "engine/state/condition_context.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

bool isLocationKnown(const GameState& state, const SurveyMap& survey, const SurveyLocation& location,
                     const ConditionContext& context);

}  // namespace bw
