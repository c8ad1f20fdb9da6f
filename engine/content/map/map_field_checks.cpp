// The field walk of a whole map document.
#include "engine/content/map/map_field_checks.hpp"

namespace bw {

void validateMapFields(const MapDoc& map, const ValidationContext& context, std::string_view path) {
    validateFields(map, context, path);
}

}  // namespace bw
