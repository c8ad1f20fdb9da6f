// The root of config.json: defaults from {}, every root key read, the order of diagnostics (sections
// in the place of their key, unknown keys last), integers at their limits and the documents that are
// no objects.
#include "tests/engine/content/config/config_reading.hpp"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// The defaults are checked twice: against a fresh GameConfig, and then against values written out
// by hand. The first comparison alone would still pass if an initialiser inside GameConfig
// changed, because both sides would change together; the literals catch that. A default that is
// altered on purpose has to be altered here as well.
TEST(GameConfig, EmptyObjectLeavesEveryDefaultWithoutAWord) {
    const auto read = test::readConfigText("{}");
    EXPECT_EQ(read.lines, Lines{});
    const auto& c = read.config;
    EXPECT_EQ(c, GameConfig{});
    // Each number travels with its key so that a failure prints which default is off; the key
    // takes no part in the comparison.
    const std::pair<const char*, std::int32_t> numbers[] = {
        {"schemaVersion", c.schemaVersion},
        {"simHz", c.simHz},
        {"ticksPerStep", c.ticksPerStep},
        {"perkEveryLevels", c.perkEveryLevels},
        {"interactRange", c.interactRange},
        {"coopGather", c.coopGather},
        {"coopExitWait", c.coopExitWait},
        {"coopEnemyHp", c.coopEnemyHp},
        {"coopEnemyDamage", c.coopEnemyDamage},
        {"coopJoinXpPercent", c.coopJoinXpPercent},
        {"coopGetUpPercent", c.coopGetUpPercent},
        {"startingWater", c.startingWater},
        {"ticksPerDay", c.ticksPerDay},
        {"dayStartHour", c.dayStartHour},
        {"rumourPercent", c.rumourPercent},
        {"eventsPerDay", c.eventsPerDay},
    };
    // Paired with the rows above by position: 30 stands second because simHz does. The loop takes
    // its bound from numbers, so a row added there needs its value at the same index here.
    // Otherwise the later keys meet the wrong values and the last index runs past this array.
    const std::int32_t expected[] = {1, 30, 6, 3, 1, 4, 10, 0, 0, 100, 25, 0, 0, 6, 40, 1};
    for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;
    EXPECT_EQ(c.game.title, "Bramwick");
    EXPECT_EQ(c.game.saveFolder, "Bramwick");
    EXPECT_EQ(c.game.credits, "");
    // Just the presence of a text is pinned, so its wording can change without touching this test.
    // The edge case with refused game texts likewise compares it with GameInfo{} and not with a
    // literal.
    EXPECT_FALSE(c.game.creationTitle.empty());
    EXPECT_EQ(c.game.updateUrl, "");
    // Pointers to the members let one loop cover twelve separate strings. An id that was not given
    // is the empty string, which is also what a refused id is left with in the edge cases, so the
    // diagnostics alone tell the two apart.
    for (const auto* id : {&c.startMap, &c.playerTemplate, &c.playerSpawn, &c.backgroundColor, &c.cursorColor,
                           &c.exitColor, &c.constitutionStat, &c.reflexStat, &c.priceVar, &c.spriteAtlas,
                           &c.introAtlas, &c.crewMap}) {
        EXPECT_EQ(*id, "");
    }
    EXPECT_TRUE(c.levelXp.empty());
    EXPECT_TRUE(c.playerColors.empty());
    EXPECT_TRUE(c.playerSprites.empty());
    EXPECT_TRUE(c.ordinaryMumbles.empty());
    EXPECT_TRUE(c.jobText.empty());
    EXPECT_EQ(c.startingKit, Kit{});
    EXPECT_EQ(c.joinKit, Kit{});
}

