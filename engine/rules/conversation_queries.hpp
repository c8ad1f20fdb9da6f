// What the open conversation shows the talking player: the replies it may pick now
// (`visibleReplies`) and the line being said (`conversationLine`). Pure reads, evaluated for the
// talking player with skill tests on the party's best.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct ConversationLine {
    std::string text;
    std::string expression;

    bool operator==(const ConversationLine&) const = default;
};

// The indices, in order, of the current node's replies whose `showWhen` is absent or holds; empty
// with no open conversation or when its dialogue or node is missing.
std::vector<std::int32_t> visibleReplies(const GameState& state, const ContentDB& db);

// The current node's line: the first variant whose `when` holds (with its expression, the node's
// when the variant leaves it empty), else the node's own; "{player}" becomes the talking player's
// name, then world variables are filled in. Both empty with no open conversation or a missing
// dialogue or node.
ConversationLine conversationLine(const GameState& state, const ContentDB& db);

}  // namespace bw
