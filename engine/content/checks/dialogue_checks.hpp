// Checks of one dialogue's node graph: unique node ids, targets that name nodes, choices whose
// check or chance fits the targets they give, nodes the conversation can reach, and the structure
// of the conditions on the way. Needs nothing but the dialogue itself.
#pragma once

#include <string_view>

#include "engine/content/types/dialogue.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// In four passes: node ids, the start node, every node's variants and choices, then reachability
// from the start. Targets a choice ignores (a check's `next`, a plain choice's success/failure) are
// warned about, not looked up, but reachability follows every target that names a node.
void validateDialogue(const Dialogue& dialogue, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
