// What lies or stands on maps besides their own placements: items on the ground (`GroundItem`),
// marks on the ground (`Decal`) and items set down as decorations (`Decoration`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

// Equal in every member is the same item: picking one up removes the first equal entry.
struct GroundItem {
    std::string id;  // the item placement's id, or "dropped_<n>"
    std::string map;
    TilePos pos;
    KitItem stack;  // a water-only entry has an empty item and count 1
    std::optional<std::uint8_t> forPlayer;  // the one co-op player who sees it; absent: everyone
    std::int32_t water = 0;                 // litres lying there with it

    bool operator==(const GroundItem&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using G = GroundItem;
        visit(idField(&G::id, "id", "ID"));
        visit(idField(&G::map, "map", "Map"));
        visit(field(&G::pos, "pos", "Position"));
        visit(field(&G::stack, "stack", "Stack"));
        visit(unsignedField(&G::forPlayer, "forPlayer", "For player (co-op)").omitIfDefault());
        visit(field(&G::water, "water", "Water (litres)").omitIfDefault());
    }
};

struct Decal {
    std::string map;
    TilePos pos;
    std::string color;  // "palette.role"
    std::string shape;  // art id: "fx.pool", "fx.gore" or a tending rule's shape

    bool operator==(const Decal&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Decal::map, "map", "Map"));
        visit(field(&Decal::pos, "pos", "Position"));
        visit(idField(&Decal::color, "color", "Colour"));
        visit(idField(&Decal::shape, "shape", "Shape").omitIfDefault());
    }
};

struct Decoration {
    std::int32_t id = 0;  // from the state's nextDecorId; never reused
    std::string map;
    std::string item;  // the item's `decor` names the object it shows as
    TilePos pos;
    Facing facing = Facing::South;

    bool operator==(const Decoration&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Decoration::id, "id", "ID"));
        visit(idField(&Decoration::map, "map", "Map"));
        visit(idField(&Decoration::item, "item", "Item"));
        visit(field(&Decoration::pos, "pos", "Position"));
        visit(field(&Decoration::facing, "facing", "Facing"));
    }
};

}  // namespace bw
