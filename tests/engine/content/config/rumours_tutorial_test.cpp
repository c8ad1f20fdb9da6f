// Rumours and tutorial tips: a fresh tip shows on start and is done on moved, trigger names match
// exactly, and a rumour's condition is held by value, so null is a type error.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Tests the rumour and tip lists from JSON to stored values, and the conversion of trigger names
// both alone and through its reader. This text is the allowed list that the error for an unknown
// name must print, in the order of the enum. It is written out by hand so that the expected
// message doesn't come from the table under test; a new trigger therefore has to be added here and
// to the cases below.
constexpr const char* kTriggerNames =
    "start, moved, container, item, map, talk, fight, fight_end, quest, papers, encounter, encounter_left";

TEST(RumoursTutorial, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readPresentationFixture();
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Sets only the quest and its stage; the second rumour in the fixture is expected to hold an
    // untouched Condition instead.
    Condition millOpen;
    millOpen.quest = "mill";
    millOpen.stage = "open";
    EXPECT_EQ(read.config.rumours,
              (std::vector<Rumour>{{"Water under the old mill.", millOpen, {"millers", "guild"}},
                                   {"Storms come from the east.", Condition{}, {}}}));
    // The values are id, text, showOn and doneOn. The first tip uses triggers unlike the defaults,
    // which proves that both keys are read, while the second holds the same pair that a fresh tip
    // starts with.
    EXPECT_EQ(read.config.tutorial,
              (std::vector<TutorialTip>{
                  {"walk", "Click to walk.", TutorialTrigger::EncounterLeft, TutorialTrigger::FightEnd},
                  {"talk", "Click a person to talk.", TutorialTrigger::Start, TutorialTrigger::Moved}}));
}

