// The named reader and field check of a light.
#include "engine/content/types/light_def.hpp"

#include "engine/content/field_checks.hpp"

namespace bw {

void readLightDef(const ordered_json& value, LightDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void validateLightDefFields(const LightDef& light, const ValidationContext& context, std::string_view path) {
    validateFields(light, context, path);
}

}  // namespace bw
