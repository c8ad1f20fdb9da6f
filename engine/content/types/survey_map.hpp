// The survey map (worldmap.json): the grid of cells the party crosses between maps, with its
// regions and locations, the pace of travel, how far the party sees, its fuel, and whether it is a
// building's directory or a star chart; and the lookups travel makes of it (survey_map_lookups.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types/survey_location.hpp"
#include "engine/content/types/survey_region.hpp"
#include "schema/schema.hpp"

namespace bw {

// What each cell travelled costs, and where the party ends up when it runs out.
struct SurveyFuel {
    std::string var;  // a world-state variable; empty: travel is free
    std::int32_t perCell = 1;
    std::string outMap;
    std::string outSpawn;  // a spawn point of `outMap`
    std::string outLine = "Out of fuel.";

    bool operator==(const SurveyFuel&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using F = SurveyFuel;
        visit(idField(&F::var, "var", "Fuel (variable)").omitIfDefault().ref(RefKind::WorldVariable));
        visit(field(&F::perCell, "perCell", "Per cell").range(0, 1000));
        visit(idField(&F::outMap, "outMap", "Out of it: the map").omitIfDefault().ref(RefKind::Map));
        visit(idField(&F::outSpawn, "outSpawn", "Out of it: the spawn").omitIfDefault());
        visit(textField(&F::outLine, "outLine", "Out of it: the log line"));
    }
};

struct SurveyMap {
    std::int32_t schemaVersion = 1;
    std::string name;
    std::int32_t width = 40;
    std::int32_t height = 24;
    std::int32_t ticksPerCell = 6;
    std::int32_t sightRadius = 2;
    std::int32_t clockTicksPerCell = 0;  // 0: a twenty-fourth of the configured day
    std::string paper;                    // palette colour
    std::vector<SurveyRegion> regions;
    std::vector<SurveyLocation> locations;
    bool directory = false;
    std::optional<TilePos> start;  // declared before `space`, listed after it
    bool space = false;
    // Always there: `fuel` is read in place, so null is a wrong type, not "no fuel".
    SurveyFuel fuel;

    bool operator==(const SurveyMap&) const = default;

    // The first in list order, or null. An empty map id finds nothing: a location without a map
    // leads nowhere, so no map's location is one of those.
    const SurveyLocation* findLocation(std::string_view id) const;
    const SurveyLocation* findLocationOfMap(std::string_view mapId) const;
    // The first region covering the cell, or null.
    const SurveyRegion* regionAt(TilePos cell) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using M = SurveyMap;
        visit(field(&M::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(textField(&M::name, "name", "Name"));
        visit(field(&M::width, "width", "Width (cells)").range(4, 200));
        visit(field(&M::height, "height", "Height (cells)").range(4, 200));
        visit(field(&M::ticksPerCell, "ticksPerCell", "Ticks per cell").range(1, 600));
        visit(field(&M::sightRadius, "sightRadius", "Sight radius (cells)").range(0, 20));
        visit(field(&M::clockTicksPerCell, "clockTicksPerCell", "Game time per cell (ticks)").atLeast(0));
        visit(idField(&M::paper, "paper", "Paper colour").ref(RefKind::PaletteColour));
        visit(field(&M::regions, "regions", "Regions").omitIfDefault());
        visit(field(&M::locations, "locations", "Locations").omitIfDefault());
        visit(field(&M::directory, "directory", "A building's directory")
                  .omitIfDefault()
                  .help("Opened from anywhere as a list of floors (top: low y)"));
        visit(field(&M::space, "space", "A star chart (dark)")
                  .omitIfDefault()
                  .help("Dark paper, light ink, black fog: space, not land"));
        visit(field(&M::start, "start", "Marker starts at")
                  .omitIfDefault()
                  .help("Before the party's been on the map from a location's own map"));
        visit(field(&M::fuel, "fuel", "Fuel").omitIfDefault().help("A variable each cell travelled costs"));
    }
};

void readSurveyMap(const ordered_json& value, SurveyMap& target, const ReadContext& context, std::string_view path);
void readSurveyFuel(const ordered_json& value, SurveyFuel& target, const ReadContext& context, std::string_view path);

}  // namespace bw
