// One cell of a map grid, shared by placements, zones, the survey map and the game state. Whether
// a cell lies on a map is the map document's question, not this record's.
#pragma once

#include <cstdint>
#include <string_view>

#include "schema/field.hpp"
#include "schema/read_context.hpp"

namespace bw {

struct TilePos {
    std::int32_t x = 0;  // column
    std::int32_t y = 0;  // row

    bool operator==(const TilePos&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&TilePos::x, "x", "X"));
        visit(field(&TilePos::y, "y", "Y"));
    }
};

void readTilePos(const ordered_json& value, TilePos& target, const ReadContext& context, std::string_view path);
// {"x": x, "y": y}, both always, a cell at 0, 0 and negative cells included.
ordered_json writeTilePos(const TilePos& pos);

}  // namespace bw
