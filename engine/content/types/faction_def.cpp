// The reader of a faction.
#include "engine/content/types/faction_def.hpp"

namespace bw {

void readFactionDef(const ordered_json& value, FactionDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
