// Leaving the current map for the survey map: the map's NPCs are stored, the party stands at the
// map's location, and the cells around it are charted.
#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/npc_storage.hpp"

namespace bw {

void GameState::enterSurveyMap(const ContentDB& db) {
    battle.reset();
    departure.reset();
    storeAndRemoveNpcs(*this);
    for (Entity& entity : entities) {
        entity.path.clear();
        entity.interactTarget.clear();
    }
    const SurveyMap& survey = db.surveyMap;
    if (const SurveyLocation* location = survey.findLocationOfMap(map)) worldPos = location->pos;
    onWorldMap = true;
    travelCooldown = 0;
    // `map` stays the map left behind: arriving somewhere replaces it.
    // A fresh chart shows where every location that isn't hidden lies.
    if (charted.empty())
        for (const SurveyLocation& location : survey.locations)
            if (!location.hidden) chartAround(survey, location.pos, 2);
    chartAround(survey, worldPos, survey.sightRadius);
}

}  // namespace bw
