// The whole-map check of one map document: its field validation, then what needs more than one
// field at a time (the tile-key table, the rows and cells of the layers, unique ids, positions
// inside the grid, objects over empty cells, overlays, exits, watched zones, trigger targets).
#pragma once

#include <string_view>

#include "engine/content/map/map_doc.hpp"
#include "engine/content/ref_resolver.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Reports into `diagnostics` under `file` and never changes the map. `refs` may be null: ids are
// then held to their syntax and any `collect` target passes. A width or height outside
// 1..kMaxMapSide stops it after the field validation. Two findings are warnings (an object over
// an empty cell, an overlay removing an object the map doesn't have); every other is an error.
// Lights, roofs, fog, drift, tints and sounds get their field checks only, and other maps are
// not looked at (whether an exit's target spawn exists is the whole-content check's question).
void validateMap(const MapDoc& map, const RefResolver* refs, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