// The expectation is tied to the fixture: a value changed in every_root_key.json has to be changed
// below too. The check for no lines also means that a misspelt key in the fixture fails here,
// since it would give an unknown-key warning.
TEST(GameConfig, EveryRootKeyWithTheRightTypeReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("every_root_key.json"));
    EXPECT_EQ(read.lines, Lines{});

    // Starts from the defaults, so whatever is not assigned below is still compared:
    // schemaVersion, for example, has to come out as 1, and combat has to equal fresh rules.
    GameConfig expected;
    // Filled by position. The five neighbouring strings all differ, so a value read into the
    // member next to its own would break the comparison.
    expected.game = GameInfo{"Dust Road", "DustRoad", "Made by us.", "Who rides?",
                             "https://quillfen.example/dust/latest.json"};
    expected.simHz = 60;
    expected.ticksPerStep = 8;
    expected.startMap = "town";
    expected.playerTemplate = "player";
    expected.playerSpawn = "gate";
    expected.perkEveryLevels = 2;
    expected.levelXp = {100, 250, 500};
    expected.backgroundColor = "ui.black";
    expected.cursorColor = "ui.yellow";
    expected.playerColors = {"ui.red", "ui.blue"};
    expected.exitColor = "ui.green";
    expected.interactRange = 2;
    expected.coopGather = 5;
    expected.coopExitWait = 20;
    expected.coopEnemyHp = 50;
    expected.coopEnemyDamage = 25;
    expected.coopJoinXpPercent = 80;
    // Zero is a real setting here. The default is 25, so a reader that took 0 for "not given"
    // would leave 25 and fail the comparison.
    expected.coopGetUpPercent = 0;
    expected.startingWater = 3;
    // The two kits are filled unevenly: startingKit has items, water and a weapon, joinKit just
    // items. The water and weapon of joinKit must therefore stay at their defaults, and nothing
    // read for the first kit may show up in the second.
    expected.startingKit.items = {KitItem{"knife", 1}};
    expected.startingKit.water = 2;
    expected.startingKit.weapon = "knife";
    expected.joinKit.items = {KitItem{"canteen", 2}};
    expected.ticksPerDay = 43200;
    expected.dayStartHour = 5;
    expected.constitutionStat = "grit";
    expected.reflexStat = "quick";
    expected.priceVar = "water_price_mult";
    expected.spriteAtlas = "dust";
    expected.introAtlas = "dust_intro";
    expected.playerSprites = {"rider_a", "rider_b"};
    expected.crewMap = "camp";
    expected.jobText = {JobText{"dig", "Dug.", "HOLE", {"Ow"}, true}};
    expected.rumourPercent = 10;
    expected.ordinaryMumbles = {"low", "high"};
    expected.eventsPerDay = 3;
    // One comparison of the whole struct, so a stray write to a member that the fixture does not
    // mention fails just as a missed key does.
    EXPECT_EQ(read.config, expected);
}

// Null counts as a wrong type and not as an absent key, which is why fields that have a default
// report it too. Text and order are compared together, so a message in the wrong place fails like
// a wrong message.
TEST(GameConfig, ListsAndKeysGiveOneErrorPerFieldInListOrder) {
    Diagnostics got;
    GameConfig config;
    // The last argument is the path in front of the keys. Empty for the root, it leaves them bare,
    // as in "simHz"; the "game" passed further down gives paths such as "game.title".
    readGameConfig(nullsDocument<GameConfig>(), config, ReadContext{got, "config.json"}, "");
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<GameConfig>("config.json")));
    // 71 is the 16 integers and 12 ids of the defaults test plus the 43 objects and lists of the
    // wrong-type test. A new root row raises this number and the list size checked below.
    EXPECT_EQ(got.size(), 71u);  // every section, the stand-ins included, refuses null
    EXPECT_EQ(config, GameConfig{});

    // Emptied first, or the 71 diagnostics of the root would still stand ahead of those of
    // GameInfo.
    got = Diagnostics{};
    GameInfo game;
    readGameInfo(nullsDocument<GameInfo>(), game, ReadContext{got, "config.json"}, "game");
    EXPECT_EQ(diagnosticLines(got), diagnosticLines(expectedNullDiagnostics<GameInfo>("config.json", "game")));
    // Counts written by hand notice a row that drops out of a list, even where checks built from
    // that same list would shrink along with it.
    EXPECT_EQ(fieldInfosOf<GameConfig>().size(), 71u);
    EXPECT_EQ(fieldInfosOf<GameInfo>().size(), 5u);
}

