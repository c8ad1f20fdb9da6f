// Stand-in readers of the sections declared in ship.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/ship.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readShipConfig(const ordered_json& value, ShipConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
