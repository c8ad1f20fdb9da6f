// A location id wins over a cell sent with it: the cell is only the way to name a spot that has no
// location.
#include "engine/sim/start/travel_command.hpp"

#include "engine/rules/survey_travel.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

// Judges a destination on the survey map, then stores it as the party's journey. The validator
// gives the first refusal that applies and changes nothing. The applier repeats none of those
// checks, so it relies on a command already accepted. It stores either a location id or a cell,
// never both.
CommandVerdict validateTravelTo(const CommandContext& context, const TravelTo& command) {
    const GameState& state = context.state;
    const SurveyMap& survey = context.db.surveyMap;
    if (!state.onWorldMap) return CommandVerdict::refuse("not on the survey map");
    if (!context.slot()) return CommandVerdict::refuse(refusal::kNoSuchPlayer);
    if (!command.location.empty()) {
        const SurveyLocation* location = survey.findLocation(command.location);
        if (!location) return CommandVerdict::refuse("no such place");
        if (location->map.empty()) return CommandVerdict::refuse("nothing there you can reach yet");
        if (!isLocationKnown(state, survey, *location, conditionContext(state, context.db)))
            return CommandVerdict::refuse("you don't know the way");
        return CommandVerdict::accept();
    }
    if (!command.cell) return CommandVerdict::refuse("nowhere");
    const TilePos cell = *command.cell;
    // Cells count from 0, so on a survey 40 wide x = 39 passes and x = 40 is refused.
    if (cell.x < 0 || cell.y < 0 || cell.x >= survey.width || cell.y >= survey.height)
        return CommandVerdict::refuse("off the map");
    return CommandVerdict::accept();
}

EventList applyTravelTo(const ApplyContext& context, const TravelTo& command) {
    GameState& state = context.state;
    state.travelTarget = command.location;
    if (command.location.empty())
        state.travelCell = command.cell;
    else
        state.travelCell.reset();
    // A wait left over from an earlier journey would otherwise delay the first step of this one.
    state.travelCooldown = 0;
    return {};
}

}  // namespace bw
