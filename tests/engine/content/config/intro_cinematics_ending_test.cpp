// Intro cards, films and ending slides: a fresh card plays at 6 fps and loops, a film's cards report
// under the film, and an ending slide's condition is held by value, so null is a type error.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Builds the expected condition of the first fixture slide. The remaining members keep their
// defaults, so an extra test read into that condition would make the comparison fail.
Condition varAtLeast(const char* var, std::int32_t value) {
    Condition c;
    c.var = var;
    c.gte = value;
    return c;
}

// readPresentationFixture supplies the document, and the values below have to follow it. Each of
// the three lists pairs a filled entry with a sparse one, so stored values and defaults are
// checked side by side.
TEST(IntroCinematicsEnding, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readPresentationFixture();
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The last three members are frames, fps and loop. The first card moves all of them off their
    // defaults, with 4, 12 and false; the second leaves 0, 6 and true in place.
    EXPECT_EQ(read.config.intro, (std::vector<IntroCard>{{"The well ran dry.", "intro.well", "vo_well", 4, 12, false},
                                                         {"So we left.", "", "", 0, 6, true}}));
    // "quiet" has no cards and is still held as a film of its own.
    EXPECT_EQ(read.config.cinematics,
              (std::vector<Cinematic>{{"storm", {{"Sand rose.", "cine.storm", "", 8, 10, true}}}, {"quiet", {}}}));
    EXPECT_EQ(read.config.ending,
              (std::vector<EndingSlide>{{"The town lived.", "end.town", varAtLeast("town_saved", 1)},
                                        {"The road goes on.", "", Condition{}}}));
}

