// Ending a conversation.
#include "engine/sim/interaction/conversation_end.hpp"

#include <algorithm>

namespace bw {

void endConversation(GameState& state, EventList& events) {
    if (!state.conversation) return;
    const std::string& with = state.conversation->with;
    if (!with.empty()) {
        // `met` must stay sorted for this search: with "ana" and "cole" stored, "bo" goes in
        // between.
        const auto at = std::lower_bound(state.met.begin(), state.met.end(), with);
        if (at == state.met.end() || *at != with) state.met.insert(at, with);
    }
    events.push_back(ConversationEnded{state.conversation->player});
    // Cleared last, since `with` refers into the conversation and the event reads its player.
    state.conversation.reset();
}

}  // namespace bw
