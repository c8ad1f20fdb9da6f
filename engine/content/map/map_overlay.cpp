// The named readers of overlays.
#include "engine/content/map/map_overlay.hpp"

namespace bw {

// Reads overlays from JSON, a whole array or one object at a time, passing the caller's context
// and path on to the schema's generic readers.
void readMapOverlayList(const ordered_json& value, std::vector<MapOverlay>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readMapOverlay(const ordered_json& value, MapOverlay& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