// The indexes are positions in the field list, counted from 0, so a row inserted ahead of levelXp
// would move it from 8 to 9 and shift the later ones too. Whole rows are compared, flags left out
// of the initialiser included: a row that gained omitIfDefault would no longer match.
TEST(GameConfig, RowsCarryTheirRangesFlagsAndReferences) {
    const auto rows = fieldInfosOf<GameConfig>();
    EXPECT_EQ(rows[0], test::fieldInfo({.key = "schemaVersion", .label = "Schema version", .notOverridable = true}));
    // The required flag is a statement of the row and not something the reader enforces: the first
    // test reads {} without a playerTemplate and gets no line.
    EXPECT_EQ(rows[5], test::fieldInfo({.key = "playerTemplate", .label = "Player template", .required = true}));
    // Worked through with the fixture's 100, 250, 500: these are the totals for levels 2, 3 and 4,
    // so three entries give a highest level of 4.
    EXPECT_EQ(rows[8], test::fieldInfo({.key = "levelXp",
                                  .label = "XP per level",
                                  .min = 1,
                                  .help = "Total XP needed for level 2, 3, ... Must increase. Max level = entries + 1"}));
    // By the help text the variable holds a percentage: a value of 150 turns a price of 20 into
    // 30.
    EXPECT_EQ(rows[36], test::fieldInfo({.key = "priceVar",
                                   .label = "Price variable (%)",
                                   .refKind = RefKind::WorldVariable,
                                   .help = "Int variable; trade prices x value / 100 (water_price_mult)",
                                   .omitIfDefault = true}));
    // tending is declared before neighbourhood but listed after facility.
    EXPECT_EQ(rows[68].key, "facility");
    EXPECT_EQ(rows[69].key, "tending");
    // 70 is the last index of the 71 rows. A root row appended later leaves this check alone but
    // still moves the two counts of 71.
    EXPECT_EQ(rows[70], test::fieldInfo({.key = "court",
                                   .label = "Court",
                                   .help = "the clock that waits for the day to be ended, the day's papers",
                                   .omitIfDefault = true}));
    EXPECT_EQ(fieldInfosOf<GameInfo>()[4],
              test::fieldInfo({.key = "updateUrl",
                         .label = "Update manifest",
                         .help = "https://.../latest.json. Empty: the build's own (BRAMWICK_UPDATE_URL)",
                         .omitIfDefault = true}));
    // Names match exactly, case included: simhz is unknown although simHz is a key. The
    // unknown-key test below shows what that means for a document.
    EXPECT_TRUE(isKnownGameConfigKey("tending"));
    EXPECT_FALSE(isKnownGameConfigKey("simhz"));
    EXPECT_TRUE(isKnownGameInfoKey("creationTitle"));
    EXPECT_FALSE(isKnownGameInfoKey("subtitle"));
}

// The value 5 suits none of the 43 keys used here, since they hold objects or lists. The root
// integers are left out because 5 would be a valid value for them. All 43 errors come from a
// single read, so a refused section does not stop the ones after it.
TEST(GameConfig, EverySectionRefusesTheWrongJsonTypeAtItsKeyInListOrder) {
    // Document order is reversed from the list's on purpose: diagnostics follow the list.
    const auto read = test::readConfigText(R"({
        "court": 5, "tending": 5, "facility": 5, "neighbourhood": 5, "exchanges": 5, "train": 5, "town": 5,
        "tables": 5, "ship": 5, "writBook": 5, "ledger": 5, "markets": 5, "events": 5, "daily": 5,
        "adventures": 5, "ordinaryMumbles": 5, "mumbles": 5, "sounds": 5, "tutorial": 5, "rumours": 5,
        "playerLook": 5, "jobText": 5, "ending": 5, "cinematics": 5, "intro": 5, "progression": 5,
        "backgrounds": 5, "dayCycle": 5, "playerSprites": 5, "reputation": 5, "weather": 5,
        "attributeEffects": 5, "upkeep": 5, "skillUses": 5, "watch": 5, "theft": 5, "combat": 5,
        "joinKit": 5, "startingKit": 5, "ui": 5, "playerColors": 5, "levelXp": 5, "game": 5})");
    // The word after "expected" shows how a section is held: an object for a single struct, an
    // array for a list. Turning a section from one into the other changes its line here, and
    // moving its row in the field list moves the line.
    const Lines expected = {
        "error: game: expected an object, got number",
        "error: levelXp: expected an array, got number",
        "error: playerColors: expected an array, got number",
        "error: ui: expected an object, got number",
        "error: startingKit: expected an object, got number",
        "error: joinKit: expected an object, got number",
        "error: combat: expected an object, got number",
        "error: theft: expected an object, got number",
        "error: watch: expected an object, got number",
        "error: skillUses: expected an object, got number",
        "error: upkeep: expected an object, got number",
        "error: attributeEffects: expected an object, got number",
        "error: weather: expected an object, got number",
        "error: reputation: expected an array, got number",
        "error: playerSprites: expected an array, got number",
        "error: dayCycle: expected an array, got number",
        "error: backgrounds: expected an array, got number",
        "error: progression: expected an object, got number",
        "error: intro: expected an array, got number",
        "error: cinematics: expected an array, got number",
        "error: ending: expected an array, got number",
        "error: jobText: expected an array, got number",
        "error: playerLook: expected an object, got number",
        "error: rumours: expected an array, got number",
        "error: tutorial: expected an array, got number",
        "error: sounds: expected an object, got number",
        "error: mumbles: expected an array, got number",
        "error: ordinaryMumbles: expected an array, got number",
        "error: adventures: expected an array, got number",
        "error: daily: expected an array, got number",
        "error: events: expected an array, got number",
        "error: markets: expected an array, got number",
        "error: ledger: expected an object, got number",
        "error: writBook: expected an object, got number",
        "error: ship: expected an object, got number",
        "error: tables: expected an array, got number",
        "error: town: expected an object, got number",
        "error: train: expected an object, got number",
        "error: exchanges: expected an array, got number",
        "error: neighbourhood: expected an object, got number",
        "error: facility: expected an object, got number",
        "error: tending: expected an array, got number",
        "error: court: expected an object, got number",
    };
    EXPECT_EQ(read.lines, expected);
    EXPECT_EQ(read.config, GameConfig{});
}