TEST(RumoursTutorial, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    test::expectNullsReportInListOrder<Rumour>(&readRumour, "rumours[0]");
    test::expectNullsReportInListOrder<TutorialTip>(&readTutorialTip, "tutorial[4]");
    EXPECT_EQ(fieldInfosOf<Rumour>().size(), 3u);
    EXPECT_EQ(fieldInfosOf<TutorialTip>().size(), 4u);
    // Factions is left out when it equals its default, the empty list; the doneOn row below
    // carries no such flag.
    EXPECT_EQ(fieldInfosOf<Rumour>()[2],
              test::fieldInfo({.key = "factions", .label = "Said by (factions)", .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<TutorialTip>()[3], test::fieldInfo({.key = "doneOn", .label = "Done when"}));
    EXPECT_TRUE(isKnownRumourKey("when"));
    EXPECT_FALSE(isKnownRumourKey("faction"));
    EXPECT_TRUE(isKnownTutorialTipKey("showOn"));
    // Key lookup is sensitive to case, like the trigger names.
    EXPECT_FALSE(isKnownTutorialTipKey("showon"));
    // Checked when compiling, so a wider underlying type for the enum breaks the build and not
    // just a test run.
    static_assert(sizeof(TutorialTrigger) == 1);
}

TEST(RumoursTutorial, TriggerNamesMatchExactly) {
    // The first twelve rows are the valid names. The others are near misses: other case, a cut or
    // extended name, spaces at either end, a hyphen or camel case for the underscore, and nothing
    // at all. The map row passes its length of 4 explicitly, because a string_view made from the
    // bare literal would stop at the zero byte and become the valid name map.
    const std::pair<std::string_view, std::optional<TutorialTrigger>> cases[] = {
        {"start", TutorialTrigger::Start},
        {"moved", TutorialTrigger::Moved},
        {"container", TutorialTrigger::Container},
        {"item", TutorialTrigger::Item},
        {"map", TutorialTrigger::Map},
        {"talk", TutorialTrigger::Talk},
        {"fight", TutorialTrigger::Fight},
        {"fight_end", TutorialTrigger::FightEnd},
        {"quest", TutorialTrigger::Quest},
        {"papers", TutorialTrigger::Papers},
        {"encounter", TutorialTrigger::Encounter},
        {"encounter_left", TutorialTrigger::EncounterLeft},
        {"Start", std::nullopt},
        {"START", std::nullopt},
        {"star", std::nullopt},
        {"start ", std::nullopt},
        {" start", std::nullopt},
        {"fight-end", std::nullopt},
        {"fightEnd", std::nullopt},
        {"encounter_", std::nullopt},
        {std::string_view("map\0", 4), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        // Streams the name into the failure message, since the loop would otherwise not say which
        // row failed.
        EXPECT_EQ(tutorialTriggerFromName(name), expected) << name;
    }
    // Pins the numbering from Start at 0: FightEnd is the eighth name, so 7, and EncounterLeft the
    // twelfth, so 11. A trigger inserted earlier in the enum would shift them.
    EXPECT_EQ(static_cast<int>(TutorialTrigger::FightEnd), 7);
    EXPECT_EQ(static_cast<int>(TutorialTrigger::EncounterLeft), 11);

    // The reader itself: a known name is stored, anything else keeps the value with one error.
    auto readTrigger = [](const char* json) {
        Diagnostics got;
        // Starts at Quest, which is neither default of a tip, so a value that was kept can be told
        // from one that was reset.
        TutorialTrigger trigger = TutorialTrigger::Quest;
        readTutorialTrigger(test::parseForTest(json), trigger, ReadContext{got, ""}, "tutorial[0].showOn");
        // Returns value and lines together, so one comparison covers what was stored and what was
        // reported.
        return std::pair{trigger, diagnosticLines(got)};
    };
    EXPECT_EQ(readTrigger(R"("papers")"), (std::pair{TutorialTrigger::Papers, std::vector<std::string>{}}));
    // The message quotes the name as it was written and then gives the full list, so a wrong
    // capital is easy to spot.
    EXPECT_EQ(readTrigger(R"("Papers")"),
              (std::pair{TutorialTrigger::Quest,
                         std::vector<std::string>{std::string("error: tutorial[0].showOn: unknown value 'Papers' (allowed: ") +
                                                  kTriggerNames + ")"}}));
    // A value of the wrong type gets the plain type error without the list of names.
    EXPECT_EQ(readTrigger("null"),
              (std::pair{TutorialTrigger::Quest,
                         std::vector<std::string>{"error: tutorial[0].showOn: expected a string, got null"}}));
}

TEST(RumoursTutorial, EdgeCases) {
    test::runConfigCases({
        {"a tip of id and text shows on start and is done on moved",
         R"({"tutorial": [{"id": "walk", "text": "Walk."}]})",
         {},
         [](const GameConfig& c) {
             ASSERT_EQ(c.tutorial.size(), 1u);
             EXPECT_EQ(c.tutorial[0].showOn, TutorialTrigger::Start);
             EXPECT_EQ(c.tutorial[0].doneOn, TutorialTrigger::Moved);
             EXPECT_EQ(static_cast<int>(c.tutorial[0].doneOn), 1);
         }},
        {"showOn Start is no name; the error lists all twelve in order",
         R"({"tutorial": [{}, {"showOn": "Start", "doneOn": "talk"}]})",
         {std::string("error: tutorial[1].showOn: unknown value 'Start' (allowed: ") + kTriggerNames + ")"},
         [](const GameConfig& c) {
             // The default is Start as well, so the stored value alone can't show that the name
             // was refused; the expected error line does that.
             EXPECT_EQ(c.tutorial.at(1).showOn, TutorialTrigger::Start);
             EXPECT_EQ(c.tutorial.at(1).doneOn, TutorialTrigger::Talk);
         }},
        {"doneOn 3 is no string and keeps moved",
         R"({"tutorial": [{"doneOn": 3}]})",
         {"error: tutorial[0].doneOn: expected a string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.tutorial.at(0).doneOn, TutorialTrigger::Moved); }},
        {"encounter_left and fight_end",
         R"({"tutorial": [{"showOn": "encounter_left", "doneOn": "fight_end"}]})",
         {},
         [](const GameConfig& c) {
             // These are the last trigger and one from the middle, checked by number after a trip
             // through the whole config reader.
             EXPECT_EQ(static_cast<int>(c.tutorial.at(0).showOn), 11);
             EXPECT_EQ(static_cast<int>(c.tutorial.at(0).doneOn), 7);
         }},
        {"a rumour without factions or when may be said by anyone, always",
         R"({"rumours": [{"text": "Psst."}]})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.rumours, (std::vector<Rumour>{{"Psst.", Condition{}, {}}}));
         }},
        {"a number among the factions holds an empty id in its place",
         R"({"rumours": [{"text": "a", "factions": ["guild", 2, "millers"]}]})",
         {"error: rumours[0].factions[1]: expected an id string, got number"},
         [](const GameConfig& c) {
             // The refused entry leaves an empty id behind, so millers stays at index 2 and the
             // index in the message fits the stored list.
             EXPECT_EQ(c.rumours.at(0).factions, (std::vector<std::string>{"guild", "", "millers"}));
         }},
        {"a rumour's when of null keeps the empty condition",
         R"({"rumours": [{}, {"text": "b", "when": null}]})",
         {"error: rumours[1].when: expected an object, got null"},
         [](const GameConfig& c) { EXPECT_EQ(c.rumours.at(1), (Rumour{"b", Condition{}, {}})); }},
        {"elements that are no objects are appended fresh; unknown keys warn",
         R"({"rumours": ["Psst."], "tutorial": [7, {"id": "a", "hint": "x"}]})",
         {"error: rumours[0]: expected an object, got string", "error: tutorial[0]: expected an object, got number",
          "warning: tutorial[1].hint: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // The inner braces matter: this is a list of one fresh rumour, while empty braces
             // alone would be an empty list.
             EXPECT_EQ(c.rumours, std::vector<Rumour>{Rumour{}});
             EXPECT_EQ(c.tutorial.at(0), TutorialTip{});
             EXPECT_EQ(c.tutorial.at(1).id, "a");
         }},
        {"rumours as an object and tutorial as a string",
         R"({"tutorial": "walk", "rumours": {"text": "a"}})",
         {"error: rumours: expected an array, got object", "error: tutorial: expected an array, got string"},
         [](const GameConfig& c) {
             // The JSON names tutorial first, but the rumours line comes first because the
             // sections are read in list order.
             EXPECT_TRUE(c.rumours.empty());
             EXPECT_TRUE(c.tutorial.empty());
         }},
    });
}

}  // namespace
}  // namespace bw
