// The named reader of a facing.
#include "engine/content/map/facing.hpp"

namespace bw {

void readFacing(const ordered_json& value, Facing& target, const ReadContext& context, std::string_view path) {
    readEnum(value, target, context, path);
}

}  // namespace bw