// The keys are mixed so that three orders can be told apart. The known ones follow the field list:
// game stands fifth in the document and reports first. The unknown root keys come out as simhz,
// Game, zz, which is their order in the document; sorted by name, Game would lead.
TEST(GameConfig, UnknownKeysWarnLastInDocumentOrder) {
    const auto read = test::readConfigText(R"({
        "simhz": 60,
        "combat": {"hpBase": "x", "typo": 1},
        "Game": {},
        "startMap": 5,
        "game": {"subtitle": "b", "title": 7},
        "zz": null})");
    // "Last" holds per object, not for the whole run: game.subtitle is warned as soon as the
    // fields of game are done, ahead of the startMap error. The value of an unknown key does not
    // matter either, since zz is null and still gets the plain warning.
    const Lines expected = {
        "error: game.title: expected a string, got number",
        "warning: game.subtitle: unknown key, ignored (typo?)",
        "error: startMap: expected an id string, got number",
        "error: combat.hpBase: expected an integer, got string",
        "warning: combat.typo: unknown key, ignored (typo?)",
        "warning: simhz: unknown key, ignored (typo?)",
        "warning: Game: unknown key, ignored (typo?)",
        "warning: zz: unknown key, ignored (typo?)",
    };
    EXPECT_EQ(read.lines, expected);
    // The 60 under the misspelt simhz is not taken over, so the default of 30 stays.
    EXPECT_EQ(read.config.simHz, 30);
    // Neither the refused title nor the capitalised "Game" object leaves a trace in the game
    // section.
    EXPECT_EQ(read.config.game, GameInfo{});
}

// The second case wraps a valid-looking object in an array; it is refused as an array and not
// unwrapped. The reader is called directly here so that the severity, file name and path of the
// diagnostic can be compared as separate members and not as one formatted line.
TEST(GameConfig, ADocumentThatIsNoObjectGivesOneErrorAtTheEmptyPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "array"}, {"[{\"simHz\": 5}]", "array"}, {"\"config\"", "string"},
        {"30", "number"}, {"null", "null"},             {"false", "boolean"},
    };
    for (const auto& [text, type] : cases) {
        Diagnostics got;
        GameConfig config;
        readGameConfig(test::parseForTest(text), config, ReadContext{got, "config.json"}, "");
        // ASSERT and not EXPECT, because got[0] is read next and would be out of bounds on an
        // empty list. It leaves the whole test, so the cases after a failing one are not run.
        ASSERT_EQ(got.size(), 1u) << text;
        EXPECT_EQ(got[0], (Diagnostic{Severity::Error, "config.json", "", std::string("expected an object, got ") + type}))
            << text;
        EXPECT_EQ(config, GameConfig{}) << text;
    }
}

