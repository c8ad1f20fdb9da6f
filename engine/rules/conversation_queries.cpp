// The conversation screen's queries.
#include "engine/rules/conversation_queries.hpp"

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/text_templates.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Null stands for no conversation, an unknown dialogue or an unknown node alike. A node therefore
// proves that a conversation is open.
const DialogueNode* currentNode(const GameState& state, const ContentDB& db) {
    if (!state.conversation) return nullptr;
    const Dialogue* dialogue = db.findDialogue(state.conversation->dialogue);
    return dialogue ? dialogue->findNode(state.conversation->node) : nullptr;
}

// Reads the conversation unchecked, so call it only after currentNode has returned a node, as both
// queries do.
ConditionContext talkerContext(const GameState& state, const ContentDB& db) {
    ConditionContext context = conditionContext(state, db, state.conversation->player);
    // Sends skill tests through partyBestSkill; attributes, perks and the other sheet subjects
    // stay those of the talker.
    context.partyBest = true;
    return context;
}

}  // namespace

std::vector<std::int32_t> visibleReplies(const GameState& state, const ContentDB& db) {
    std::vector<std::int32_t> shown;
    const DialogueNode* node = currentNode(state, db);
    if (!node) return shown;
    const ConditionContext context = talkerContext(state, db);
    for (std::size_t i = 0; i < node->choices.size(); ++i) {
        const std::optional<Condition>& showWhen = node->choices[i].showWhen;
        // The index is the reply's place in the node, not on the screen: with the middle one of
        // three hidden, the list is 0, 2.
        if (!showWhen || evaluateCondition(*showWhen, context)) shown.push_back(static_cast<std::int32_t>(i));
    }
    return shown;
}

ConversationLine conversationLine(const GameState& state, const ContentDB& db) {
    const DialogueNode* node = currentNode(state, db);
    if (!node) return {};
    const ConditionContext context = talkerContext(state, db);
    ConversationLine line{node->text, node->expression};
    for (const LineVariant& variant : node->variants) {
        if (!evaluateCondition(variant.when, context)) continue;
        line.text = variant.text;
        if (!variant.expression.empty()) line.expression = variant.expression;
        break;
    }
    // Done after the variant is chosen, so the node's own text and a variant's are filled in the
    // same way.
    line.text = expandText(replacePlayerToken(line.text, playerName(state, db, state.conversation->player)), &state, db);
    return line;
}

}  // namespace bw
