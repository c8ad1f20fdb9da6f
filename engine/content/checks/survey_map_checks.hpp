// Checks of the survey map (worldmap.json) beyond its fields: unique location and region ids,
// places inside the map's grid, arrival spawns that exist on their maps, encounters that can be left
// again, and the structure of the conditions on the way.
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/survey_map.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

inline constexpr std::string_view kSurveyMapFile = "worldmap.json";

// The spawn an encounter without one lands the party on.
inline constexpr std::string_view kDefaultEncounterSpawn = "player_start";

// Locations first, then regions with their encounters, each in list order; reported under
// "worldmap.json". Maps the database doesn't have are left to the field checks. One warning (a
// region with a chance of encounters but none listed); every other finding is an error.
void validateSurveyMap(const SurveyMap& surveyMap, const ContentDB& db, Diagnostics& diagnostics);

}  // namespace bw
