// Checks of the survey map's locations, regions and encounters against its grid and the maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

// The sample game (map "wells": spawn "gate", an exit to the survey map) with two more maps: a
// cellar with no way out to the survey map, and a camp with a "player_start".
MemorySource gameWithMaps() {
    MemorySource game = sampleGameInMemory();
    // The cellar's exit leads to another map, which doesn't count as a way out to the survey map.
    // Its one spawn is "door", so an encounter that names no spawn fails here for a second reason.
    game.add("maps/cellar.json", R"({"schemaVersion": 1, "id": "cellar", "name": "Cellar", "palette": "land",
        "width": 2, "height": 2, "spawns": [{"id": "door", "pos": {"x": 0, "y": 0}}],
        "exits": [{"id": "up", "pos": {"x": 1, "y": 1}, "targetMap": "wells", "targetSpawn": "gate"}]})");
    // The worldMap exit and the "player_start" spawn let an encounter name this map and nothing
    // else and still pass.
    game.add("maps/camp.json", R"({"schemaVersion": 1, "id": "camp", "name": "Camp", "palette": "land",
        "width": 2, "height": 2, "spawns": [{"id": "player_start", "pos": {"x": 0, "y": 0}}],
        "exits": [{"id": "out", "pos": {"x": 1, "y": 1}, "worldMap": true}]})");
    return game;
}

// Reads the JSON into a SurveyMap and returns only what validateSurveyMap finds in it. The
// database supplies the maps, spawns and exits that the places refer to.
Lines surveyMapLines(const ContentDB& db, const char* worldMap) {
    Diagnostics reading;
    SurveyMap surveyMap;
    readSurveyMap(ordered_json::parse(worldMap), surveyMap, {reading, "worldmap.json"}, "");
    // Reading has to be silent, or a mistake in a case's JSON could hide behind the findings it
    // expects.
    EXPECT_EQ(diagnosticLines(reading), Lines{}) << worldMap;
    Diagnostics diagnostics;
    validateSurveyMap(surveyMap, db, diagnostics);
    return diagnosticLines(diagnostics);
}

TEST(ValidateSurveyMap, LocationsRegionsAndEncounters) {
    // One database serves all the cases, since they differ only in the survey map and the check
    // reads the database as const.
    const ContentDB db(gameWithMaps());
    struct Case {
        const char* name;
        const char* worldMap;
        Lines lines;
    };
    // A 10 by 5 grid ends at cell (9, 4), so x = 10 and y = 5 are outside. A region's corners may
    // come in either order, and two bad corners still make one error. An encounter without a spawn
    // is looked up as "player_start", whereas a location without one isn't checked. So
    // encounters[1] gives two errors, a missing spawn and no exit, encounters[2] only the exit,
    // and 'keep' lifts the exit rule. A third equal id is reported again. The last case uses an
    // unknown variable and quest, yet only their conditions' shape is reported.
    const std::vector<Case> cases = {
        {"places on the last cells, spawns that exist, encounters that can be left",
         R"({"width": 10, "height": 5,
             "locations": [{"id": "wells", "pos": {"x": 9, "y": 4}, "map": "wells", "spawn": "gate"}],
             "regions": [{"id": "wells", "from": {"x": 9, "y": 4}, "to": {"x": 0, "y": 0}, "chancePercent": 5,
                          "encounters": [{"map": "camp"}, {"map": "cellar", "spawn": "door", "keep": true}]}]})",
         {}},
        {"a location one past either edge, or before the first cell",
         R"({"width": 10, "height": 5, "locations": [{"id": "a", "pos": {"x": 10, "y": 0}},
                                                      {"id": "b", "pos": {"x": 0, "y": 5}},
                                                      {"id": "c", "pos": {"x": -1, "y": 2}}]})",
         {"error: worldmap.json: locations[0].pos: outside the survey map",
          "error: worldmap.json: locations[1].pos: outside the survey map",
          "error: worldmap.json: locations[2].pos: outside the survey map"}},
        {"repeated ids within each list; a region may share a location's id",
         R"({"locations": [{"id": "a"}, {"id": "a"}, {"id": "a"}], "regions": [{"id": "a"}, {"id": "a"}]})",
         {"error: worldmap.json: locations[1].id: duplicate location 'a'",
          "error: worldmap.json: locations[2].id: duplicate location 'a'",
          "error: worldmap.json: regions[1].id: duplicate region 'a'"}},
        {"a location's spawn missing from its map; an unknown map or an empty spawn is not looked at",
         R"({"locations": [{"id": "a", "map": "wells", "spawn": "dock"}, {"id": "b", "map": "dunes", "spawn": "x"},
                           {"id": "c", "map": "cellar"}, {"id": "d", "map": "well_head", "spawn": "x"}]})",
         {"error: worldmap.json: locations[0].spawn: map 'wells' has no spawn 'dock'"}},
        {"one error for a region with both corners outside, at the region",
         R"({"width": 10, "height": 5, "regions": [{"id": "a", "from": {"x": 10, "y": 5}, "to": {"x": -1, "y": 0}},
                                                    {"id": "b", "to": {"x": 3, "y": 9}}]})",
         {"error: worldmap.json: regions[0]: outside the survey map",
          "error: worldmap.json: regions[1]: outside the survey map"}},
        {"a chance of encounters with none listed warns",
         R"({"regions": [{"id": "a", "chancePercent": 1}, {"id": "b", "chancePercent": 0}]})",
         {"warning: worldmap.json: regions[0]: a chance of encounters but none listed"}},
        {"encounters: the default spawn named when missing, a map without a way out unless kept",
         R"({"regions": [{"id": "a", "encounters": [{"map": "wells"}, {"map": "cellar"},
                                                     {"map": "cellar", "spawn": "door"}, {"map": "dunes"},
                                                     {"map": "cellar", "spawn": "door", "keep": true}]}]})",
         {"error: worldmap.json: regions[0].encounters[0].spawn: map 'wells' has no spawn 'player_start'",
          "error: worldmap.json: regions[0].encounters[1].spawn: map 'cellar' has no spawn 'player_start'",
          "error: worldmap.json: regions[0].encounters[1].map: encounter map 'cellar' has no exit to the survey map",
          "error: worldmap.json: regions[0].encounters[2].map: encounter map 'cellar' has no exit to the survey map"}},
        {"the shape of conditions, in the order they stand",
         R"({"locations": [{"id": "a", "visibleWhen": {"var": "v"}}],
             "regions": [{"id": "r", "encounters": [{"map": "camp", "when": {"quest": "q"}}]}]})",
         {"error: worldmap.json: locations[0].visibleWhen: condition has a subject but no gte/lte/eq",
          "error: worldmap.json: regions[0].encounters[0].when: a quest condition needs a stage"}},
    };
    // The comparison covers order too: a region's findings follow those of the locations.
    for (const Case& c : cases) EXPECT_EQ(surveyMapLines(db, c.worldMap), c.lines) << c.name;
}

}  // namespace
}  // namespace bw::test
