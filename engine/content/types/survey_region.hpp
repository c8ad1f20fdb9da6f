// A region of the survey map (`SurveyRegion`): a rectangle of cells, corners included in either
// order, with a chance per cell travelled of meeting one of its encounters (`SurveyEncounter`),
// each of which takes the party onto a map of its own. Where regions overlap, the first listed
// counts, so the reader keeps document order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

struct SurveyEncounter {
    std::string id;
    std::string text;
    std::int32_t weight = 10;
    std::optional<Condition> when;
    std::string map;
    std::string spawn;  // a spawn point of `map`
    bool keep = false;
    Effects effects;

    bool operator==(const SurveyEncounter&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using E = SurveyEncounter;
        visit(idField(&E::id, "id", "Encounter ID").required());
        visit(textField(&E::text, "text", "Log line").required());
        visit(field(&E::weight, "weight", "Weight").range(1, 1000));
        visit(field(&E::when, "when", "Only when").omitIfDefault());
        visit(idField(&E::map, "map", "Map").required().ref(RefKind::Map));
        visit(idField(&E::spawn, "spawn", "Spawn").omitIfDefault());
        visit(field(&E::keep, "keep", "Keep the map (your ship)")
                  .omitIfDefault()
                  .help("Not reset: a place that lasts, like your own ship"));
        visit(field(&E::effects, "effects", "As it starts")
                  .omitIfDefault()
                  .help("Effects as the party lands: who's on the comms, a fight between ships"));
    }
};

struct SurveyRegion {
    std::string id;
    std::string name;
    TilePos from;
    TilePos to;
    std::string color;  // palette colour
    std::int32_t chancePercent = 0;
    std::vector<SurveyEncounter> encounters;

    bool operator==(const SurveyRegion&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = SurveyRegion;
        visit(idField(&R::id, "id", "Region ID").required());
        visit(textField(&R::name, "name", "Name").required());
        visit(field(&R::from, "from", "Corner"));
        visit(field(&R::to, "to", "Opposite corner"));
        visit(idField(&R::color, "color", "Map colour").ref(RefKind::PaletteColour));
        visit(field(&R::chancePercent, "chancePercent", "Encounter chance per cell (%)").range(0, 100));
        visit(field(&R::encounters, "encounters", "Encounters").omitIfDefault());
    }
};

void readSurveyRegionList(const ordered_json& value, std::vector<SurveyRegion>& target, const ReadContext& context,
                          std::string_view path);
void readSurveyRegion(const ordered_json& value, SurveyRegion& target, const ReadContext& context,
                      std::string_view path);
void readSurveyEncounterList(const ordered_json& value, std::vector<SurveyEncounter>& target,
                             const ReadContext& context, std::string_view path);
void readSurveyEncounter(const ordered_json& value, SurveyEncounter& target, const ReadContext& context,
                         std::string_view path);

}  // namespace bw
