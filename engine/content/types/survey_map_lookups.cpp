// The survey map's lookups of locations and regions; the lists are short and kept in file order,
// so a plain walk answers with the first listed.
#include <algorithm>

#include "engine/content/find_by_id.hpp"
#include "engine/content/types/survey_map.hpp"

namespace bw {

const SurveyLocation* SurveyMap::findLocation(std::string_view id) const { return findById(locations, id); }

const SurveyLocation* SurveyMap::findLocationOfMap(std::string_view mapId) const {
    if (mapId.empty()) return nullptr;
    for (const SurveyLocation& location : locations)
        if (location.map == mapId) return &location;
    return nullptr;
}

const SurveyRegion* SurveyMap::regionAt(TilePos cell) const {
    const auto between = [](std::int32_t value, std::int32_t a, std::int32_t b) {
        return std::min(a, b) <= value && value <= std::max(a, b);
    };
    for (const SurveyRegion& region : regions)
        if (between(cell.x, region.from.x, region.to.x) && between(cell.y, region.from.y, region.to.y))
            return &region;
    return nullptr;
}

}  // namespace bw
