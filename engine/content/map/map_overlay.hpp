// An overlay: a variant of a map's grid and objects that applies while its condition holds. Its
// rows lay over the map's ('.' keeps a cell, '-' empties it); it removes and then adds objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/map_grid.hpp"
#include "engine/content/map/object_placement.hpp"
#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

struct MapOverlay {
    std::string id;
    Condition when;  // always there: null is a wrong type, not "always"
    MapLayers layers;
    std::vector<ObjectPlacement> objects;
    std::vector<std::string> removeObjects;  // instance ids

    bool operator==(const MapOverlay&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using O = MapOverlay;
        visit(idField(&O::id, "id", "Overlay ID").required());
        visit(field(&O::when, "when", "Active when"));
        visit(field(&O::layers, "layers", "Layers"));
        visit(field(&O::objects, "objects", "Added objects").omitIfDefault());
        visit(idListField(&O::removeObjects, "removeObjects", "Removed objects").omitIfDefault());
    }
};

void readMapOverlayList(const ordered_json& value, std::vector<MapOverlay>& target, const ReadContext& context,
                        std::string_view path);
void readMapOverlay(const ordered_json& value, MapOverlay& target, const ReadContext& context, std::string_view path);

}  // namespace bw
