// Making a map document, its named reader and its spawn lookup.
#include "engine/content/map/map_doc.hpp"

#include <utility>

namespace bw {

// Makes a map with identity and size but no layer rows, which setTile fills in on the first tile
// placed; the lookups scan their lists in order.
MapDoc::MapDoc(std::string mapId, std::string mapName, std::int32_t mapWidth, std::int32_t mapHeight,
               std::string paletteId)
    : id(std::move(mapId)), name(std::move(mapName)), palette(std::move(paletteId)), width(mapWidth),
      height(mapHeight) {}

// The pointer is into `spawns`, so growing that list can leave it dangling.
const SpawnPoint* MapDoc::findSpawn(std::string_view spawnId) const {
    for (const SpawnPoint& spawn : spawns)
        if (spawn.id == spawnId) return &spawn;
    return nullptr;
}

// Compares positions only, so an exit placed off the grid is still found.
const MapExit* MapDoc::exitAt(TilePos pos) const {
    for (const MapExit& exit : exits)
        if (exit.pos == pos) return &exit;
    return nullptr;
}

void readMapDoc(const ordered_json& value, MapDoc& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
