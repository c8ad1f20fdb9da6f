// Writing a map document and its own records through their field lists.
#include "engine/content/map/map_writer.hpp"

namespace bw {

// Turns a whole map document into text in two steps, first a JSON value built from its field list,
// then the pretty dump. The other functions stop at the JSON value and write one kind of record
// each, for callers that need only that part.
std::string mapToJsonText(const MapDoc& map) { return dumpJsonPretty(writeRecord(map)); }

ordered_json writeTileKeys(const std::vector<TileKey>& keys) { return writeRecordList(keys); }

ordered_json writeNpcPlacements(const std::vector<NpcPlacement>& npcs) { return writeRecordList(npcs); }

ordered_json writeItemPlacements(const std::vector<ItemPlacement>& items) { return writeRecordList(items); }

ordered_json writeSpawnPoints(const std::vector<SpawnPoint>& spawns) { return writeRecordList(spawns); }

ordered_json writeMapExits(const std::vector<MapExit>& exits) { return writeRecordList(exits); }

ordered_json writeMapOverlays(const std::vector<MapOverlay>& overlays) { return writeRecordList(overlays); }

// Takes one record, not a list: a map or an overlay holds a single set of layers.
ordered_json writeMapLayers(const MapLayers& layers) { return writeRecord(layers); }

}  // namespace bw
