// Backgrounds and the progression rules: progression's non-zero defaults survive absent keys,
// background elements start empty, and the nested lists report at their own paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// An empty object must read the same as no progression at all: equal to a default-constructed
// Progression, without a finding.
TEST(BackgroundsProgression, FreshConfigHoldsTheStartingRules) {
    const auto read = test::readConfigText(R"({"progression": {}, "backgrounds": []})");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    const Progression& p = read.config.progression;
    EXPECT_EQ(p, Progression{});
    // These three don't start at zero, so a reader that cleared absent fields would be caught
    // here.
    EXPECT_EQ(p.tagGrowth, 2);
    EXPECT_EQ(p.skillCap, 100);
    EXPECT_EQ(p.attributePivot, 5);
    // One sum covers the six numbers that start at 0.
    EXPECT_EQ(p.attributePoints + p.tagCount + p.tagBonus + p.skillPointsBase + p.skillPointsPerAttribute +
                  p.traitCount,
              0);
    EXPECT_TRUE(p.skillPointsAttribute.empty() && p.attributeSkills.empty() && p.traits.empty());
    EXPECT_TRUE(read.config.backgrounds.empty());
}

TEST(BackgroundsProgression, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readPresentationFixture();
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The initializers are positional, in member order, ending with water (4) and wear. Moving a
    // member of Background changes what these rows mean. The clerk leaves the last five at their
    // empty values.
    EXPECT_EQ(read.config.backgrounds,
              (std::vector<Background>{
                  {"scav", "Scavenger", "Lives off the dunes.", {{"grit", 1}, {"wits", -1}}, {{"salvage", 10}},
                   {{"crowbar", 1}, {"rag", 3}}, 4, {"crowbar"}},
                  {"clerk", "Clerk", "Knows the ledgers.", {}, {}, {}, 0, {}},
              }));
    // Positional as well: the sixth value is skillPointsAttribute and the eleventh traits, the
    // same places they have in the field list checked below as [5] and [10].
    EXPECT_EQ(read.config.progression,
              (Progression{7, 3, 15, 3, 5, "wits", 2, 150, 4,
                           {{"grit", "brawl", 3}, {"wits", "barter", -2}}, {"lucky", "stubborn"}, 2}));
}

