// Opening a conversation and entering its nodes.
#include "engine/sim/interaction/conversation.hpp"

#include <optional>
#include <string>

#include "engine/rules/entity_template.hpp"
#include "engine/sim/interaction/conversation_end.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/effects/experience.hpp"

namespace bw {

// True means the conversation was opened, not that it is still open. If the start node is empty or
// unknown, enterNode closes it again at once, and the events then hold both a start and an end.
bool startConversation(GameState& state, const ContentDB& db, std::uint8_t player, std::uint32_t npc,
                       std::string_view dialogue, EventList& events) {
    const Dialogue* found = db.findDialogue(dialogue);
    const PlayerSlot* slot = state.findPlayer(player);
    if (found == nullptr || slot == nullptr || state.conversation) return false;
    const std::uint32_t actor = slot->entity;

    Conversation conversation;
    conversation.player = player;
    conversation.npc = npc;
    conversation.dialogue = found->id;
    // Without an entity or a template for the NPC, `with` stays unset and endConversation later
    // records nobody as met.
    if (const Entity* entity = state.findEntity(npc)) {
        if (const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *entity)) conversation.with = def->id;
    }
    // Stored before enterNode is called, since that does nothing without an open conversation.
    state.conversation = std::move(conversation);
    events.push_back(ConversationStarted{player, npc});
    enterNode(state, db, *found, found->start, actor, events);
    return true;
}

void enterNode(GameState& state, const ContentDB& db, const Dialogue& dialogue, std::string_view node,
               std::uint32_t actor, EventList& events) {
    if (!state.conversation) return;
    const DialogueNode* entered = node.empty() ? nullptr : dialogue.findNode(node);
    if (entered == nullptr) {
        endConversation(state, events);
        return;
    }
    // Set before the effects run, because effects can close the conversation and leave no node to
    // write to.
    state.conversation->node = entered->id;
    // Node "greet" of dialogue "smith" pays under "smith:greet".
    const Effects effects = payDialogueXpOnce(state, entered->effects, dialogue.id + ":" + entered->id, actor);
    runEffects(state, db, effects, actor, events);
}

}  // namespace bw