TEST(IntroCinematicsEnding, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    // The three paths carry the indexes 0, 1 and 2 though no list is read here. A reader reports
    // under the path it is handed and does not work out its own position.
    test::expectNullsReportInListOrder<IntroCard>(&readIntroCard, "intro[0]");
    test::expectNullsReportInListOrder<Cinematic>(&readCinematic, "cinematics[1]");
    test::expectNullsReportInListOrder<EndingSlide>(&readEndingSlide, "ending[2]");
    EXPECT_EQ(fieldInfosOf<IntroCard>().size(), 6u);
    EXPECT_EQ(fieldInfosOf<Cinematic>().size(), 2u);
    EXPECT_EQ(fieldInfosOf<EndingSlide>().size(), 3u);
    // The range belongs to the row and is not applied while reading. The same goes for fps below:
    // its row asks for 1 to 30, yet the edge cases store a 0 without a diagnostic.
    EXPECT_EQ(fieldInfosOf<IntroCard>()[3], test::fieldInfo({.key = "frames",
                                                             .label = "Animation frames",
                                                             .min = 0,
                                                             .max = 120,
                                                             .help = "Sprites <image>.0, .1 ...",
                                                             .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<IntroCard>()[4], test::fieldInfo({.key = "fps", .label = "Frames per second", .min = 1, .max = 30}));
    // Required, but not enforced by the reader: in the edge cases the film "a" has no cards key
    // and gives no line.
    EXPECT_EQ(fieldInfosOf<Cinematic>()[1], test::fieldInfo({.key = "cards", .label = "Cards", .required = true}));
    EXPECT_EQ(fieldInfosOf<EndingSlide>()[2],
              test::fieldInfo({.key = "when", .label = "Shown when", .omitIfDefault = true}));
    // The refused names are close calls on purpose of contrast: text is a key of a card but not of
    // a film, and voice is a key of a card but not of an ending slide.
    EXPECT_TRUE(isKnownIntroCardKey("loop"));
    EXPECT_FALSE(isKnownIntroCardKey("title"));
    EXPECT_TRUE(isKnownCinematicKey("cards"));
    EXPECT_FALSE(isKnownCinematicKey("text"));
    EXPECT_TRUE(isKnownEndingSlideKey("when"));
    EXPECT_FALSE(isKnownEndingSlideKey("voice"));
}

TEST(IntroCinematicsEnding, EdgeCases) {
    // Besides the order of lines, the rows separate a missing key from a wrong one. A slide
    // without when reads cleanly, while "when": null is an error, and both end with the empty
    // condition. Inside a condition the rule for unknown keys holds as well: gte reports first,
    // then typo.
    test::runConfigCases({
        {"a card of only text loops at 6 fps",
         R"({"intro": [{"text": "Dust."}]})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.intro, (std::vector<IntroCard>{{"Dust.", "", "", 0, 6, true}})); }},
        {"fps 0 is stored without a word",
         R"({"intro": [{"text": "a", "fps": 0}]})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.intro.at(0).fps, 0); }},
        {"loop 0 is no boolean and the card keeps looping",
         R"({"intro": [{"text": "a"}, {"text": "b", "loop": 0}]})",
         {"error: intro[1].loop: expected true or false, got number"},
         [](const GameConfig& c) { EXPECT_TRUE(c.intro.at(1).loop); }},
        {"a film whose cards are an object is appended without cards",
         R"({"cinematics": [{"id": "a"}, {"id": "b", "cards": {}}]})",
         {"error: cinematics[1].cards: expected an array, got object"},
         [](const GameConfig& c) {
             // The refused cards do not remove their film. Both films are kept, so the indexes in
             // the config match those in the document and in the paths.
             EXPECT_EQ(c.cinematics, (std::vector<Cinematic>{{"a", {}}, {"b", {}}}));
         }},
        {"a film card's fps of 2.5 keeps 6; the film's cards are fresh cards too",
         R"({"cinematics": [{"id": "a", "cards": [{"text": "x"}, {"text": "y", "fps": 2.5, "frames": 3}]}]})",
         {"error: cinematics[0].cards[1].fps: expected an integer, got number"},
         [](const GameConfig& c) {
             // 2.5 is not rounded to 2 or 3; fps stays at 6. The 3 for frames in the same card is
             // stored, so the refusal is confined to its field.
             EXPECT_EQ(c.cinematics.at(0).cards,
                       (std::vector<IntroCard>{{"x", "", "", 0, 6, true}, {"y", "", "", 3, 6, true}}));
         }},
        {"an ending slide's when of null keeps the empty condition",
         R"({"ending": [{"text": "End.", "when": null}]})",
         {"error: ending[0].when: expected an object, got null"},
         [](const GameConfig& c) { EXPECT_EQ(c.ending, (std::vector<EndingSlide>{{"End.", "", Condition{}}})); }},
        {"an ending slide's condition reports inside itself",
         R"({"ending": [{"when": {"var": "saved", "gte": "1", "typo": 0}}]})",
         {"error: ending[0].when.gte: expected an integer, got string",
          "warning: ending[0].when.typo: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.ending.at(0).when.var, "saved"); }},
        {"intro as an object",
         R"({"intro": {"text": "a"}})",
         {"error: intro: expected an array, got object"},
         [](const GameConfig& c) { EXPECT_TRUE(c.intro.empty()); }},
        {"a card's title key warns after all its fields",
         R"({"intro": [{"title": "T", "text": 5, "voice": "v"}]})",
         {"error: intro[0].text: expected a string, got number", "warning: intro[0].title: unknown key, ignored (typo?)"},
         [](const GameConfig& c) { EXPECT_EQ(c.intro.at(0).voice, "v"); }},
        {"frames past 32 bits and a card that is no object",
         R"({"intro": [{"frames": 4294967296}, "card"]})",
         {"error: intro[0].frames: number 4294967296 is out of range", "error: intro[1]: expected an object, got string"},
         [](const GameConfig& c) {
             // 4294967296 is 2 to the power of 32, and its lower 32 bits are 0, the default of
             // frames. The stored value could not reveal a silent cut, so the range error is the
             // part that matters. The string "card" still leaves a fresh card at index 1.
             EXPECT_EQ(c.intro, (std::vector<IntroCard>{{"", "", "", 0, 6, true}, {"", "", "", 0, 6, true}}));
         }},
    });
}

}  // namespace
}  // namespace bw
