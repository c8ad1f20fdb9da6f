// The reader of an editor graph position.
#include "engine/content/types/editor_pos.hpp"

namespace bw {

void readEditorPos(const ordered_json& value, EditorPos& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
