// Stand-in readers of the sections declared in neighbourhood.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/neighbourhood.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readNeighbourhoodConfig(const ordered_json& value, NeighbourhoodConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
