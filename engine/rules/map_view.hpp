// The live map view: the current map as the players find it now, with the story's overlays, the
// placements, exits and lights that show, the ambient tint and the decorations set down applied
// to a shared read-only copy of the content map. Copies are cached per thread (map_view_cache.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/state/condition_context.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct MapView {
    const MapDoc* content = nullptr;      // the map as read; null when the current map is not in the content
    std::shared_ptr<const MapDoc> live;  // the story's changes applied; empty when nothing differs

    // What a reader uses: the live copy when there is one, else the content map (or null).
    const MapDoc* map() const { return live ? live.get() : content; }
};

// The view of the state's current map, every condition evaluated for player 0. A view built for
// the same outcomes on this thread is shared from the cache; decorations on the map are added to a
// copy of that view, shared on this thread while the view and the map's decorations stay the same. Asked again on this thread while it evaluates (no condition does
// that), it answers the content map unchanged instead of recursing.
MapView currentMapDoc(const GameState& state, const ContentDB& db);

// The content map with the overlays whose condition holds, the hidden placements, exits and lights
// removed and the first tint that holds; no copy ({content, empty}) when nothing changes.
MapView buildMapDoc(const MapDoc& content, const ConditionContext& context);

// Lays an overlay's rows over a layer: '.' keeps a cell, '-' empties it, any other key replaces
// it, as far as both rows reach. A layer without rows is first made `height` rows of `width` '.'.
// Nothing changes for an overlay without rows, or for a map whose width or height lies outside
// 1..kMaxMapSide (content may hold any size; such a map is never filled).
void applyOverlayLayer(std::vector<std::string>& target, const std::vector<std::string>& overlay,
                       std::int32_t width, std::int32_t height);

// The instance id of the object a decoration stands as: "decor_" and the id in decimal.
std::string decorObjectId(std::int32_t decoration);

}  // namespace bw
