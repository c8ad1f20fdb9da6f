// The zone's cell test and the named readers of zones.
#include "engine/content/map/map_zone.hpp"

#include <algorithm>

namespace bw {

// Tests whether a cell lies in a zone's rectangle, and reads zones from JSON through the schema's
// generic readers.
bool MapZone::zoneContains(TilePos pos) const {
    // Min and max put the corners in order, edges included: from (5,2) to (1,4) covers x 1 to 5
    // and y 2 to 4.
    return std::min(from.x, to.x) <= pos.x && pos.x <= std::max(from.x, to.x) && std::min(from.y, to.y) <= pos.y &&
           pos.y <= std::max(from.y, to.y);
}

void readMapZoneList(const ordered_json& value, std::vector<MapZone>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readMapZone(const ordered_json& value, MapZone& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