// Runs 17 values through 4 places, 68 documents in all. Two refusals are kept apart: a value that
// is not an integer in JSON gives the type message, an integer too large or too small gives the
// range message with its digits.
TEST(GameConfig, IntegersAreWholeJsonNumbersWithinSignedThirtyTwoBits) {
    struct Case {
        const char* value;
        const char* message;  // empty: stored
    };
    // 16.0 and 1e3 are whole in value but written as floats, so they are refused by type.
    // 9223372036854775808 and 18446744073709551615 fit into 64 bits just without a sign; forced
    // into a signed 64-bit number, the latter would become -1 and slip through the 32-bit check,
    // so the unsigned case must be tested before any such conversion.
    const Case cases[] = {
        {"2147483647", ""},
        {"-2147483648", ""},
        {"1000", ""},  // ranges are the validation pass's business
        {"2.5", "expected an integer, got number"},
        {"16.0", "expected an integer, got number"},
        {"1e3", "expected an integer, got number"},
        {"\"30\"", "expected an integer, got string"},
        {"null", "expected an integer, got null"},
        {"true", "expected an integer, got boolean"},
        {"[1]", "expected an integer, got array"},
        {"2147483648", "number 2147483648 is out of range"},
        {"-2147483649", "number -2147483649 is out of range"},
        {"9223372036854775807", "number 9223372036854775807 is out of range"},
        {"9223372036854775808", "number 9223372036854775808 is out of range"},
        {"18446744073709551615", "number 18446744073709551615 is out of range"},
        {"-9223372036854775808", "number -9223372036854775808 is out of range"},
        {"18446744073709551616", "expected an integer, got number"},  // past 64 bits JSON keeps a float
    };
    // The same reading serves the root and every section's members, nested or in lists.
    const std::pair<const char*, const char*> places[] = {
        {R"({"simHz": @})", "simHz"},
        {R"({"combat": {"bodyPlans": [{}, {"zones": [{"atY": @}]}]}})", "combat.bodyPlans[1].zones[0].atY"},
        {R"({"reputation": [{"min": @}]})", "reputation[0].min"},
        {R"({"levelXp": [5, @]})", "levelXp[1]"},
    };
    // The second place also checks how paths grow: the empty {} before the body plan makes its
    // index 1, and each level adds its own key and index to the path.
    for (const auto& [shape, path] : places) {
        for (const auto& c : cases) {
            std::string text = shape;
            // Each shape needs one @, which gives way to the raw JSON text of the value; strings
            // therefore bring their own quotes in the table. A shape without it would make replace
            // throw, as find then returns npos.
            text.replace(text.find('@'), 1, c.value);
            SCOPED_TRACE(text);
            const auto read = test::readConfigText(text);
            // An empty message marks a value that has to be accepted. These rounds check just that
            // nothing is reported; what ends up in the member is checked after the loops.
            if (*c.message == '\0') {
                EXPECT_EQ(read.lines, Lines{});
            } else {
                EXPECT_EQ(read.lines, Lines{std::string("error: ") + path + ": " + c.message});
            }
        }
    }
    // Stored values and kept defaults, on the root member.
    EXPECT_EQ(test::readConfigText(R"({"simHz": -2147483648})").config.simHz, -2147483648);
    EXPECT_EQ(test::readConfigText(R"({"simHz": 1000})").config.simHz, 1000);
    // A refused number is neither clamped nor cut down to 32 bits; the member keeps its 30.
    EXPECT_EQ(test::readConfigText(R"({"simHz": 9223372036854775808})").config.simHz, 30);
    EXPECT_EQ(test::readConfigText(R"({"simHz": 2.5})").config.simHz, 30);
}

