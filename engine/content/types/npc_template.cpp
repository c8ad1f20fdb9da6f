// The named reader of an NPC template; the content database and the NPC instancing both call it.
#include "engine/content/types/npc_template.hpp"

namespace bw {

void readNpcTemplate(const ordered_json& value, NpcTemplate& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
