// Layer names and the named readers of the grid records.
#include "engine/content/map/map_grid.hpp"

namespace bw {

// Names a layer and fills the grid records from JSON, each through its own field list.
std::string_view layerName(MapLayer layer) {
    switch (layer) {
        case MapLayer::Ground: return "ground";
        case MapLayer::Floor: return "floor";
        case MapLayer::Walls: return "walls";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void readTileKey(const ordered_json& value, TileKey& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readMapLayers(const ordered_json& value, MapLayers& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
