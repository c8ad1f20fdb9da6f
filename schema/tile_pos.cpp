// Reading and writing a grid cell through its two-field list.
#include "schema/tile_pos.hpp"

#include "schema/field_writer.hpp"
#include "schema/record_reader.hpp"

namespace bw {

void readTilePos(const ordered_json& value, TilePos& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

ordered_json writeTilePos(const TilePos& pos) { return writeRecord(pos); }

}  // namespace bw
