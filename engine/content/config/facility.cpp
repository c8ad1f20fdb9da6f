// Stand-in readers of the sections declared in facility.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/facility.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readFacilityConfig(const ordered_json& value, FacilityConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