TEST(BackgroundsProgression, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    test::expectNullsReportInListOrder<Background>(&readBackground, "backgrounds[0]");
    test::expectNullsReportInListOrder<Progression>(&readProgression, "progression");
    test::expectNullsReportInListOrder<AttributeSkill>(&readAttributeSkill, "progression.attributeSkills[2]");
    // The counts fail as soon as a field is added or removed. The sample rows below pick fields by
    // index, so they need another look at the same time.
    EXPECT_EQ(fieldInfosOf<Background>().size(), 8u);
    EXPECT_EQ(fieldInfosOf<Progression>().size(), 12u);
    EXPECT_EQ(fieldInfosOf<AttributeSkill>().size(), 3u);
    // Only a lower bound is set here, so the field has no upper limit to state.
    EXPECT_EQ(fieldInfosOf<Background>()[6],
              test::fieldInfo({.key = "water", .label = "Water", .min = 0, .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<Background>()[7], test::fieldInfo({.key = "wear",
                                                              .label = "Worn at the start",
                                                              .refKind = RefKind::Item,
                                                              .help = "Items from the list above, equipped",
                                                              .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<Progression>()[5], test::fieldInfo({.key = "skillPointsAttribute",
                                                               .label = "...plus this attribute",
                                                               .refKind = RefKind::Attribute,
                                                               .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<Progression>()[10], test::fieldInfo({.key = "traits",
                                                                .label = "Traits (perks picked at the start)",
                                                                .refKind = RefKind::Perk,
                                                                .omitIfDefault = true}));
    // Negative values are in range, as a link may lower a skill. omitIfDefault is not set, unlike
    // in the rows above.
    EXPECT_EQ(fieldInfosOf<AttributeSkill>()[2],
              test::fieldInfo({.key = "perPoint", .label = "Per point", .min = -20, .max = 20}));
    // Key lookup is exact: a single letter in the wrong case makes the key unknown.
    EXPECT_TRUE(isKnownBackgroundKey("wear"));
    EXPECT_FALSE(isKnownBackgroundKey("Wear"));
    EXPECT_TRUE(isKnownProgressionKey("traitCount"));
    EXPECT_FALSE(isKnownProgressionKey("traitcount"));
    EXPECT_TRUE(isKnownAttributeSkillKey("perPoint"));
}

TEST(BackgroundsProgression, ProgressionIsReadInPlace) {
    // A later document (or an override) that names one key keeps whatever the record already held.
    Progression held;
    // Both held values differ from the defaults (100 and an empty list), so a reader that reset
    // the record before reading would be noticed.
    held.skillCap = 150;
    held.traits = {"lucky"};
    Diagnostics got;
    readProgression(test::parseForTest(R"({"tagCount": 2})"), held, ReadContext{got, ""}, "progression");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(held.tagCount, 2);
    EXPECT_EQ(held.skillCap, 150);
    EXPECT_EQ(held.traits, std::vector<std::string>{"lucky"});
}

TEST(BackgroundsProgression, EdgeCases) {
    // Each case gives a name, the JSON text, the complete list of findings and a check on the
    // configuration that was read. A finding doesn't stop the reading, so the check also shows
    // what is held after an error.
    test::runConfigCases({
        {"progression without tagGrowth, skillCap and attributePivot keeps 2, 100 and 5",
         R"({"progression": {"attributePoints": 6, "tagCount": 3}})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.progression.attributePoints, 6);
             EXPECT_EQ(c.progression.tagGrowth, 2);
             EXPECT_EQ(c.progression.skillCap, 100);
             EXPECT_EQ(c.progression.attributePivot, 5);
         }},
        {"progression as an array leaves every default",
         R"({"progression": [{"skillCap": 50}]})",
         {"error: progression: expected an object, got array"},
         [](const GameConfig& c) { EXPECT_EQ(c.progression, Progression{}); }},
        {"a background of only an id reads empty, without a word",
         R"({"backgrounds": [{"id": "drifter"}]})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.backgrounds, (std::vector<Background>{{"drifter", "", "", {}, {}, {}, 0, {}}}));
         }},
        {"a number in wear holds an empty id in its place",
         R"({"backgrounds": [{"id": "a", "wear": ["hat", 7, "boots"]}]})",
         {"error: backgrounds[0].wear[1]: expected an id string, got number"},
         [](const GameConfig& c) {
             // The bad entry keeps its slot as an empty id. "boots" therefore stays at index 2,
             // and the index in the finding matches both the text and the list.
             EXPECT_EQ(c.backgrounds.at(0).wear, (std::vector<std::string>{"hat", "", "boots"}));
         }},
        {"out-of-range water and skill cap are stored as read",
         R"({"backgrounds": [{"water": -5}], "progression": {"skillCap": 500}})",
         {},
         [](const GameConfig& c) {
             // The field list gives water a minimum of 0, yet reading neither reports nor clamps
             // -5. Code that uses the configuration can't take the range for granted after reading
             // alone.
             EXPECT_EQ(c.backgrounds.at(0).water, -5);
             EXPECT_EQ(c.progression.skillCap, 500);
         }},
        {"a perPoint given as text keeps 0 and the link is still appended",
         R"({"progression": {"attributeSkills": [{"attribute": "grit", "skill": "brawl", "perPoint": "2"}]}})",
         {"error: progression.attributeSkills[0].perPoint: expected an integer, got string"},
         [](const GameConfig& c) {
             // The wrong value costs only its own field: attribute and skill are kept and perPoint
             // stays at 0.
             EXPECT_EQ(c.progression.attributeSkills, (std::vector<AttributeSkill>{{"grit", "brawl", 0}}));
         }},
        {"an unknown key of the second background warns after its fields",
         R"({"backgrounds": [{}, {"bonus": 3, "water": "lots", "id": "b"}]})",
         {"error: backgrounds[1].water: expected an integer, got string",
          "warning: backgrounds[1].bonus: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // In the text, bonus comes before water and id, but the known fields are read first
             // and the unknown keys reported after them. The bad water doesn't keep id from being
             // read. The size is asserted first because the next line indexes the list.
             ASSERT_EQ(c.backgrounds.size(), 2u);
             EXPECT_EQ(c.backgrounds[1].id, "b");
         }},
        {"bonus and item lists report at their own paths",
         R"({"backgrounds": [{"skills": [{"id": "barter", "value": 2.5}], "items": {"item": "rag"},
                              "attributes": ["grit"]}]})",
         {"error: backgrounds[0].attributes[0]: expected an object, got string",
          "error: backgrounds[0].skills[0].value: expected an integer, got number",
          "error: backgrounds[0].items: expected an array, got object"},
         [](const GameConfig& c) {
             // The findings come in field order (attributes, skills, items), while the text has
             // skills first and attributes last.
             const Background& b = c.backgrounds.at(0);
             // A string where an object belongs still leaves a blank entry, so the list keeps its
             // length.
             EXPECT_EQ(b.attributes, (std::vector<IdValue>{{"", 0}}));
             // 2.5 is a number but not an integer, so the value stays 0 while the id is kept.
             EXPECT_EQ(b.skills, (std::vector<IdValue>{{"barter", 0}}));
             // A lone object is not taken as a list of one: the field stays empty.
             EXPECT_TRUE(b.items.empty());
         }},
        {"traits and attributeSkills of the wrong shape",
         R"({"progression": {"traits": "lucky", "attributeSkills": [5, {"skill": "x", "typo": 1}]}})",
         {"error: progression.attributeSkills[0]: expected an object, got number",
          "warning: progression.attributeSkills[1].typo: unknown key, ignored (typo?)",
          "error: progression.traits: expected an array, got string"},
         [](const GameConfig& c) {
             // The number 5 leaves a blank link at index 0, so the second entry keeps index 1 in
             // its warning. Its unknown key is ignored and its skill is still read.
             EXPECT_EQ(c.progression.attributeSkills, (std::vector<AttributeSkill>{{"", "", 0}, {"", "x", 0}}));
             EXPECT_TRUE(c.progression.traits.empty());
         }},
    });
}

}  // namespace
}  // namespace bw
