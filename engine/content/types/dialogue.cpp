// The readers of a dialogue, its nodes and their line variants; the node lookup.
#include "engine/content/types/dialogue.hpp"

namespace bw {

// Finds a node of a dialogue by its id, and passes dialogues, nodes and line variants to the
// schema's readers, one function for a single object and one for a list where both are needed. The
// search returns a pointer into `nodes`, which the dialogue still owns; adding or removing nodes
// may leave it dangling.
const DialogueNode* Dialogue::findNode(std::string_view id) const {
    // Goes in list order, so the first of two nodes with the same id wins. An unknown id ends in
    // null, which the caller has to check.
    for (const DialogueNode& node : nodes)
        if (node.id == id) return &node;
    return nullptr;
}

void readDialogue(const ordered_json& value, Dialogue& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readDialogueNodeList(const ordered_json& value, std::vector<DialogueNode>& target, const ReadContext& context,
                          std::string_view path) {
    readArray(value, target, context, path);
}

void readDialogueNode(const ordered_json& value, DialogueNode& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

void readLineVariantList(const ordered_json& value, std::vector<LineVariant>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readLineVariant(const ordered_json& value, LineVariant& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
