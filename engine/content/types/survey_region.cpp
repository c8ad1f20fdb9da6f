// The readers of survey-map regions and their encounters.
#include "engine/content/types/survey_region.hpp"

namespace bw {

void readSurveyRegionList(const ordered_json& value, std::vector<SurveyRegion>& target, const ReadContext& context,
                          std::string_view path) {
    // Goes through readArray rather than readObject because the value is a JSON list. Document
    // order matters to SurveyMap::regionAt, which returns the first region that holds a cell.
    readArray(value, target, context, path);
}

void readSurveyRegion(const ordered_json& value, SurveyRegion& target, const ReadContext& context,
                      std::string_view path) {
    // Reads one region by itself, with the same context and path handed on to the reader
    // unchanged.
    readObject(value, target, context, path);
}

void readSurveyEncounterList(const ordered_json& value, std::vector<SurveyEncounter>& target,
                             const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readSurveyEncounter(const ordered_json& value, SurveyEncounter& target, const ReadContext& context,
                         std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
