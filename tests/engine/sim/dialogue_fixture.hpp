// Dialogues written in a test: nodes and replies built in a line each, filed into the database
// beside the sample game's own "warden_greeting".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/dialogue.hpp"

namespace bw::test {

inline DialogueChoice reply(std::string text, std::string next = {}) {
    DialogueChoice choice;
    choice.text = std::move(text);
    choice.next = std::move(next);
    return choice;
}

inline DialogueNode dialogueNode(std::string id, std::vector<DialogueChoice> choices = {}, Effects effects = {}) {
    DialogueNode node;
    node.id = id;
    node.text = "Line of " + id;
    node.choices = std::move(choices);
    node.effects = std::move(effects);
    return node;
}

inline const Dialogue& addDialogue(ContentDB& db, std::string id, std::string start, std::vector<DialogueNode> nodes) {
    Dialogue dialogue;
    dialogue.id = id;
    dialogue.start = std::move(start);
    dialogue.nodes = std::move(nodes);
    return db.dialogues[id] = std::move(dialogue);
}

inline Effects xpEffects(std::int32_t xp) {
    Effects effects;
    effects.xp = xp;
    return effects;
}

}  // namespace bw::test
