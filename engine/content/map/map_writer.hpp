// A map document back to JSON text, and the writers of the map's own records. The document written
// has the reader's keys in the reader's order, so reading the text back gives an equal document
// (provided its strings are valid UTF-8 and its enumerations lie in their tables). An NPC
// placement's `overrides` is written exactly as held, whatever its JSON type, for the same reason.
#pragma once

#include <string>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "schema/schema.hpp"

namespace bw {

// The map's pretty JSON text (indent 2, one "\n" at the end). `schemaVersion` to `exits` (but
// `items` and `overlays`) are always written; the rest are left out at their defaults (an empty
// list, an empty string, false, an absent fog or drift, a `scalePercent` of -1). Nothing is checked.
std::string mapToJsonText(const MapDoc& map);

// One object per record in list order; an empty list is [].
ordered_json writeTileKeys(const std::vector<TileKey>& keys);
ordered_json writeNpcPlacements(const std::vector<NpcPlacement>& npcs);
ordered_json writeItemPlacements(const std::vector<ItemPlacement>& items);
ordered_json writeSpawnPoints(const std::vector<SpawnPoint>& spawns);
ordered_json writeMapExits(const std::vector<MapExit>& exits);
ordered_json writeMapOverlays(const std::vector<MapOverlay>& overlays);

// {"ground", "floor", "walls"}, each an array of its row strings ([] for an empty layer).
ordered_json writeMapLayers(const MapLayers& layers);

}  // namespace bw
