// Arbitrary bytes read as a map document: the reader must neither crash nor throw, every entry
// names the file, and reading is idempotent (a fresh read and a read over the filled document give
// the same document and the same diagnostics). The grid queries and edits then run on what was
// read, whatever its width, height, rows and keys: nothing reads out of bounds, nothing fills a
// grid too large, and a cell that setTile reports set holds a key bound to the tile.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/map_doc.hpp"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void exerciseGrid(const bw::MapDoc& read) {
    // The last cell of the grid, kept in range for a width or height of INT32_MIN.
    const auto last = [](std::int32_t side) { return static_cast<std::int32_t>(std::max<std::int64_t>(side, 1) - 1); };
    std::vector<bw::TilePos> cells = {{0, 0}, {last(read.width), last(read.height)}, {read.width, 0}, {-1, -1}};
    for (const auto& object : read.objects) cells.push_back(object.pos);
    for (const auto& zone : read.zones) cells.push_back(zone.to);
    std::vector<std::string> tiles = {"", "fuzz"};
    for (const auto& key : read.tileKeys) tiles.push_back(key.tile);

    for (const auto& pos : cells) {
        (void)read.hitchFacingAt(pos);
        for (const auto layer : {bw::MapLayer::Ground, bw::MapLayer::Floor, bw::MapLayer::Walls}) {
            const char cell = read.cellChar(layer, pos);
            if (!read.inBounds(pos)) check(cell == '.');
            const std::string* tile = read.tileAt(layer, pos);
            if (tile) check(read.findTileKey(cell) == tile);
        }
    }

    bw::MapDoc edited = read;
    for (std::size_t i = 0; i < cells.size() && i < 16; ++i) {
        const auto& tile = tiles[i % tiles.size()];
        const auto layer = static_cast<bw::MapLayer>(i % 4);
        const std::size_t rowsBefore = edited.layerRows(layer).size();
        const bool set = edited.setTile(layer, cells[i], tile);
        const std::size_t rowsAfter = edited.layerRows(layer).size();
        // Only a layer without rows is filled, and only to the map's height.
        check(rowsAfter == rowsBefore || (rowsBefore == 0 && rowsAfter == static_cast<std::size_t>(edited.height)));
        if (!set) continue;
        check(edited.width >= 1 && edited.width <= bw::kMaxMapSide);
        check(edited.height >= 1 && edited.height <= bw::kMaxMapSide);
        const char cell = edited.cellChar(layer, cells[i]);
        if (tile.empty()) {
            check(cell == '.');
        } else {
            check(std::any_of(edited.tileKeys.begin(), edited.tileKeys.end(), [&](const bw::TileKey& key) {
                return key.key.size() == 1 && key.key[0] == cell && key.tile == tile;
            }));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bw::Diagnostics parse;
    const auto value =
        bw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), parse, "fuzz.json");
    if (!value) return 0;

    bw::Diagnostics first, second, again;
    bw::MapDoc map, fresh;
    bw::readMapDoc(*value, map, bw::ReadContext{first, "fuzz.json"}, "");
    bw::readMapDoc(*value, fresh, bw::ReadContext{second, "fuzz.json"}, "");
    check(map == fresh && first == second);
    bw::readMapDoc(*value, map, bw::ReadContext{again, "fuzz.json"}, "");
    check(map == fresh && first == again);
    for (const auto& entry : first) check(entry.file == "fuzz.json" && !entry.message.empty());

    exerciseGrid(map);
    return 0;
}
