// Moving a quest to a stage (`setQuestStage`): the stage is recorded and its effects run.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Sets the stage, records it in the quest's history, appends `QuestStageChanged` and runs the
// stage's effects for the actor. Nothing happens for an unknown quest or stage, a quest already
// at that stage or at an outcome, or a quest sent back to its first stage; nor past 32 stage
// changes nested in one another's effects, which only content that loops reaches.
void setQuestStage(GameState& state, const ContentDB& db, std::string_view quest, std::string_view stage,
                   std::uint32_t actor, EventList& events);

}  // namespace bw
