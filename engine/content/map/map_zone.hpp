// A zone: a rectangle of cells with rules. Decorations may be set down in it (hanging ones facing
// its hitch), and a faction's people may watch it, walking anyone they see back to a spawn point.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

struct MapZone {
    std::string id;
    TilePos from;  // corners in either order, both inside
    TilePos to;
    bool decor = false;
    std::optional<Facing> hitch;  // declared before `decorTags`, listed after it
    std::vector<std::string> decorTags;
    std::string watchedBy;
    std::optional<Condition> allowedWhen;
    std::string watchLine;
    std::string ejectTo;  // a spawn point of this map
    Effects caughtEffects;

    bool operator==(const MapZone&) const = default;

    // Whether the rectangle between the two corners holds the cell.
    bool zoneContains(TilePos pos) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using Z = MapZone;
        visit(idField(&Z::id, "id", "Zone ID").required());
        visit(field(&Z::from, "from", "Corner"));
        visit(field(&Z::to, "to", "Opposite corner"));
        visit(field(&Z::decor, "decor", "Decorations allowed")
                  .omitIfDefault()
                  .help("The player can set down decoration items in here"));
        visit(idListField(&Z::decorTags, "decorTags", "Only decorations of these kinds")
                  .omitIfDefault()
                  .help("Item tags; empty: any decoration"));
        visit(field(&Z::hitch, "hitch", "Hitch facing")
                  .help("Along a hull or a wall: decorations that hang off something (an awning, a tent, lights off "
                        "the hull) may be set down here, and face this way (away from it)"));
        visit(idField(&Z::watchedBy, "watchedBy", "Watched by (faction)")
                  .ref(RefKind::Faction)
                  .omitIfDefault()
                  .help("Their people may see you in here"));
        visit(field(&Z::allowedWhen, "allowedWhen", "Allowed when")
                  .omitIfDefault()
                  .help("Holds: you may be here (papers, clothes); not watched"));
        visit(textField(&Z::watchLine, "watchLine", "Seen: they say").omitIfDefault());
        visit(idField(&Z::ejectTo, "ejectTo", "Seen: walked back to (spawn)").omitIfDefault());
        visit(field(&Z::caughtEffects, "caughtEffects", "Seen: effects")
                  .omitIfDefault()
                  .help("Run when someone's seen in here (a fine, a warning, things taken)"));
    }
};

void readMapZoneList(const ordered_json& value, std::vector<MapZone>& target, const ReadContext& context,
                     std::string_view path);
void readMapZone(const ordered_json& value, MapZone& target, const ReadContext& context, std::string_view path);

}  // namespace bw
