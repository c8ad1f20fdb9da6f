// Checks of one quest's stage graph: stage ids unique and not the reserved "not_started", every
// transition leading to a stage of the quest, a way for the quest to end, and journal lines where
// the player will look for them.
#pragma once

#include <string_view>

#include "engine/content/types/quest_def.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Errors for ids and transitions, warnings for what only makes the quest odd to play (a final stage
// that advances, a stage without a log line, no final stage). Transition conditions get their
// structural checks. Paths start at the quest file's root.
void validateQuest(const QuestDef& quest, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
