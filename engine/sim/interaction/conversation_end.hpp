// Closing the open conversation (`endConversation`, a free function rather than a member of the
// state because it reports an event): the NPC talked with is remembered as met.
#pragma once

#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Nothing when no conversation is open. Otherwise its `with` template joins `met` (sorted, once),
// `ConversationEnded` is appended and the conversation is cleared.
void endConversation(GameState& state, EventList& events);

}  // namespace bw
