// What became of a capturable NPC, mirrored into its template's capture variable so that
// conditions can test it: "yielded", "out", "wounded", "dead", "fled", "escaped".
#pragma once

#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Sets the template's capture `stateVar` to the named value, as an outcome whose only content is
// that one change (reported with `VarChanged` when it moved). Nothing for a template as read from
// content that is unknown, has no capture record or no state variable, nor for a variable that is
// undeclared or lacks the value.
void setCaptureState(GameState& state, const ContentDB& db, std::string_view npcTemplate, std::string_view value,
                     EventList& events);

}  // namespace bw
