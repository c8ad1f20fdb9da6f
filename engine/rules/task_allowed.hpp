// Whether a task at an object still needs doing, for the character who would do it.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/object_features.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// True without a `when`; otherwise the condition for the actor alone (its sheet and inventory, each
// absent when it has none; never the party's best), so a partner sent to a task is judged as itself.
bool taskAllowed(const GameState& state, const ContentDB& db, const Entity& actor, const TaskDef& task);

}  // namespace bw
