// The readers of the survey map and its fuel.
#include "engine/content/types/survey_map.hpp"

namespace bw {

void readSurveyMap(const ordered_json& value, SurveyMap& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readSurveyFuel(const ordered_json& value, SurveyFuel& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
