// The named reader of a tile definition.
#include "engine/content/types/tile_def.hpp"

namespace bw {

void readTileDef(const ordered_json& value, TileDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
