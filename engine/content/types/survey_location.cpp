// The readers of survey-map locations.
#include "engine/content/types/survey_location.hpp"

namespace bw {

// Fills survey locations from JSON by passing the arguments on unchanged, the list to readArray
// and a single location to readObject.
void readSurveyLocationList(const ordered_json& value, std::vector<SurveyLocation>& target,
                            const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readSurveyLocation(const ordered_json& value, SurveyLocation& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
