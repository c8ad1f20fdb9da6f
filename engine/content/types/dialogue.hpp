// A conversation graph (dialogue/<id>.json): nodes named by id, a start node, and per node the
// line, its other wordings, its effects and the replies offered. Whether node ids exist, repeat or
// can be reached is the dialogue checks' question, not the reader's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/types/dialogue_choice.hpp"
#include "engine/content/types/editor_pos.hpp"
#include "schema/schema.hpp"

namespace bw {

// Another wording of a node's line; the first whose `when` holds replaces the node's text.
struct LineVariant {
    Condition when;
    std::string text;
    std::string expression;  // empty, unlike a node's: the node's own expression stays

    bool operator==(const LineVariant&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&LineVariant::when, "when", "When"));
        visit(textField(&LineVariant::text, "text", "Text").required());
        visit(textField(&LineVariant::expression, "expression", "Expression").omitIfDefault());
    }
};

struct DialogueNode {
    std::string id;
    std::string expression = "neutral";
    std::string text;
    Effects effects;
    std::vector<DialogueChoice> choices;
    EditorPos pos;
    std::vector<LineVariant> variants;
    bool narration = false;

    bool operator==(const DialogueNode&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using N = DialogueNode;
        visit(idField(&N::id, "id", "Node ID").required());
        visit(textField(&N::expression, "expression", "Expression"));
        visit(textField(&N::text, "text", "Text").required());
        visit(field(&N::effects, "effects", "Effects").omitIfDefault());
        visit(field(&N::choices, "choices", "Choices"));
        visit(field(&N::pos, "pos", "Editor position").omitIfDefault());
        visit(field(&N::variants, "variants", "Line variants")
                  .omitIfDefault()
                  .help("First one whose condition holds replaces the text"));
        visit(field(&N::narration, "narration", "Narration")
                  .omitIfDefault()
                  .help("Nobody's saying it: the rig shows no portrait and no name"));
    }
};

struct Dialogue {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string start;  // a node id of this dialogue
    std::vector<DialogueNode> nodes;

    bool operator==(const Dialogue&) const = default;

    // The first node with exactly this id, or null: of two nodes sharing an id only the first is
    // ever reached.
    const DialogueNode* findNode(std::string_view id) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Dialogue::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&Dialogue::id, "id", "ID").notOverridable().required());
        visit(idField(&Dialogue::start, "start", "Start node").required());
        visit(field(&Dialogue::nodes, "nodes", "Nodes").required());
    }
};

void readDialogue(const ordered_json& value, Dialogue& target, const ReadContext& context, std::string_view path);
void readDialogueNodeList(const ordered_json& value, std::vector<DialogueNode>& target, const ReadContext& context,
                          std::string_view path);
void readDialogueNode(const ordered_json& value, DialogueNode& target, const ReadContext& context,
                      std::string_view path);
void readLineVariantList(const ordered_json& value, std::vector<LineVariant>& target, const ReadContext& context,
                         std::string_view path);
void readLineVariant(const ordered_json& value, LineVariant& target, const ReadContext& context,
                     std::string_view path);

}  // namespace bw
