// Sounds, mumbling voices and adventures: the 52 sounds each bound to their own key, a fresh voice's
// percentages, and a sounds object that overwrites only the keys it holds.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Every row of the sound table, paired with the member it binds.
std::vector<std::pair<std::string, std::string>> keysAndSounds(const SoundTable& table) {
    // Pairs come out in the order reflect visits the rows, each key copied into its own string.
    std::vector<std::pair<std::string, std::string>> out;
    // reflect is called on the type, without an object, so a row knows only which member it binds.
    // row.of(table) fetches that member's value from the captured table.
    SoundTable::reflect([&](const auto& row) { out.emplace_back(std::string(row.info.key), row.of(table)); });
    return out;
}

TEST(SoundsMumblesAdventures, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readPresentationFixture();
    // An empty list means neither an error nor an unknown-key warning. Comparing lists, not
    // testing empty(), makes a failure print the lines that came up.
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // The fixture gives every sound "sfx_" + its key: a row bound to the wrong member shows here.
    const auto sounds = keysAndSounds(read.config.sounds);
    // This must stop the test: with no rows, the loop below would pass without checking anything.
    ASSERT_EQ(sounds.size(), 52u);
    // The row keyed "hit" has to give "sfx_hit". Two rows sharing one member would fail, since one
    // string cannot match two different keys.
    for (const auto& [key, sound] : sounds) EXPECT_EQ(sound, "sfx_" + key);
    // These two checks name the member directly instead of going through the rows, so they tie key
    // and member together from outside the table.
    EXPECT_EQ(read.config.sounds.introMusic, "sfx_introMusic");
    EXPECT_EQ(read.config.sounds.shipWon, "sfx_shipWon");

    // The braces fill MumbleVoice by position, and seven of its nine values are integers, so
    // reordering those members would still compile but change the meaning here. "plain" repeats
    // the fresh numbers; "gruff" differs from them in all seven, so it is the one that shows a
    // number left unread.
    EXPECT_EQ(read.config.mumbles, (std::vector<MumbleVoice>{{"gruff", "mm_low", 9, 80, 12, 90, 20, 5, 120},
                                                             {"plain", "mm_mid", 6, 100, 6, 100, 10, 0, 100}}));
    // Order counts: "plain" comes first here but second among the voices above, so a list built in
    // voice order would fail.
    EXPECT_EQ(read.config.ordinaryMumbles, (std::vector<std::string>{"plain", "gruff"}));
    EXPECT_EQ(read.config.adventures,
              (std::vector<Adventure>{{"saltflats", "Salt Flats", "A week on the white.", "saltflats.pak",
                                       "../saltflats/game-data", "cover.salt"}}));
}

