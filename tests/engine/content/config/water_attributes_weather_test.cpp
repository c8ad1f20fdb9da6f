// The upkeep, attribute-effect and weather sections: everything off by default, a document setting
// every key, and the mismatches of their lists, flag and seed.
#include "tests/engine/content/config/config_reading.hpp"
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Checks three sections of the game configuration in the same steps: a document without them, a
// fixture with every key, a null in each field, the field rows, then single mismatches. Whole
// documents are read except for the null checks, which take the section's own reader, and the row
// checks, which read nothing. Records are written as positional initialisers, so their values, the
// row indexes and the order of messages lean on one field order.
TEST(WaterAttributesWeather, WithoutTheSectionsNothingHappens) {
    const auto read = test::readConfigText("{}");
    EXPECT_TRUE(read.lines.empty());
    const auto& c = read.config;
    // The 1 in sixth place is parchedAp, the one upkeep value that does not start at zero, empty
    // or false.
    EXPECT_EQ(c.upkeep, (WaterUpkeep{0, 0, "", 0, false, 1, {}, ""}));
    EXPECT_EQ(c.attributeEffects, (AttributeEffects{"", 0, 0, "", "", 0, 0, "", 0}));
    // No storm blows (chance 0), yet the window numbers hold their starting values.
    EXPECT_EQ(c.weather.stormChance, 0);
    EXPECT_EQ(c.weather.stormLatest, 50);
    EXPECT_EQ(c.weather.stormLength, 10);
    // Comparing with a default-made record holds for whatever defaults it has, which is why the
    // numbers are pinned by hand above.
    EXPECT_EQ(c.weather, WeatherRules{});
}

TEST(WaterAttributesWeather, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("rules_full.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_EQ(read.config.upkeep,
              (WaterUpkeep{2, 1, "outdoors", 40, true, 2, {"Dry.", "Very dry."}, "You drink."}));
    EXPECT_EQ(read.config.attributeEffects, (AttributeEffects{"luck", 2, 8, "might", "brawl", 10, 7, "charm", 15}));
    EXPECT_EQ(read.config.weather,
              (WeatherRules{20, 10, 60, 15, -123456, 20, "dust.haze", "DUST", "wind_loop", "The dust comes in.",
                            "The dust settles.", "outdoors", 50, "Smells like dust.", {"flats", "ridge"}, "rain"}));
}

TEST(WaterAttributesWeather, NullsGiveOneErrorPerFieldInListOrder) {
    test::expectNullsReportInListOrder<WaterUpkeep>(readWaterUpkeep, "upkeep");
    test::expectNullsReportInListOrder<AttributeEffects>(readAttributeEffects, "attributeEffects");
    test::expectNullsReportInListOrder<WeatherRules>(readWeatherRules, "weather");
    // The counts equal the number of initialisers in the fixture test. A field added at the end
    // would still let those shorter initialisers compile and take its default, so the counts are
    // what make it show up.
    EXPECT_EQ(fieldInfosOf<WaterUpkeep>().size(), 8u);
    EXPECT_EQ(fieldInfosOf<AttributeEffects>().size(), 9u);
    EXPECT_EQ(fieldInfosOf<WeatherRules>().size(), 16u);
}

TEST(WaterAttributesWeather, RowsCarryTheirRangesFlagsAndReferences) {
    const auto weather = fieldInfosOf<WeatherRules>();
    // No range is declared for the seed, which fits the negative seeds read without a message in
    // the other tests here.
    EXPECT_EQ(weather[4], test::fieldInfo({.key = "seed", .label = "Seed", .omitIfDefault = true}));
    EXPECT_EQ(weather[14], test::fieldInfo({.key = "maps",
                                      .label = "Where it blows",
                                      .refKind = RefKind::Map,
                                      .help = "Empty: every map that isn't indoors or adrift",
                                      .omitIfDefault = true}));
    EXPECT_EQ(weather[8].refKind, RefKind::None);  // the wind loop is a sound, not a checked reference
    const auto upkeep = fieldInfosOf<WaterUpkeep>();
    EXPECT_EQ(upkeep[2], test::fieldInfo({.key = "roadSkill",
                                    .label = "Road skill",
                                    .refKind = RefKind::Skill,
                                    .help = "The party's best at roadSkillAt+ pays no road extra",
                                    .omitIfDefault = true}));
    const auto effects = fieldInfosOf<AttributeEffects>();
    EXPECT_EQ(effects[6], test::fieldInfo({.key = "stunResistAt",
                                     .label = "Stun resist at (Constitution)",
                                     .min = 0,
                                     .max = 20,
                                     .omitIfDefault = true}));
}

TEST(WaterAttributesWeather, EdgeCases) {
    // A list keeps one slot per element: of flats, 4, ridge the 4 leaves an empty id at index 1,
    // so ridge stays at 2 and message indexes still fit. A value that is no list at all leaves the
    // list empty.
    test::runConfigCases({
        {"a number among the storm maps keeps an empty id in its place",
         R"({"weather": {"maps": ["flats", 4, "ridge"]}})",
         {"error: weather.maps[1]: expected an id string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.weather.maps, (std::vector<std::string>{"flats", "", "ridge"})); }},
        {"parched lines given as one string",
         R"({"upkeep": {"parchedLines": "Dry."}})",
         {"error: upkeep.parchedLines: expected an array, got string"},
         [](const GameConfig& c) { EXPECT_TRUE(c.upkeep.parchedLines.empty()); }},
        {"a parched line that is no string leaves an empty text",
         R"({"upkeep": {"parchedLines": ["Dry.", false]}})",
         {"error: upkeep.parchedLines[1]: expected a string, got boolean"},
         [](const GameConfig& c) { EXPECT_EQ(c.upkeep.parchedLines, (std::vector<std::string>{"Dry.", ""})); }},
        {"companions given as 1 stays false",
         R"({"upkeep": {"companions": 1, "litres": 3}})",
         {"error: upkeep.companions: expected true or false, got number"},
         [](const GameConfig& c) {
             // A number is not turned into a flag, so 1 does not count as true, and the refusal
             // does not stop litres from being read.
             EXPECT_FALSE(c.upkeep.companions);
             EXPECT_EQ(c.upkeep.litres, 3);
         }},
        {"a seed past 32 bits stays 0",
         R"({"weather": {"seed": 4294967296, "stormChance": 30}})",
         {"error: weather.seed: number 4294967296 is out of range"},
         [](const GameConfig& c) {
             // 4294967296 is 2 to the power 32, whose low 32 bits are all 0, so a wrapped value
             // would look the same here; the expected message is what shows that the number was
             // refused.
             EXPECT_EQ(c.weather.seed, 0);
             EXPECT_EQ(c.weather.stormChance, 30);
         }},
        {"a negative seed within 32 bits is any seed",
         R"({"weather": {"seed": -2147483648}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.weather.seed, -2147483648); }},
        {"steadyAt with no critStat reads without a message",
         R"({"attributeEffects": {"steadyAt": 5}})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.attributeEffects.steadyAt, 5);
             EXPECT_EQ(c.attributeEffects.critStat, "");
         }},
        {"a storm text given as a number, an id given as a list",
         R"({"weather": {"label": 3, "color": ["a"], "style": "rain"}})",
         {"error: weather.color: expected an id string, got array", "error: weather.label: expected a string, got number"},
         [](const GameConfig& c) {
             // The messages come in field order, color before label, though the document gives
             // label first.
             EXPECT_EQ(c.weather.label, "");
             EXPECT_EQ(c.weather.style, "rain");
         }},
    });
}

}  // namespace
}  // namespace bw
