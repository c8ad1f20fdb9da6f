// Making a map document and its named reader.
#include "engine/content/map/map_doc.hpp"

#include <utility>

namespace bw {

MapDoc::MapDoc(std::string mapId, std::string mapName, std::int32_t mapWidth, std::int32_t mapHeight,
               std::string paletteId)
    : id(std::move(mapId)), name(std::move(mapName)), palette(std::move(paletteId)), width(mapWidth),
      height(mapHeight) {}

void readMapDoc(const ordered_json& value, MapDoc& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
