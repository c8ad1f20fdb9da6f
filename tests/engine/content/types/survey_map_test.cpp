// Reading the survey map: its fuel and start, its regions with their encounters, its locations.
#include "engine/content/types/survey_map.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Reads one document that sets each key to something other than its default, then compares the
// result with a map built by hand. A key the reader skipped would leave its default behind and
// show up as a difference.
TEST(SurveyMapRead, EveryKeyReadsIntoItsMember) {
    // The numbers are picked to differ from the defaults: width 60 against 40, height 30 against
    // 24, ticksPerCell 12 against 6, encounter weight 3 against 10, location size 2 against 1. A
    // value equal to its default would prove nothing about the reader.
    const auto map = readEveryKey<SurveyMap>(readSurveyMap, R"({
      "schemaVersion": 2, "name": "The Flats", "width": 60, "height": 30, "ticksPerCell": 12, "sightRadius": 4,
      "clockTicksPerCell": 90, "paper": "map.sand",
      "regions": [{"id": "dunes", "name": "Dunes", "from": {"x": 1, "y": 2}, "to": {"x": 9, "y": 8},
                   "color": "map.tan", "chancePercent": 25,
                   "encounters": [{"id": "raid", "text": "Raiders!", "weight": 3, "when": {"stat": "day", "gte": 2},
                                   "map": "ambush", "spawn": "edge", "keep": true, "effects": {"turnHostile": true}}]}],
      "locations": [{"id": "well", "name": "Old Well", "description": "Dry since spring.", "pos": {"x": 4, "y": 5},
                     "map": "well_yard", "spawn": "gate", "visibleWhen": {"var": "heard_of_well", "eq": 1},
                     "size": 2, "hidden": true, "arrive": {"log": "Dust."}}],
      "directory": true, "space": true, "start": {"x": 7, "y": 3},
      "fuel": {"var": "fuel", "perCell": 2, "outMap": "stranded", "outSpawn": "wreck", "outLine": "Dry tank."}})");

    // Built by assigning members by name to a default encounter, so a member left out here keeps
    // its default and the comparison below catches a mismatch with the JSON.
    const auto encounter = made<SurveyEncounter>([](SurveyEncounter& e) {
        e.id = "raid";
        e.text = "Raiders!";
        e.weight = 3;
        e.when = made<Condition>([](Condition& c) {
            c.stat = ConditionStat::Day;
            c.gte = 2;
        });
        e.map = "ambush";
        e.spawn = "edge";
        e.keep = true;
        e.effects.turnHostile = true;
    });
    const auto location = made<SurveyLocation>([](SurveyLocation& l) {
        l.id = "well";
        l.name = "Old Well";
        l.description = "Dry since spring.";
        l.pos = {4, 5};
        l.map = "well_yard";
        l.spawn = "gate";
        // The JSON's "var" and "eq" fill a different pair of members from the "stat" and "gte"
        // used by the encounter, so between them the two conditions cover both forms.
        l.visibleWhen = made<Condition>([](Condition& c) {
            c.var = "heard_of_well";
            c.eq = 1;
        });
        l.size = 2;
        l.hidden = true;
        l.arrive.log = "Dust.";
    });
    // Captures by reference because the encounter and location built above are placed into the
    // expected map.
    const auto expected = made<SurveyMap>([&](SurveyMap& m) {
        m.schemaVersion = 2;
        m.name = "The Flats";
        m.width = 60;
        m.height = 30;
        m.ticksPerCell = 12;
        m.sightRadius = 4;
        m.clockTicksPerCell = 90;
        m.paper = "map.sand";
        // Positional values in the order id, name, from, to, color, chancePercent, encounters; the
        // 25 is the chance in percent. A new SurveyRegion member in the middle would shift them.
        m.regions = {SurveyRegion{"dunes", "Dunes", {1, 2}, {9, 8}, "map.tan", 25, {encounter}}};
        m.locations = {location};
        m.directory = true;
        m.space = true;
        m.start = TilePos{7, 3};
        m.fuel = SurveyFuel{"fuel", 2, "stranded", "wreck", "Dry tank."};
    });
    // Wrapped in EXPECT_TRUE, so a failure says only that the maps differ, not which member does.
    EXPECT_TRUE(map == expected);
    // Equality alone would miss a key absent from both the JSON and the expected map, since both
    // sides would hold the default. These checks want an empty list of such keys for each nested
    // type, so a key newly added to a list has to be added to the JSON above as well.
    EXPECT_EQ(keysStillAtDefault(map.fuel), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(map.regions[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(map.regions[0].encounters[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(map.locations[0]), std::vector<std::string>{});
}

// Pins the starting values that the read cases rely on: a refused or missing key is expected to
// leave exactly these behind, such as the 40 for a width out of range.
TEST(SurveyMapRead, DefaultMadeMapIsFortyByTwentyFourWithFreeTravel) {
    const SurveyMap map;
    EXPECT_EQ(map.schemaVersion, 1);
    EXPECT_EQ(map.name, "");
    EXPECT_EQ(map.width, 40);
    EXPECT_EQ(map.height, 24);
    EXPECT_EQ(map.ticksPerCell, 6);
    EXPECT_EQ(map.sightRadius, 2);
    EXPECT_EQ(map.clockTicksPerCell, 0);
    EXPECT_TRUE(map.paper.empty() && map.regions.empty() && map.locations.empty());
    EXPECT_FALSE(map.directory || map.space || map.start.has_value());
    // In order: var, perCell, outMap, outSpawn, outLine. The default is not all empty, as a cell
    // costs 1 and the log line has a text.
    EXPECT_TRUE(map.fuel == (SurveyFuel{"", 1, "", "", "Out of fuel."}));
    EXPECT_EQ(SurveyEncounter{}.weight, 10);
    EXPECT_EQ(SurveyLocation{}.size, 1);
    // A region without corners has both at the default cell, which is why the region cases can
    // leave out "from" and "to".
    EXPECT_TRUE(SurveyRegion{}.from == TilePos{} && SurveyRegion{}.to == TilePos{});
}

// A row holds a name, the JSON, the change expected, the diagnostics expected and, last, a
// function that prepares the map before the read. Rows without a change expect the map to stay as
// it was prepared.
TEST(SurveyMapRead, EdgeCases) {
    // Returns a function that sets the start cell. The inner lambda copies x and y because it
    // outlives this call; captured by reference they would dangle.
    const auto startAt = [](std::int32_t x, std::int32_t y) { return [=](SurveyMap& m) { m.start = TilePos{x, y}; }; };
    // Preparation and change add up. With var "gas" prepared and {"perCell": 3} read, the result
    // must hold both "gas" and 3, so fuel is not reset first. null clears the optional start
    // without a message, but for fuel, which is not optional, it is a type error. A start of the
    // wrong type still becomes the cell 0, 0. In the last row the messages come as space, start,
    // fuel, the order of the key list, though the JSON has them reversed.
    const std::vector<ReadCase<SurveyMap>> cases = {
        {"schema version only", R"({"schemaVersion": 1})"},
        {"width beyond its range reads", R"({"width": 500})", [](SurveyMap& m) { m.width = 500; }},
        {"width beyond 32 bits keeps 40", R"({"width": -2147483649})", {},
         {errorLine("width", "number -2147483649 is out of range")}},
        {"start null empties", R"({"start": null})", [](SurveyMap& m) { m.start.reset(); }, {}, startAt(2, 2)},
        {"start with only x", R"({"start": {"x": 5}})", startAt(5, 0)},
        {"start a number is the cell 0, 0", R"({"start": 3})", startAt(0, 0), {mismatchLine("start", "an object", "number")}},
        {"fuel with only var keeps the rest", R"({"fuel": {"var": "gas"}})", [](SurveyMap& m) { m.fuel.var = "gas"; }},
        {"fuel read in place over what was there", R"({"fuel": {"perCell": 3}})", [](SurveyMap& m) { m.fuel.perCell = 3; },
         {}, [](SurveyMap& m) { m.fuel.var = "gas"; }},
        {"fuel null is a wrong type and changes nothing", R"({"fuel": null})", {},
         {mismatchLine("fuel", "an object", "null")}, [](SurveyMap& m) { m.fuel.var = "gas"; }},
        {"directory a number", R"({"directory": 1})", {}, {mismatchLine("directory", "true or false", "number")}},
        {"keys differing in case, and inside fuel", R"({"Width": 80, "fuel": {"perCel": 2}})", {},
         {warningLine("fuel.perCel"), warningLine("Width")}},
        {"an id is not a key of this file", R"({"id": "worldmap"})", {}, {warningLine("id")}},
        {"regions an object", R"({"regions": {"id": "r"}})", {}, {mismatchLine("regions", "an array", "object")}},
        {"space before start in the list", R"({"fuel": 1, "start": "x", "space": "x"})",
         startAt(0, 0),
         {mismatchLine("space", "true or false", "string"), mismatchLine("start", "an object", "string"),
          mismatchLine("fuel", "an object", "number")}},
    };
    // The empty last argument is the path the map is read at, so messages begin directly with the
    // key, as in "width".
    runReadCases<SurveyMap>(readSurveyMap, cases, "");
}

// The fuel's messages hang off the path the map was read at, not a fixed "fuel".
TEST(SurveyMapRead, FuelPathFollowsTheMapsPath) {
    // Both a type mismatch and an unknown key are tried, since each kind of message has to carry
    // the full path. The refused "x" leaves perCell at its default.
    const std::vector<ReadCase<SurveyMap>> cases = {
        {"nested map", R"({"fuel": {"perCell": "x", "spare": 1}})", {},
         {mismatchLine("maps[2].fuel.perCell", "an integer", "string"), warningLine("maps[2].fuel.spare")}},
    };
    // With "maps[2]" as the base path, the key perCell inside fuel is reported as
    // "maps[2].fuel.perCell".
    runReadCases<SurveyMap>(readSurveyMap, cases, "maps[2]");

    Diagnostics got;
    SurveyFuel fuel;
    // Calls the fuel reader directly. Here the caller passes the path "fuel" itself, and the
    // reader appends ".outLine" to it.
    readSurveyFuel(parseCaseJson(R"({"outLine": 4})"), fuel, ReadContext{got, kFile}, "fuel");
    EXPECT_EQ(diagnosticLines(got), (std::vector<std::string>{mismatchLine("fuel.outLine", "a string", "number")}));
    // The number 4 is refused, so the default text survives instead of becoming empty.
    EXPECT_EQ(fuel.outLine, "Out of fuel.");
}

// Regions and encounters are read through the whole map, so the expected paths also prove that the
// indices of both lists are joined correctly.
TEST(SurveyRegionRead, EdgeCases) {
    // Takes auto because each lambda passed in has a type of its own; the same holds for the
    // encounter helper below.
    const auto region = [](auto change) { return made<SurveyRegion>(change); };
    const auto encounter = [](auto change) { return made<SurveyEncounter>(change); };
    // The rows share a rule: a bad value costs only itself. The list keeps its length, and the
    // neighbouring elements and keys are still read.
    const std::vector<ReadCase<SurveyMap>> cases = {
        {"no chance and no corners", R"({"regions": [{"id": "r"}]})",
         [&](SurveyMap& m) { m.regions = {region([](SurveyRegion& r) { r.id = "r"; })}; }},
        {"encounter weight: missing is 10, 0 reads", R"({"regions": [{"encounters": [{}, {"weight": 0}]}]})",
         [&](SurveyMap& m) {
             m.regions = {region([&](SurveyRegion& r) {
                 // The first encounter is {} and gets the default weight of 10. The second gives
                 // 0, which must be kept and not be taken for a missing value.
                 r.encounters = {SurveyEncounter{}, encounter([](SurveyEncounter& e) { e.weight = 0; })};
             })};
         }},
        {"when: null absent, {} an empty condition", R"({"regions": [{"encounters": [{"when": null}, {"when": {}}]}]})",
         [&](SurveyMap& m) {
             m.regions = {region([&](SurveyRegion& r) {
                 // null leaves the condition unset, while {} sets one with default members. The
                 // two compare as different, so a reader that merged them would fail here.
                 r.encounters = {SurveyEncounter{}, encounter([](SurveyEncounter& e) { e.when = Condition{}; })};
             })};
         }},
        {"keep a string", R"({"regions": [{"encounters": [{}, {"keep": "yes"}]}]})",
         [&](SurveyMap& m) { m.regions = {region([](SurveyRegion& r) { r.encounters.resize(2); })}; },
         {mismatchLine("regions[0].encounters[1].keep", "true or false", "string")}},
        {"a string region still takes its place", R"({"regions": [{"id": "a"}, "b", {"id": "c"}]})",
         [&](SurveyMap& m) {
             // "b" is refused but leaves a default region at index 1. "c" therefore stays at index
             // 2, and the indices in messages match the positions in the JSON.
             m.regions = {region([](SurveyRegion& r) { r.id = "a"; }), SurveyRegion{},
                          region([](SurveyRegion& r) { r.id = "c"; })};
         },
         {mismatchLine("regions[1]", "an object", "string")}},
        {"encounters an object", R"({"regions": [{"encounters": {}}]})",
         [&](SurveyMap& m) { m.regions.resize(1); }, {mismatchLine("regions[0].encounters", "an array", "object")}},
        {"unknown key inside an encounter", R"({"regions": [{"encounters": [{"wieght": 2}]}]})",
         [&](SurveyMap& m) { m.regions = {region([](SurveyRegion& r) { r.encounters.resize(1); })}; },
         {warningLine("regions[0].encounters[0].wieght")}},
        {"weight path of a deep encounter", R"({"regions": [{}, {}, {"encounters": [{"weight": "x"}]}]})",
         [&](SurveyMap& m) {
             // Two empty regions come first so that the region index 2 and the encounter index 0
             // differ; mixing them up in the path would show. The refused weight stays 10.
             m.regions.resize(3);
             m.regions[2].encounters.resize(1);
         },
         {mismatchLine("regions[2].encounters[0].weight", "an integer", "string")}},
        {"corner a number", R"({"regions": [{"from": 1, "to": {"y": "2"}}]})", [&](SurveyMap& m) { m.regions.resize(1); },
         {mismatchLine("regions[0].from", "an object", "number"), mismatchLine("regions[0].to.y", "an integer", "string")}},
    };
    runReadCases<SurveyMap>(readSurveyMap, cases, "");
}

TEST(SurveyLocationRead, EdgeCases) {
    const auto location = [](auto change) { return made<SurveyLocation>(change); };
    // visibleWhen has three outcomes: null leaves it unset with no message, while a number gives a
    // message and yet sets an empty condition. A pos of the wrong type stays at 0, 0. Size 5 is
    // stored without a message although its row gives 3 as the maximum.
    const std::vector<ReadCase<SurveyMap>> cases = {
        {"no size, hidden, pos or map", R"({"locations": [{"id": "l"}]})",
         [&](SurveyMap& m) { m.locations = {location([](SurveyLocation& l) { l.id = "l"; })}; }},
        {"size beyond its range reads", R"({"locations": [{"size": 5}]})",
         [&](SurveyMap& m) { m.locations = {location([](SurveyLocation& l) { l.size = 5; })}; }},
        {"visibleWhen null is none", R"({"locations": [{"visibleWhen": null}]})",
         [&](SurveyMap& m) { m.locations.resize(1); }},
        {"visibleWhen a number is an empty condition", R"({"locations": [{"visibleWhen": 1}]})",
         [&](SurveyMap& m) { m.locations = {location([](SurveyLocation& l) { l.visibleWhen = Condition{}; })}; },
         {mismatchLine("locations[0].visibleWhen", "an object", "number")}},
        {"pos an array stays 0, 0", R"({"locations": [{"pos": [1, 2]}]})", [&](SurveyMap& m) { m.locations.resize(1); },
         {mismatchLine("locations[0].pos", "an object", "array")}},
        {"unknown key inside a location", R"({"locations": [{}, {"sise": 2}]})",
         [&](SurveyMap& m) { m.locations.resize(2); }, {warningLine("locations[1].sise")}},
        {"a bad location keeps later indices", R"({"locations": [null, {"id": "b"}]})",
         [&](SurveyMap& m) { m.locations = {SurveyLocation{}, location([](SurveyLocation& l) { l.id = "b"; })}; },
         {mismatchLine("locations[0]", "an object", "null")}},
        {"arrive's own messages", R"({"locations": [{"arrive": {"heal": "lots"}}]})",
         [&](SurveyMap& m) { m.locations.resize(1); },
         {mismatchLine("locations[0].arrive.heal", "an integer", "string")}},
    };
    runReadCases<SurveyMap>(readSurveyMap, cases, "");
}

// Calls the list readers on their own, outside a map. All three share one Diagnostics, so the
// single check at the end covers each of them.
TEST(SurveyMapRead, NamedListReaders) {
    Diagnostics got;
    // Reading one element into these three must give a size of 1; appending would give 4, and
    // overwriting in place would leave 3.
    std::vector<SurveyRegion> regions(3);  // replaced, not appended to
    readSurveyRegionList(parseCaseJson(R"([{"id": "r", "encounters": [{}]}])"), regions, ReadContext{got, kFile}, "r");
    ASSERT_EQ(regions.size(), 1u);
    std::vector<SurveyEncounter> encounters;
    // Empty objects count as elements: two of them give two encounters, with no message about the
    // absent keys, the required map among them.
    readSurveyEncounterList(parseCaseJson(R"([{}, {}])"), encounters, ReadContext{got, kFile}, "e");
    EXPECT_EQ(encounters.size(), 2u);
    std::vector<SurveyLocation> locations;
    readSurveyLocationList(parseCaseJson(R"([{"id": "l"}])"), locations, ReadContext{got, kFile}, "l");
    EXPECT_EQ(locations.size(), 1u);
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

// The key order matters beyond display: the read cases above expect messages in this same order,
// with space before start and start before fuel.
TEST(SurveyMapRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(listKeys<SurveyMap>(),
              (std::vector<std::string>{"schemaVersion", "name", "width", "height", "ticksPerCell", "sightRadius",
                                        "clockTicksPerCell", "paper", "regions", "locations", "directory", "space",
                                        "start", "fuel"}));
    EXPECT_EQ(listKeys<SurveyFuel>(), (std::vector<std::string>{"var", "perCell", "outMap", "outSpawn", "outLine"}));
    EXPECT_EQ(listKeys<SurveyRegion>(),
              (std::vector<std::string>{"id", "name", "from", "to", "color", "chancePercent", "encounters"}));
    EXPECT_EQ(listKeys<SurveyEncounter>(),
              (std::vector<std::string>{"id", "text", "weight", "when", "map", "spawn", "keep", "effects"}));
    EXPECT_EQ(listKeys<SurveyLocation>(), (std::vector<std::string>{"id", "name", "description", "pos", "map", "spawn",
                                                                    "visibleWhen", "size", "hidden", "arrive"}));
    // Whole rows are compared. Members not named in the initializer hold their defaults, so an
    // extra help text, limit or flag in the row fails too. Here there is a minimum of 0 and no
    // maximum.
    EXPECT_EQ(listRow<SurveyMap>("clockTicksPerCell"),
              (FieldInfo{.key = "clockTicksPerCell", .label = "Game time per cell (ticks)", .min = 0}));
    // The limits 4 to 200 live in the row only: the reader stores a width of 500 without a
    // message.
    EXPECT_EQ(listRow<SurveyMap>("width"), (FieldInfo{.key = "width", .label = "Width (cells)", .min = 4, .max = 200}));
    EXPECT_EQ(listRow<SurveyMap>("start"),
              (FieldInfo{.key = "start",
                         .label = "Marker starts at",
                         .help = "Before the party's been on the map from a location's own map",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<SurveyMap>("fuel"), (FieldInfo{.key = "fuel",
                                                     .label = "Fuel",
                                                     .help = "A variable each cell travelled costs",
                                                     .omitIfDefault = true}));
    EXPECT_EQ(listRow<SurveyFuel>("var"), (FieldInfo{.key = "var",
                                                     .label = "Fuel (variable)",
                                                     .refKind = RefKind::WorldVariable,
                                                     .omitIfDefault = true}));
    // Unlike var, this row does not set omitIfDefault, and its default is the text "Out of fuel."
    // instead of an empty string.
    EXPECT_EQ(listRow<SurveyFuel>("outLine"), (FieldInfo{.key = "outLine", .label = "Out of it: the log line"}));
    EXPECT_EQ(listRow<SurveyRegion>("chancePercent"),
              (FieldInfo{.key = "chancePercent", .label = "Encounter chance per cell (%)", .min = 0, .max = 100}));
    EXPECT_EQ(listRow<SurveyEncounter>("keep"),
              (FieldInfo{.key = "keep",
                         .label = "Keep the map (your ship)",
                         .help = "Not reset: a place that lasts, like your own ship",
                         .omitIfDefault = true}));
    // required is a property of the row. Reading an encounter without a map gives no diagnostic,
    // as the region cases show.
    EXPECT_EQ(listRow<SurveyEncounter>("map"),
              (FieldInfo{.key = "map", .label = "Map", .required = true, .refKind = RefKind::Map}));
    EXPECT_EQ(listRow<SurveyLocation>("size"),
              (FieldInfo{.key = "size", .label = "Size (1-3)", .min = 1, .max = 3, .omitIfDefault = true}));
    EXPECT_EQ(listRow<SurveyLocation>("visibleWhen"),
              (FieldInfo{.key = "visibleWhen", .label = "Known when", .omitIfDefault = true}));
}

}  // namespace
}  // namespace bw::test
