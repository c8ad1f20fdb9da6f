// The grid queries and edits of a map document. Key characters are bytes: every test and table
// look-up goes through unsigned char, so a row holding UTF-8 is just data.
#include <array>
#include <cstddef>

#include "engine/content/map/map_doc.hpp"

namespace bw {
namespace {

constexpr char kEmptyCell = '.';

// The characters allocTileKey hands out in order, after the tile id's own first letter.
constexpr std::string_view kKeyCandidates =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#~=+*%&@$!?^-_<>|/:;,()[]{}'`";

// Printable ASCII but the space, and none of the characters a grid row or a JSON text treats
// specially: '"', '-' (an overlay's "empty this cell"), '.' (an empty cell) and '\'.
bool isHandOutKey(unsigned char c) {
    return c > 32 && c < 127 && c != '"' && c != '-' && c != '.' && c != '\\';
}

bool isLowerAscii(unsigned char c) { return c >= 'a' && c <= 'z'; }

// One body for the writable and the read-only rows.
template <class Layers>
auto& rowsOf(Layers& layers, MapLayer layer) {
    switch (layer) {
        case MapLayer::Floor: return layers.floor;
        case MapLayer::Walls: return layers.walls;
        default: return layers.ground;
    }
}

}  // namespace

bool MapDoc::inBounds(TilePos pos) const { return pos.x >= 0 && pos.y >= 0 && pos.x < width && pos.y < height; }

std::vector<std::string>& MapDoc::layerRows(MapLayer layer) { return rowsOf(layers, layer); }

const std::vector<std::string>& MapDoc::layerRows(MapLayer layer) const { return rowsOf(layers, layer); }

char MapDoc::cellChar(MapLayer layer, TilePos pos) const {
    if (!inBounds(pos)) return kEmptyCell;
    const auto& rows = layerRows(layer);
    const auto y = static_cast<std::size_t>(pos.y);
    const auto x = static_cast<std::size_t>(pos.x);
    if (y >= rows.size() || x >= rows[y].size()) return kEmptyCell;
    return rows[y][x];
}

const std::string* MapDoc::findTileKey(char key) const {
    if (key == kEmptyCell) return nullptr;
    for (const auto& entry : tileKeys)
        if (entry.key.size() == 1 && entry.key[0] == key) return &entry.tile;
    return nullptr;
}

const std::string* MapDoc::tileAt(MapLayer layer, TilePos pos) const { return findTileKey(cellChar(layer, pos)); }

char MapDoc::allocTileKey(std::string_view tile) {
    for (const auto& entry : tileKeys)
        if (entry.tile == tile && entry.key.size() == 1) return entry.key[0];

    std::array<bool, 256> taken{};
    for (const auto& entry : tileKeys)
        if (entry.key.size() == 1) taken[static_cast<unsigned char>(entry.key[0])] = true;
    const auto take = [&](unsigned char c) {
        if (!isHandOutKey(c) || taken[c]) return false;
        tileKeys.push_back(TileKey{std::string(1, static_cast<char>(c)), std::string(tile)});
        return true;
    };

    if (!tile.empty()) {
        const auto first = static_cast<unsigned char>(tile.front());
        if (take(first)) return static_cast<char>(first);
        if (isLowerAscii(first)) {
            const auto upper = static_cast<unsigned char>(first - 'a' + 'A');
            if (take(upper)) return static_cast<char>(upper);
        }
    }
    for (const char candidate : kKeyCandidates)
        if (take(static_cast<unsigned char>(candidate))) return candidate;
    return kEmptyCell;
}

bool MapDoc::setTile(MapLayer layer, TilePos pos, std::string_view tile) {
    // The reader keeps any int32: a map claiming 2e9 x 2e9 cells must never be filled in.
    if (width < 1 || width > kMaxMapSide || height < 1 || height > kMaxMapSide) return false;
    if (!inBounds(pos)) return false;
    char key = kEmptyCell;
    if (!tile.empty()) {
        key = allocTileKey(tile);
        if (key == kEmptyCell) return false;
    }
    auto& rows = layerRows(layer);
    if (rows.empty()) {
        if (key == kEmptyCell) return true;
        rows.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), kEmptyCell));
    }
    const auto y = static_cast<std::size_t>(pos.y);
    const auto x = static_cast<std::size_t>(pos.x);
    if (y >= rows.size() || x >= rows[y].size()) return false;
    rows[y][x] = key;
    return true;
}

std::optional<Facing> MapDoc::hitchFacingAt(TilePos pos) const {
    for (const auto& zone : zones)
        if (zone.decor && zone.hitch && zone.zoneContains(pos)) return zone.hitch;
    return std::nullopt;
}

}  // namespace bw
