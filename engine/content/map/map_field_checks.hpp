// Field validation of a map document: the validating walk over the map's field list, which takes
// every record the map holds (placements, overlays, zones, triggers, mood records, and the
// conditions, effects and lights inside them) through that record's own list.
#pragma once

#include <string_view>

#include "engine/content/field_checks.hpp"
#include "engine/content/map/map_doc.hpp"

namespace bw {

// Errors only, in field-list order, depth first. Tests no row, tile-key character, duplicate id
// or position against the grid: those are the whole-map checks (map_checks.hpp).
void validateMapFields(const MapDoc& map, const ValidationContext& context, std::string_view path);

}  // namespace bw