TEST(GameConfig, EdgeCases) {
    // A row holds a name, the document, the expected lines and, where the stored values matter, a
    // check on the config. For levelXp the place of an entry carries meaning: the third is the
    // total for level 4. Dropping the refused "200" would move 300 down to level 3, so a 0 holds
    // the place.
    test::runConfigCases({
        {"startMap given as a number stays empty",
         R"({"startMap": 5, "crewMap": "camp"})",
         {"error: startMap: expected an id string, got number"},
         [](const GameConfig& c) {
             // The refusal of startMap does not end the reading; crewMap from the same document is
             // still stored.
             EXPECT_EQ(c.startMap, "");
             EXPECT_EQ(c.crewMap, "camp");
         }},
        {"every root id refuses a non-string with the id wording",
         R"({"playerTemplate": true, "playerSpawn": [], "backgroundColor": {}, "cursorColor": 1, "exitColor": null,
             "constitutionStat": 2, "reflexStat": 3, "priceVar": 4, "spriteAtlas": 5, "introAtlas": 6, "crewMap": 7})",
         {"error: playerTemplate: expected an id string, got boolean",
          "error: playerSpawn: expected an id string, got array",
          "error: backgroundColor: expected an id string, got object",
          "error: cursorColor: expected an id string, got number",
          "error: exitColor: expected an id string, got null",
          "error: constitutionStat: expected an id string, got number",
          "error: reflexStat: expected an id string, got number",
          "error: priceVar: expected an id string, got number",
          "error: spriteAtlas: expected an id string, got number",
          "error: introAtlas: expected an id string, got number",
          "error: crewMap: expected an id string, got number"}},
        {"levelXp keeps a 0 in the place of every element that is no integer",
         R"({"levelXp": [100, "200", 300, 2.5, null, 4294967296]})",
         {"error: levelXp[1]: expected an integer, got string", "error: levelXp[3]: expected an integer, got number",
          "error: levelXp[4]: expected an integer, got null", "error: levelXp[5]: number 4294967296 is out of range"},
         [](const GameConfig& c) { EXPECT_EQ(c.levelXp, (std::vector<std::int32_t>{100, 0, 300, 0, 0, 0})); }},
        {"levelXp given as a number",
         R"({"levelXp": 100})",
         {"error: levelXp: expected an array, got number"},
         [](const GameConfig& c) { EXPECT_TRUE(c.levelXp.empty()); }},
        {"game texts use the text wording; the rest of game keeps its defaults",
         R"({"game": {"title": 7, "subtitle": "x", "credits": "Us", "saveFolder": null}})",
         {"error: game.title: expected a string, got number", "error: game.saveFolder: expected a string, got null",
          "warning: game.subtitle: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             EXPECT_EQ(c.game.title, "Bramwick");
             EXPECT_EQ(c.game.saveFolder, "Bramwick");
             // credits is stored although title and saveFolder beside it are refused: one bad
             // field does not discard its object.
             EXPECT_EQ(c.game.credits, "Us");
             EXPECT_EQ(c.game.creationTitle, GameInfo{}.creationTitle);
         }},
        {"playerColors keeps an empty id for a number",
         R"({"playerColors": ["ui.red", 3]})",
         {"error: playerColors[1]: expected an id string, got number"},
         [](const GameConfig& c) { EXPECT_EQ(c.playerColors, (std::vector<std::string>{"ui.red", ""})); }},
        {"combat as an array and tables as an object; reading goes on with the next keys",
         R"({"combat": [1], "theft": {"baseChance": 9}, "tables": {}, "town": {}})",
         {"error: combat: expected an object, got array", "error: tables: expected an array, got object"},
         [](const GameConfig& c) {
             EXPECT_EQ(c.combat, CombatRules{});
             // theft follows combat in the field list, so the 9 shows that reading went on after
             // the refused section.
             EXPECT_EQ(c.theft.baseChance, 9);
             // The empty object given for tables is an error too, even though it holds nothing
             // that could be lost.
             EXPECT_TRUE(c.tables.empty());
         }},
        {"tending written before facility is still read after it",
         R"({"tending": "grass", "facility": []})",
         {"error: facility: expected an object, got array", "error: tending: expected an array, got string"}},
        {"kits are read in place with their own paths",
         R"({"startingKit": {"items": [{"item": "knife", "count": "2"}], "water": 4}, "joinKit": {"wepon": "x"}})",
         {"error: startingKit.items[0].count: expected an integer, got string",
          "warning: joinKit.wepon: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             // The item survives its refused count: "2" is not converted, and the count stays at
             // the 1 a fresh KitItem has.
             EXPECT_EQ(c.startingKit.items, (std::vector<KitItem>{{"knife", 1}}));
             EXPECT_EQ(c.startingKit.water, 4);
         }},
    });
}

}  // namespace
}  // namespace bw
