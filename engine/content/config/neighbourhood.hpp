// The `neighbourhood` section of config.json: the street on the game's dash, with the lawn, the kerb
// appeal, the neighbours and the noticeboard. Data for the dash only; no engine rule reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/config/town_train.hpp"
#include "schema/schema.hpp"

namespace bw {

struct Neighbour {
    std::string npc;
    std::string name;
    std::string mood;  // -100..100 toward the player
    std::string met;   // shown once it is at least 1; empty: always

    bool operator==(const Neighbour&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Neighbour;
        visit(idField(&R::npc, "npc", "NPC").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(textField(&R::name, "name", "Name"));
        visit(idField(&R::mood, "mood", "Mood (variable)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault()
                  .help("-100..100 toward you"));
        visit(idField(&R::met, "met", "Met (variable)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault()
                  .help("Shown once >= 1; empty: always"));
    }
};

struct NeighbourhoodConfig {
    std::string address;
    std::string lawn;  // tiles mown
    std::int32_t lawnMax = 1;  // tiles of the whole lawn
    std::string appeal;
    std::vector<Neighbour> neighbours;
    std::vector<DashAlert> notices;

    bool operator==(const NeighbourhoodConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = NeighbourhoodConfig;
        visit(textField(&R::address, "address", "Address").omitIfDefault());
        visit(idField(&R::lawn, "lawn", "Lawn mown (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::lawnMax, "lawnMax", "Lawn (tiles)").atLeast(1).omitIfDefault());
        visit(idField(&R::appeal, "appeal", "Kerb appeal (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::neighbours, "neighbours", "Neighbours").omitIfDefault());
        visit(field(&R::notices, "notices", "Noticeboard").omitIfDefault());
    }
};

void readNeighbourhoodConfig(const ordered_json& value, NeighbourhoodConfig& target, const ReadContext& context,
                             std::string_view path);
void readNeighbourList(const ordered_json& value, std::vector<Neighbour>& target, const ReadContext& context,
                       std::string_view path);
void readNeighbour(const ordered_json& value, Neighbour& target, const ReadContext& context, std::string_view path);

bool isKnownNeighbourhoodConfigKey(std::string_view key);
bool isKnownNeighbourKey(std::string_view key);

}  // namespace bw
