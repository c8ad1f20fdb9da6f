// The checks of the survey map's locations, regions and encounters.
#include "engine/content/checks/survey_map_checks.hpp"

#include <set>
#include <string>

#include "engine/content/checks/referenced_map.hpp"
#include "engine/content/shared/condition_checks.hpp"

namespace bw {

namespace {

// Checks one survey map against itself and against the maps its places lead to. The walk hands
// each location and region its key path and a set of the ids seen so far, and the helpers extend
// that path down to the key at fault. Locations and encounters share one spawn check, and both it
// and the exit check pass over references that lead to no map. Findings go straight into the
// caller's list, and none of them stops the walk.
class SurveyMapChecker {
public:
    // Only references are kept, so all three arguments must outlive the checker.
    SurveyMapChecker(const SurveyMap& surveyMap, const ContentDB& db, Diagnostics& diagnostics)
        : map_(surveyMap), db_(db), diagnostics_(diagnostics) {}

    // The id sets live in this call, so each run starts with no ids seen.
    void run() {
        std::set<std::string, std::less<>> locationIds;
        for (std::size_t i = 0; i < map_.locations.size(); ++i)
            checkLocation(map_.locations[i], indexKeyPath("locations", i), locationIds);
        // Regions are a namespace of their own: one may share its id with a location.
        std::set<std::string, std::less<>> regionIds;
        for (std::size_t i = 0; i < map_.regions.size(); ++i)
            checkRegion(map_.regions[i], indexKeyPath("regions", i), regionIds);
    }

private:
    // Path and message are taken by value so that the strings built at the call can be moved on
    // into the list.
    void error(std::string path, std::string message) {
        diagnostics_.error(std::string(kSurveyMapFile), std::move(path), std::move(message));
    }

    // Positions count from 0, so the far edges are excluded: a width of 10 allows x from 0 to 9.
    bool inside(TilePos pos) const { return pos.x >= 0 && pos.y >= 0 && pos.x < map_.width && pos.y < map_.height; }

    void checkLocation(const SurveyLocation& location, const std::string& at, std::set<std::string, std::less<>>& ids) {
        if (!ids.insert(location.id).second)
            error(joinKeyPath(at, "id"), "duplicate location '" + location.id + "'");
        if (!inside(location.pos)) error(joinKeyPath(at, "pos"), "outside the survey map");
        // A location may leave its spawn out; unlike for an encounter, no default is looked up in
        // its place.
        if (!location.spawn.empty()) checkSpawn(location.map, location.spawn, joinKeyPath(at, "spawn"));
        if (location.visibleWhen)
            validateCondition(*location.visibleWhen, diagnostics_, kSurveyMapFile, joinKeyPath(at, "visibleWhen"));
    }

    void checkRegion(const SurveyRegion& region, const std::string& at, std::set<std::string, std::less<>>& ids) {
        if (!ids.insert(region.id).second) error(joinKeyPath(at, "id"), "duplicate region '" + region.id + "'");
        // Two corners inside the grid mean that the whole rectangle between them is inside. Either
        // corner outside gives one error for the region, and the order of the corners isn't
        // compared.
        if (!inside(region.from) || !inside(region.to)) error(at, "outside the survey map");
        if (region.chancePercent > 0 && region.encounters.empty())
            diagnostics_.warning(std::string(kSurveyMapFile), at, "a chance of encounters but none listed");
        const std::string encounters = joinKeyPath(at, "encounters");
        for (std::size_t k = 0; k < region.encounters.size(); ++k)
            checkEncounter(region.encounters[k], indexKeyPath(encounters, k));
    }

    void checkEncounter(const SurveyEncounter& encounter, const std::string& at) {
        // The view points into the encounter or at the constant, both of which outlast this call.
        const std::string_view spawn = encounter.spawn.empty() ? kDefaultEncounterSpawn : encounter.spawn;
        checkSpawn(encounter.map, spawn, joinKeyPath(at, "spawn"));
        if (encounter.when)
            validateCondition(*encounter.when, diagnostics_, kSurveyMapFile, joinKeyPath(at, "when"));
        // A map that is reset after each encounter must let the party back out; a kept one (the
        // party's own ship) is left by other means.
        const MapDoc* map = findReferencedMap(db_, encounter.map);
        // An unknown map has no exits to look at, and a kept one needs none.
        if (map == nullptr || encounter.keep) return;
        // A single exit to the survey map is enough, whatever the other exits lead to.
        for (const MapExit& exit : map->exits)
            if (exit.worldMap) return;
        error(joinKeyPath(at, "map"), "encounter map '" + encounter.map + "' has no exit to the survey map");
    }

    // A spawn named on a map the database has must be one of its spawn points.
    void checkSpawn(const std::string& mapId, std::string_view spawn, std::string path) {
        const MapDoc* map = findReferencedMap(db_, mapId);
        // Stays quiet when the map isn't found, because the error below is about the spawn and
        // would blame the wrong key.
        if (map == nullptr || map->findSpawn(spawn) != nullptr) return;
        error(std::move(path), "map '" + mapId + "' has no spawn '" + std::string(spawn) + "'");
    }

    const SurveyMap& map_;
    const ContentDB& db_;
    Diagnostics& diagnostics_;
};

}  // namespace

// The checker is a temporary that lives for this one statement, so the references it holds can't
// dangle.
void validateSurveyMap(const SurveyMap& surveyMap, const ContentDB& db, Diagnostics& diagnostics) {
    SurveyMapChecker(surveyMap, db, diagnostics).run();
}

}  // namespace bw
