// Carrying out content's scripted outcomes (`Effects`): the one place where a dialogue reply, a quest
// stage, a trigger, a world rule, an item use or a task changes the game, key by key in a fixed order,
// with an event for each visible change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Runs the outcome for the acting entity (the keys that act on "the speaker" use the open
// conversation's NPC) and appends what happened. Unknown ids, and a missing actor, sheet,
// inventory or conversation, make their step do nothing; no step stops the run. A key whose rules
// are not built yet appends a `LogLine` saying so instead of passing silently.
void runEffects(GameState& state, const ContentDB& db, const Effects& effects, std::uint32_t actor, EventList& events);

// Adds the amount to a world variable as an outcome of its own would, so the variable's bounds and
// its VarChanged event apply; nothing for an empty id or an amount of 0.
void addToVar(GameState& state, const ContentDB& db, std::string_view var, std::int32_t amount, std::uint32_t actor,
              EventList& events);

}  // namespace bw
