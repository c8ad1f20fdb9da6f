// A tile definition (tiles/<id>.json): one kind of map cell, as path search, the simulation and
// the scene drawing look it up by id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

struct TileDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    bool blocksMovement = false;
    std::int32_t moveCost = 100;  // per cent of the cost of normal ground
    std::string color;            // "palette.role"
    std::string sprite;
    std::string step;  // footstep sound id

    bool operator==(const TileDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&TileDef::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&TileDef::id, "id", "ID").notOverridable().required());
        visit(textField(&TileDef::name, "name", "Name").required());
        visit(field(&TileDef::blocksMovement, "blocksMovement", "Blocks movement"));
        visit(field(&TileDef::moveCost, "moveCost", "Move cost (%)")
                  .range(100, 1000)
                  .help("100 = normal ground. Pathfinding prefers cheaper tiles"));
        visit(idField(&TileDef::color, "color", "Placeholder colour")
                  .required()
                  .ref(RefKind::PaletteColour)
                  .help("palette.role from palettes.json"));
        visit(idField(&TileDef::sprite, "sprite", "Sprite")
                  .omitIfDefault()
                  .help("Sprite id in the atlas (bwt atlas). Missing: placeholder"));
        visit(idField(&TileDef::step, "step", "Footstep sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav when walked on; empty: the default step"));
    }
};

void readTileDef(const ordered_json& value, TileDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw
