// The player's look: "Technician" survives an absent fallbackName, a fresh group is hidden under a
// helmet, and groups and options report at their nested paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Covers the player's look at three depths: the section, its groups and the options inside a
// group. Whole configs are read for defaults, fixtures and edge cases, while two tests call the
// readers directly, one with null members and one on a struct that already holds values. Reading
// writes into the struct it is given, so what an absent or refused key leaves behind is whatever
// stood there before.
TEST(PlayerLook, FreshConfigNamesTheNamelessTechnician) {
    // The section is present but empty, so its reader meets an object without keys, not a missing
    // section.
    const auto read = test::readConfigText(R"({"playerLook": {}})");
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_EQ(read.config.playerLook, PlayerLook{});
    // Spells out the defaults that the line above compares only with themselves: sprite, groups,
    // fallbackName, askName. Without it, a changed default would pass unseen here.
    EXPECT_EQ(read.config.playerLook, (PlayerLook{"", {}, "Technician", false}));
    // The last two values are body and underHead: a fresh group picks no body and is hidden under
    // a helmet.
    EXPECT_EQ(LookGroup{}, (LookGroup{"", "", {}, false, true}));
}

TEST(PlayerLook, EveryKeySetReadsCleanAndIsHeld) {
    // The rumour and tutorial tests read the same fixture, so its contents are tied to their
    // expectations too.
    const auto read = test::readPresentationFixture();
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The two groups hold opposite flags, true and false against false and true, so a mix-up of
    // body and underHead would fail in either one.
    EXPECT_EQ(read.config.playerLook,
              (PlayerLook{"rider",
                          {{"build", "Build", {{"slim", "Slim"}, {"broad", "Broad"}}, true, false},
                           {"hair", "Hair", {{"crop", "Cropped"}}, false, true}},
                          "Rider",
                          true}));
}

