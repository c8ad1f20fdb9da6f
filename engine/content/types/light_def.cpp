// The named reader of a light.
#include "engine/content/types/light_def.hpp"

namespace bw {

void readLightDef(const ordered_json& value, LightDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
