// The records of a map's tile grid: the three layers of row strings and the table that binds each
// key character of the rows to a tile id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Which layer of the grid a query or edit looks at. Where a layer selects rows, a value other than
// Floor or Walls selects the ground.
enum class MapLayer : std::uint8_t { Ground = 0, Floor = 1, Walls = 2 };

// "ground", "floor", "walls"; "?" for a value above 2.
std::string_view layerName(MapLayer layer);

// One key character of the grid and the tile it stands for. The key is kept as read, whatever its
// length: only a key of exactly one character takes part in lookups.
struct TileKey {
    std::string key;
    std::string tile;

    bool operator==(const TileKey&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&TileKey::key, "key", "Key").required());
        visit(idField(&TileKey::tile, "tile", "Tile").required().ref(RefKind::Tile));
    }
};

// Row y of a layer is its y-th string; the character at index x is the key of cell (x, y), '.' an
// empty cell. Rows may be missing or short: the queries read what isn't there as empty.
struct MapLayers {
    std::vector<std::string> ground;
    std::vector<std::string> floor;
    std::vector<std::string> walls;

    bool operator==(const MapLayers&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textListField(&MapLayers::ground, "ground", "Ground"));
        visit(textListField(&MapLayers::floor, "floor", "Floor"));
        visit(textListField(&MapLayers::walls, "walls", "Walls"));
    }
};

void readTileKey(const ordered_json& value, TileKey& target, const ReadContext& context, std::string_view path);
void readMapLayers(const ordered_json& value, MapLayers& target, const ReadContext& context, std::string_view path);

}  // namespace bw