TEST(PlayerLook, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    test::expectNullsReportInListOrder<PlayerLook>(&readPlayerLook, "playerLook");
    test::expectNullsReportInListOrder<LookGroup>(&readLookGroup, "playerLook.groups[1]");
    // The indexes in these paths only test that the prefix is carried into the messages; no list
    // with four options is needed.
    test::expectNullsReportInListOrder<LookOption>(&readLookOption, "playerLook.groups[0].options[3]");
    EXPECT_EQ(fieldInfosOf<PlayerLook>().size(), 4u);
    EXPECT_EQ(fieldInfosOf<LookGroup>().size(), 5u);
    EXPECT_EQ(fieldInfosOf<LookOption>().size(), 2u);
    EXPECT_EQ(fieldInfosOf<PlayerLook>()[0],
              test::fieldInfo({.key = "sprite",
                               .label = "Sprite sets",
                               .help = "<sprite>_<body option> is the body; layers add _<option>",
                               .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<PlayerLook>()[2], test::fieldInfo({.key = "fallbackName", .label = "Name for the nameless"}));
    // Required is a mark on the row and not something the reader enforces: a group without options
    // reads without a line in the edge cases below.
    EXPECT_EQ(fieldInfosOf<LookGroup>()[2], test::fieldInfo({.key = "options", .label = "Options", .required = true}));
    EXPECT_EQ(fieldInfosOf<LookGroup>()[4], test::fieldInfo({.key = "underHead", .label = "Hidden under a helmet"}));
    EXPECT_TRUE(isKnownPlayerLookKey("askName"));
    // The key name belongs to a group and to an option but not to the section, so each level must
    // ask its own list.
    EXPECT_FALSE(isKnownPlayerLookKey("name"));
    EXPECT_TRUE(isKnownLookGroupKey("underHead"));
    EXPECT_FALSE(isKnownLookGroupKey("colour"));
    EXPECT_TRUE(isKnownLookOptionKey("name"));
    EXPECT_FALSE(isKnownLookOptionKey("body"));
}

TEST(PlayerLook, GroupsOfTheWrongTypeLeaveTheListAsItWas) {
    PlayerLook held;
    // Body is set to true, unlike a fresh group, so a list that was kept can be told from one that
    // was rebuilt with defaults.
    held.groups = {LookGroup{"build", "Build", {}, true, true}};
    held.sprite = "rider";
    Diagnostics got;
    // Calls the reader on the filled struct directly, because reading a whole config would start
    // from fresh values. The askName key after the refused groups shows that one bad field doesn't
    // stop the rest.
    readPlayerLook(test::parseForTest(R"({"groups": {"id": "hair"}, "askName": true})"), held, ReadContext{got, ""},
                   "playerLook");
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{"error: playerLook.groups: expected an array, got object"});
    // The type is refused before the list is touched; clearing it first would lose the group here.
    EXPECT_EQ(held.groups, (std::vector<LookGroup>{{"build", "Build", {}, true, true}}));
    EXPECT_EQ(held.sprite, "rider");  // read in place: absent keys keep what was held
    EXPECT_TRUE(held.askName);
}

TEST(PlayerLook, EdgeCases) {
    test::runConfigCases({
        {"without fallbackName the nameless are Technicians",
         R"({"playerLook": {"sprite": "tech", "askName": true}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.playerLook.fallbackName, "Technician"); }},
        {"an empty fallbackName is stored",
         R"({"playerLook": {"fallbackName": ""}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.playerLook.fallbackName, ""); }},
        {"a group of id, name and no options picks no body and hides under a helmet",
         R"({"playerLook": {"groups": [{"id": "hair", "name": "Hair", "options": []}]}})",
         {},
         [](const GameConfig& c) {
             // An empty options array is accepted as it stands, and the two flags that the JSON
             // leaves out take their defaults.
             EXPECT_EQ(c.playerLook.groups, (std::vector<LookGroup>{{"hair", "Hair", {}, false, true}}));
         }},
        {"underHead false is read; underHead 0 is no boolean and leaves true",
         R"({"playerLook": {"groups": [{"underHead": false}, {"underHead": 0}]}})",
         {"error: playerLook.groups[1].underHead: expected true or false, got number"},
         [](const GameConfig& c) {
             ASSERT_EQ(c.playerLook.groups.size(), 2u);
             // Only the literal false switches the flag off. The number 0 isn't converted, so the
             // second group keeps its default of true and costs one error.
             EXPECT_FALSE(c.playerLook.groups[0].underHead);
             EXPECT_TRUE(c.playerLook.groups[1].underHead);
         }},
        {"groups as an object",
         R"({"playerLook": {"groups": {}}})",
         {"error: playerLook.groups: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.playerLook.groups.empty()); }},
        {"an option that is a bare string is still appended, empty",
         R"({"playerLook": {"groups": [{"id": "hair", "options": [{"id": "crop"}, "long"]}]}})",
         {"error: playerLook.groups[0].options[1]: expected an object, got string"},
         [](const GameConfig& c) {
             // The bare string still takes its place as a blank option, so index 1 in the message
             // is also index 1 in the list.
             EXPECT_EQ(c.playerLook.groups.at(0).options, (std::vector<LookOption>{{"crop", ""}, {"", ""}}));
         }},
        {"a colour key of a group is a typo; the group's fields are read first",
         R"({"playerLook": {"groups": [{}, {"colour": "red", "body": "yes", "id": "skin"}]}})",
         {"error: playerLook.groups[1].body: expected true or false, got string",
          "warning: playerLook.groups[1].colour: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.playerLook.groups.at(1).id, "skin"); }},
        {"wrong types at the section's own keys and deep in an option",
         R"({"playerLook": {"askName": "yes", "sprite": 3, "fallbackName": null,
                            "groups": [{"options": [{"name": 1}]}]}})",
         {"error: playerLook.sprite: expected an id string, got number",
          "error: playerLook.groups[0].options[0].name: expected a string, got number",
          "error: playerLook.fallbackName: expected a string, got null",
          "error: playerLook.askName: expected true or false, got string"},
         [](const GameConfig& c) {
             // A null isn't treated as an absent key: it draws an error, though the default
             // survives in both cases. The deep option error stands between those for sprite and
             // fallbackName because groups is second in the field list.
             EXPECT_EQ(c.playerLook.fallbackName, "Technician");
             EXPECT_FALSE(c.playerLook.askName);
         }},
    });
}

}  // namespace
}  // namespace bw