// The readers are handed over one by one with a path written by hand, so an element such as
// adventures[1] needs no surrounding list. The second half pins row positions, which a newly
// inserted row would shift.
TEST(SoundsMumblesAdventures, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    test::expectNullsReportInListOrder<SoundTable>(&readSoundTable, "sounds");
    test::expectNullsReportInListOrder<MumbleVoice>(&readMumbleVoice, "mumbles[0]");
    test::expectNullsReportInListOrder<Adventure>(&readAdventure, "adventures[1]");
    const auto sounds = fieldInfosOf<SoundTable>();
    // Stops the test before sounds[51] could index past the end of a shorter list.
    ASSERT_EQ(sounds.size(), 52u);
    // turn stands between combatStart and combatWon.
    EXPECT_EQ(sounds[13].key, "combatStart");
    // Designated initializers leave the unnamed members at their defaults, so equality also shows
    // that no further flag, range or help text is set.
    EXPECT_EQ(sounds[14], test::fieldInfo({.key = "turn", .label = "Your turn (co-op)", .omitIfDefault = true}));
    EXPECT_EQ(sounds[15].key, "combatWon");
    EXPECT_EQ(sounds[33], test::fieldInfo({.key = "introMusic",
                                           .label = "Intro music",
                                           .help = "The intro's own song; empty: the title music",
                                           .omitIfDefault = true}));
    EXPECT_EQ(sounds[51], test::fieldInfo({.key = "shipWon", .label = "Ships: it's over, our way", .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<MumbleVoice>().size(), 9u);
    // required is only recorded in the row. Reading does not enforce it: a voice without clips
    // gives no message in the edge cases below.
    EXPECT_EQ(fieldInfosOf<MumbleVoice>()[1], test::fieldInfo({.key = "clips",
                                                               .label = "Clip family",
                                                               .required = true,
                                                               .help = "assets/sounds/<clips>_1.wav ... _<count>.wav"}));
    // The range is likewise description only; reading stores a volume of 200 despite the maximum
    // of 150.
    EXPECT_EQ(fieldInfosOf<MumbleVoice>()[8], test::fieldInfo({.key = "volume", .label = "Volume %", .min = 10, .max = 150}));
    EXPECT_EQ(fieldInfosOf<Adventure>().size(), 6u);
    EXPECT_EQ(fieldInfosOf<Adventure>()[0], test::fieldInfo({.key = "id", .label = "Id"}));
    EXPECT_EQ(fieldInfosOf<Adventure>()[4], test::fieldInfo({.key = "root",
                                                             .label = "Folders (development)",
                                                             .help = "From this game's game-data: ../<id>/game-data",
                                                             .omitIfDefault = true}));
    // Key lookup is exact: "hit" is a sound but "hits" is not, and "Lilt" fails on its capital.
    EXPECT_TRUE(isKnownSoundTableKey("empty"));
    EXPECT_FALSE(isKnownSoundTableKey("hits"));
    EXPECT_TRUE(isKnownMumbleVoiceKey("lilt"));
    EXPECT_FALSE(isKnownMumbleVoiceKey("Lilt"));
    EXPECT_TRUE(isKnownAdventureKey("cover"));
    EXPECT_FALSE(isKnownAdventureKey("name"));
}

TEST(SoundsMumblesAdventures, SoundsAreReadInPlace) {
    SoundTable held;
    held.hit = "thud";
    held.door = "creak";
    Diagnostics got;
    // The reader works on the caller's table: door goes from "creak" to "slam", miss from empty to
    // "whiff", and hit, which the object does not mention, stays "thud".
    readSoundTable(test::parseForTest(R"({"door": "slam", "miss": "whiff"})"), held, ReadContext{got, ""}, "sounds");
    EXPECT_TRUE(got.empty());
    SoundTable expected;
    expected.hit = "thud";
    expected.door = "slam";
    expected.miss = "whiff";
    // Comparing whole tables also proves that the other 49 sounds were left alone.
    EXPECT_EQ(held, expected);
}

TEST(SoundsMumblesAdventures, EdgeCases) {
    // A case is a name, a document, the exact lines expected in order, and a check on the
    // resulting config.
    test::runConfigCases({
        {"a voice of id and clips takes the fresh percentages",
         R"({"mumbles": [{"id": "v", "clips": "mm"}]})",
         {},
         [](const GameConfig& c) {
             // Only id and clips come from the document; the seven numbers are those of a fresh
             // MumbleVoice.
             EXPECT_EQ(c.mumbles, (std::vector<MumbleVoice>{{"v", "mm", 6, 100, 6, 100, 10, 0, 100}}));
         }},
        {"volume 200 is stored while reading",
         R"({"mumbles": [{"volume": 200, "count": 0}]})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.mumbles.at(0).volume, 200);
             EXPECT_EQ(c.mumbles.at(0).count, 0);
         }},
        {"a pitch given as a word keeps 100",
         R"({"mumbles": [{}, {"pitch": "high", "pace": 3000000000}]})",
         {"error: mumbles[1].pitch: expected an integer, got string",
          "error: mumbles[1].pace: number 3000000000 is out of range"},
         [](const GameConfig& c) {
             // Both fields fall back to the fresh 100: "high" is no integer, and 3000000000
             // exceeds 2147483647, the largest 32-bit signed value. The empty first element puts
             // the voice under test at index 1, so the path must carry the right index.
             EXPECT_EQ(c.mumbles.at(1).pitch, 100);
             EXPECT_EQ(c.mumbles.at(1).pace, 100);
         }},
        {"sounds holding only hit leaves the other 51 empty; hits is a typo",
         R"({"sounds": {"hits": "bang", "hit": "thud"}})",
         {"warning: sounds.hits: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // Whole-table comparison shows that "bang" landed in no sound at all.
             SoundTable expected;
             expected.hit = "thud";
             EXPECT_EQ(c.sounds, expected);
         }},
        {"sounds as an array",
         R"({"sounds": ["thud"]})",
         {"error: sounds: expected an object, got array"},
         [](const GameConfig& c) { EXPECT_EQ(c.sounds, SoundTable{}); }},
        {"a sound that is no string keeps empty",
         R"({"sounds": {"step": 1, "drink": "glug"}})",
         {"error: sounds.step: expected an id string, got number"},
         [](const GameConfig& c) {
             // A mismatch costs only its own key; drink, later in the same object, is still read.
             EXPECT_EQ(c.sounds.step, "");
             EXPECT_EQ(c.sounds.drink, "glug");
         }},
        {"an ordinary mumble that is an object holds an empty id",
         R"({"ordinaryMumbles": [{"id": "low"}, "high"]})",
         {"error: ordinaryMumbles[0]: expected an id string, got object"},
         [](const GameConfig& c) { EXPECT_EQ(c.ordinaryMumbles, (std::vector<std::string>{"", "high"})); }},
        {"an adventure without id or title reads without a word",
         R"({"adventures": [{"blurb": "Somewhere else."}]})",
         {},
         [](const GameConfig& c) {
             EXPECT_EQ(c.adventures, (std::vector<Adventure>{{"", "", "Somewhere else.", "", "", ""}}));
         }},
        {"adventure texts and ids in their own wordings; elements no objects are appended",
         R"({"adventures": [{"title": 1, "cover": 2, "author": "us"}, null], "mumbles": "gruff"})",
         {"error: mumbles: expected an array, got string", "error: adventures[0].title: expected a string, got number",
          "error: adventures[0].cover: expected an id string, got number",
          "warning: adventures[0].author: unknown key, ignored (typo?)",
          "error: adventures[1]: expected an object, got null"},
         [](const GameConfig& c) {
             // Both elements end up fresh for different reasons: the first has no usable key, the
             // second is null but still takes its place, so later indices keep matching the
             // document. The mumbles error comes first although adventures stands first in the
             // document, so lines follow the reader's order.
             EXPECT_EQ(c.adventures, (std::vector<Adventure>{Adventure{}, Adventure{}}));
             EXPECT_TRUE(c.mumbles.empty());
         }},
    });
}

}  // namespace
}  // namespace bw
