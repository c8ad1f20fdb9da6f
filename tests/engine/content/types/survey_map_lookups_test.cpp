// The survey map's lookups: locations by id and by map, and the region a cell lies in, each the
// first in file order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/types/survey_map.hpp"

namespace bw {
namespace {

SurveyLocation location(const char* id, const char* map) {
    SurveyLocation l;
    l.id = id;
    l.map = map;
    return l;
}

SurveyRegion region(const char* id, TilePos from, TilePos to) {
    SurveyRegion r;
    r.id = id;
    r.from = from;
    r.to = to;
    return r;
}

TEST(SurveyMapLookups, LocationsByIdAndByMapTakeTheFirstListed) {
    SurveyMap survey;
    survey.locations = {location("camp", ""), location("well", "well_yard"), location("well", "other"),
                        location("well_gate", "well_yard")};
    struct Case {
        const char* key;
        const SurveyLocation* byId;
        const SurveyLocation* byMap;
    };
    const auto& l = survey.locations;
    const std::vector<Case> cases = {
        {"well", &l[1], nullptr},
        {"well_yard", nullptr, &l[1]},
        {"other", nullptr, &l[2]},
        {"camp", &l[0], nullptr},
        {"", nullptr, nullptr},  // "camp" has an empty map, yet leads nowhere
        {"nowhere", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(survey.findLocation(c.key), c.byId) << c.key;
        EXPECT_EQ(survey.findLocationOfMap(c.key), c.byMap) << c.key;
    }
}

TEST(SurveyMapLookups, RegionAtCoversBothCornersInEitherOrder) {
    SurveyMap survey;
    survey.regions = {region("reversed", {5, 5}, {2, 2}), region("wide", {0, 0}, {9, 3}),
                      region("mixed", {8, 1}, {6, 7})};
    struct Case {
        TilePos cell;
        const char* region;  // null: none
    };
    const std::vector<Case> cases = {
        {{2, 2}, "reversed"}, {{5, 5}, "reversed"}, {{3, 4}, "reversed"},
        {{3, 3}, "reversed"}, {{7, 2}, "wide"},  // where regions overlap, the first listed
        {{2, 1}, "wide"},
        {{6, 4}, "mixed"},      // x corners high to low, y corners low to high
        {{8, 7}, "mixed"},
        {{9, 4}, nullptr}, {{1, 6}, nullptr}, {{-1, 0}, nullptr},
    };
    for (const Case& c : cases) {
        const SurveyRegion* found = survey.regionAt(c.cell);
        EXPECT_EQ(found ? found->id : "(none)", c.region ? c.region : "(none)") << c.cell.x << "," << c.cell.y;
    }
}

}  // namespace
}  // namespace bw
