// Field validation of config.json: the sample game's configuration and the whole-config fixture checked
// as the content database checks them, single mutations of each giving their findings (text, path and
// severity) in walk order, and what the bare defaults draw.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/config/game_config_field_checks.hpp"
#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/config/config_reading.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// The database is loaded on the first call and then shared by the tests of this process, which
// therefore only read it. A test that needs other content, such as the one without
// worldstate.json, builds a ContentDB of its own.
const ContentDB& sampleDb() {
    static const ContentDB db(sampleGameInMemory());
    return db;
}

// The whole-config fixture names ids no loaded game holds: this one knows them all (FakeResolver,
// given none, knows none).
class KnowsEverything final : public RefResolver {
public:
    // Kind and id are both ignored, so no "unknown ..." finding can arise through this resolver.
    // Syntax, required fields and number limits are still reported: 'Grit' as an attribute draws
    // "not a valid id" although the lookup would say yes.
    bool exists(RefKind, std::string_view) const override { return true; }
};

// Builds the text that diagnosticLines gives for one error, so err("simHz", "must be at least 1")
// is "error: config.json: simHz: must be at least 1". The file name has to agree with the one
// validateConfig puts in its ValidationContext, and a changed wording in the validator has to be
// followed in the expected lines here.
std::string err(std::string_view path, std::string_view message) {
    return "error: config.json: " + std::string(path) + ": " + std::string(message);
}
// Goes through err, so the path and the severity prefix are added in one place. For the path
// startMap and the id Wells the message part reads "'Wells' is not a valid id (...)", with the
// offending id quoted as it was written.
std::string notAnId(std::string_view path, std::string_view id) {
    return err(path, "'" + std::string(id) + "' is not a valid id (lowercase a-z, 0-9, '_' and '.')");
}

// Runs the field walk alone on an already read configuration and returns its findings as text, in
// the order the walk added them. The refs pointer may be null: ids are then held to their syntax
// and to being present, but nothing is looked up.
Lines validateConfig(const GameConfig& config, const RefResolver* refs) {
    Diagnostics found;
    // The context carries the address of the local list, which the walk fills. The list is turned
    // into text before it goes out of scope, so callers hold plain strings and no diagnostics.
    validateGameConfigFields(config, ValidationContext{refs, &found, "config.json"}, "");
    // Severity is checked on each entry itself, apart from the text comparison the callers make.
    // EXPECT does not stop the loop, so every entry of another severity is shown with its own
    // text.
    for (const auto& entry : found) EXPECT_EQ(entry.severity, Severity::Error) << entry.toText();
    return diagnosticLines(found);
}

// One case: members set (each created where the document lacks it) and the findings, all of them,
// in order. Most cases set one member; a few set two to show which comes first.
struct Mutation {
    const char* name;
    // A string value needs quotes of its own inside the C++ literal, as in "\"nobody\"", because
    // the text is parsed as JSON. An edit replaces the whole value at its pointer and merges
    // nothing: setting /combat to an object drops the members the sample had there, while
    // /combat/unarmed/apCost touches one number. The order of the edits says nothing about the
    // order of the findings, which is the walk's.
    std::vector<std::pair<const char*, const char*>> edits;  // JSON pointer, JSON text of the value
    // An empty list is an expectation too: the value must pass without a finding. Many cases use
    // it to pin down what the walk leaves alone, such as falling level thresholds.
    Lines lines;
};

// The base has to be free of findings under the given resolver, because each case compares the
// complete list: a fault in the base would turn up in every case. The sample is shown to be clean
// by SampleGameConfigHasNoFinding, the mended fixture by the first case of its own table.
void runMutations(const ordered_json& base, const RefResolver& refs, const std::vector<Mutation>& cases) {
    for (const auto& c : cases) {
        // Attaches the case's name to any failure below it until the end of this pass. The checks
        // in the loop are EXPECTs, so a failing case does not keep the later ones from running.
        SCOPED_TRACE(c.name);
        // Each case starts from its own copy, so edits never carry over from one case to the next
        // and cases can be added, removed or reordered freely.
        ordered_json document = base;
        // Edits are applied in order, and indexing by a JSON pointer creates what is missing on
        // the way. A mistyped pointer therefore does not fail here: it adds a new member, and the
        // mistake shows only in the reader's lines or in the findings.
        for (const auto& [pointer, value] : c.edits)
            document[ordered_json::json_pointer(pointer)] = parseForTest(value);
        // The edited JSON goes through the real reader, so the walk sees the same GameConfig it
        // would get from a file, with the reader filling in what the edit left out.
        const auto read = readConfigJson(document);
        EXPECT_EQ(read.lines, Lines{}) << "a mutation must read clean: the walk is under test, not the reader";
        // Whole lists are compared, so a missing finding, an extra one or two in the wrong order
        // all fail the case.
        EXPECT_EQ(validateConfig(read.config, &refs), c.lines);
    }
}

// Reads the sample's config.json as raw JSON from its folder, since the mutations need a document
// to edit and sampleDb holds only the finished GameConfig. The cases then look ids up in sampleDb,
// so the two must describe the same game.
ordered_json sampleConfigJson() {
    const auto text = FolderSource(sampleGameFolder()).read("config.json");
    // ASSERT_TRUE cannot be used in a function that returns a value, because it expands to a plain
    // return. The check only records the failure, and value_or on the next line keeps the code
    // from reading an optional that holds nothing.
    EXPECT_TRUE(text.has_value());
    return parseForTest(text.value_or(""));
}

TEST(GameConfigFieldChecks, SampleGameConfigHasNoFinding) {
    // The load itself must be without diagnostics before the walk is run on its result, hence the
    // ASSERT: with a sample that already draws findings, the check below and the mutation tables
    // built on the sample would say little.
    ASSERT_EQ(diagnosticLines(sampleDb().diagnostics), Lines{});
    EXPECT_EQ(validateConfig(sampleDb().config, &sampleDb()), Lines{});
}

TEST(GameConfigFieldChecks, DefaultsDrawOnlyTheTwoRequiredPlayerIds) {
    // Every default lies within its own limits; only what a game must name is missing.
    const Lines expected = {err("playerTemplate", "required id is empty"), err("playerSpawn", "required id is empty")};
    // The sample game serves as resolver here, so a default that named an id the sample lacks
    // would add an "unknown" line. The null resolver in the second check shows that the two
    // required ids are reported without any lookup.
    EXPECT_EQ(validateConfig(GameConfig{}, &sampleDb()), expected);
    EXPECT_EQ(validateConfig(GameConfig{}, nullptr), expected);
}

// Each limit is tried on its edge and one step beyond: simHz passes at 1 and 240 and is reported
// at 0 and 241. The cases with several faults fix the order of the walk, which is not that of the
// JSON: joinKit is edited before startingKit, yet the hat on the head is reported first.
TEST(GameConfigFieldChecks, RootAndRulesSectionsOfTheSampleConfig) {
    // What counts as known is the sample game's content, so renaming or adding ids there can
    // change these expectations. Lookups are made per kind: 'grit' passes as theft's witsStat,
    // being an attribute, but as watch's sneakSkill it gives "unknown skill 'grit'". Likewise
    // 'well_head' exists as a prefab and is still an unknown map.
    runMutations(sampleConfigJson(), sampleDb(), {
        // Limits are inclusive at both ends.
        {"simHz at its lowest", {{"/simHz", "1"}}, {}},
        {"simHz at its highest", {{"/simHz", "240"}}, {}},
        {"dayStartHour at midnight", {{"/dayStartHour", "0"}}, {}},
        {"dayStartHour at its last hour", {{"/dayStartHour", "23"}}, {}},
        {"theft reputation at its lowest", {{"/theft/reputation", "-200"}}, {}},
        {"theft reputation at its highest", {{"/theft/reputation", "0"}}, {}},
        {"simHz below its range", {{"/simHz", "0"}}, {err("simHz", "must be at least 1")}},
        {"simHz above its range, then ticksPerStep",
         {{"/simHz", "241"}, {"/ticksPerStep", "121"}},
         {err("simHz", "must be at most 240"), err("ticksPerStep", "must be at most 120")}},
        {"a level threshold of 0", {{"/levelXp", "[100, 0, 300]"}}, {err("levelXp[1]", "must be at least 1")}},
        {"no level thresholds", {{"/levelXp", "[]"}}, {}},
        {"no spawn point", {{"/playerSpawn", "\"\""}}, {err("playerSpawn", "required id is empty")}},
        {"no start map: not required", {{"/startMap", "\"\""}}, {}},
        {"a start map that is no id: no lookup", {{"/startMap", "\"Wells\""}}, {notAnId("startMap", "Wells")}},
        {"a start map that is not loaded", {{"/startMap", "\"nowhere\""}}, {err("startMap", "unknown map 'nowhere'")}},
        {"a prefab is no map", {{"/startMap", "\"well_head\""}}, {err("startMap", "unknown map 'well_head'")}},
        {"the player template is held to its syntax only", {{"/playerTemplate", "\"nobody\""}}, {}},
        {"a palette's colour", {{"/backgroundColor", "\"land.sand\""}}, {}},
        {"a role the palette lacks",
         {{"/backgroundColor", "\"ui.purple\""}},
         {err("backgroundColor", "unknown palette colour 'ui.purple'")}},
        {"a palette alone is no colour", {{"/exitColor", "\"land\""}},
         {err("exitColor", "unknown palette colour 'land'")}},
        {"player colours one by one",
         {{"/playerColors", "[\"ui.green\", \"Ui.red\", \"ui.red\"]"}},
         {notAnId("playerColors[1]", "Ui.red"), err("playerColors[2]", "unknown palette colour 'ui.red'")}},
        {"combat in list order, unarmed in its place",
         {{"/combat",
           R"({"hpBase": 0, "styleChance": 101, "rangePenalty": -1, "unarmed": {"skill": "guns", "apCost": 0},
               "aiDelayTicks": 121, "restraint": "irons"})"}},
         {err("combat.hpBase", "must be at least 1"), err("combat.styleChance", "must be at most 100"),
          err("combat.rangePenalty", "must be at least 0"), err("combat.unarmed.skill", "unknown skill 'guns'"),
          err("combat.unarmed.apCost", "must be at least 1"), err("combat.aiDelayTicks", "must be at most 120"),
          err("combat.restraint", "unknown item 'irons'")}},
        {"a body zone without a name",
         {{"/combat/bodyPlans/0/zones", R"([{"id": "torso"}])"}},
         {err("combat.bodyPlans[0].zones[0].name", "required field is empty")}},
        {"a body zone out of its limits",
         {{"/combat/bodyPlans/0/zones/0/hitModifier", "-96"}, {"/combat/bodyPlans/0/zones/0/atY", "101"}},
         {err("combat.bodyPlans[0].zones[0].hitModifier", "must be at least -95"),
          err("combat.bodyPlans[0].zones[0].atY", "must be at most 100")}},
        {"a body plan with no zones", {{"/combat/bodyPlans/0/zones", "[]"}}, {}},
        {"a tier's price", {{"/reputation/1/pricePercent", "5"}},
         {err("reputation[1].pricePercent", "must be at least 10")}},
        // Rules between fields or records are not this walk's: the configuration's own checks come later.
        {"tiers out of order, a silent refuser",
         {{"/reputation/0/min", "50"}, {"/reputation/0/refusesTalk", "true"}}, {}},
        {"falling level thresholds", {{"/levelXp", "[300, 100]"}}, {}},
        {"two body plans of one id", {{"/combat/bodyPlans/1", R"({"id": "human"})"}}, {}},
        {"starting kit before join kit",
         {{"/joinKit",
           R"({"items": [{"item": "", "count": 0}, {"item": "rope"}], "water": -1, "weapon": "rifle",
               "changedOutOf": ["Overalls", "overalls"]})"},
          {"/startingKit/head", "\"hat\""}},
         {err("startingKit.head", "unknown item 'hat'"), err("joinKit.items[0].item", "required id is empty"),
          err("joinKit.items[0].count", "must be at least 1"), err("joinKit.items[1].item", "unknown item 'rope'"),
          err("joinKit.water", "must be at least 0"), err("joinKit.weapon", "unknown item 'rifle'"),
          notAnId("joinKit.changedOutOf[0]", "Overalls")}},
        {"stats of the loaded game",
         {{"/theft", R"({"witsStat": "grit", "stealthSkill": "locks"})"},
          {"/watch", R"({"witsStat": "luck", "sneakSkill": "grit"})"}},
         {err("watch.witsStat", "unknown attribute 'luck'"), err("watch.sneakSkill", "unknown skill 'grit'")}},
        {"skill uses, upkeep, attribute effects, weather",
         {{"/skillUses", R"({"barter": "haggle", "barterMax": 91})"},
          {"/upkeep", R"({"roadSkill": "blades", "roadSkillAt": 301, "parchedLines": ["", "Dry."]})"},
          {"/attributeEffects", R"({"meleeStat": "wits", "meleeSkill": "wits", "stunResistAt": 21})"},
          {"/weather", R"({"stormLength": 0, "color": "land.dust", "maps": ["wells", "ridge"], "seed": -9})"}},
         {err("skillUses.barter", "unknown skill 'haggle'"), err("skillUses.barterMax", "must be at most 90"),
          err("upkeep.roadSkillAt", "must be at most 300"), err("attributeEffects.meleeSkill", "unknown skill 'wits'"),
          err("attributeEffects.stunResistAt", "must be at most 20"), err("weather.stormLength", "must be at least 1"),
          err("weather.color", "unknown palette colour 'land.dust'"), err("weather.maps[1]", "unknown map 'ridge'")}},
        {"the interface theme",
         {{"/ui", R"({"font": "VT323", "text": "ui.black", "frame": "ui.frame", "dash": ""})"}},
         {notAnId("ui.font", "VT323"), err("ui.frame", "unknown palette colour 'ui.frame'")}},
        {"root stats and the price variable",
         {{"/constitutionStat", "\"grit\""}, {"/reflexStat", "\"quick\""}, {"/priceVar", "\"water_pricey\""}},
         {err("reflexStat", "unknown attribute 'quick'"),
          err("priceVar", "unknown world-state variable 'water_pricey'")}},
        {"sprite ids are held to their syntax only",
         {{"/spriteAtlas", "\"dust\""}, {"/playerSprites", "[\"rider\", \"Rider\"]"}},
         {notAnId("playerSprites[1]", "Rider")}},
    });
}

// Much of this table separates ids that are looked up from ids held to their syntax. In the
// background case the attribute 'luck' passes, although the sample has no such attribute, while
// 'Grit' fails on its capital. In the same record the worn 'knife' is found among the items and
// 'crowbar' is not.
TEST(GameConfigFieldChecks, CreationAndPresentationSectionsOfTheSampleConfig) {
    // Several cases write members in another order than the walk visits them, so that the expected
    // list proves the walk's order. The sounds object names combatWon before turn, yet turn is
    // reported first; the mumbling voice gives pitch before count, yet count 13 is reported ahead
    // of pitch 59.
    runMutations(sampleConfigJson(), sampleDb(), {
        {"a day-cycle key without a tint, too bright",
         {{"/dayCycle", R"([{"at": 0, "tint": "land.lamp", "light": 255}, {"at": 101, "tint": "", "light": 256}])"}},
         {err("dayCycle[1].at", "must be at most 100"), err("dayCycle[1].tint", "required id is empty"),
          err("dayCycle[1].light", "must be at most 255")}},
        {"a background: syntax of stat ids only, items and wear against the items",
         {{"/backgrounds",
           R"([{"id": "scav", "name": "", "description": "Dunes.",
                "attributes": [{"id": "Grit", "value": 1}, {"id": "luck", "value": -99}],
                "skills": [{"id": "salvage", "value": 10}], "items": [{"item": "crowbar"}], "water": -1,
                "wear": ["knife", "crowbar"]}])"}},
         {err("backgrounds[0].name", "required field is empty"), notAnId("backgrounds[0].attributes[0].id", "Grit"),
          err("backgrounds[0].items[0].item", "unknown item 'crowbar'"),
          err("backgrounds[0].water", "must be at least 0"),
          err("backgrounds[0].wear[1]", "unknown item 'crowbar'")}},
        {"progression",
         {{"/progression",
           R"({"tagGrowth": 0, "skillPointsAttribute": "blades",
               "attributeSkills": [{"attribute": "grit", "skill": "locks", "perPoint": 21}],
               "traits": ["steady_hand", "lucky"], "traitCount": 5})"}},
         {err("progression.tagGrowth", "must be at least 1"),
          err("progression.skillPointsAttribute", "unknown attribute 'blades'"),
          err("progression.attributeSkills[0].perPoint", "must be at most 20"),
          err("progression.traits[1]", "unknown perk 'lucky'"), err("progression.traitCount", "must be at most 4")}},
        {"an intro card and a cinematic's card report alike, each at its own path",
         {{"/intro", R"([{"text": "", "fps": 31}])"},
          {"/cinematics", R"([{"id": "storm", "cards": []}, {"id": "fog", "cards": [{"text": "", "fps": 31}]}])"}},
         {err("intro[0].text", "required field is empty"), err("intro[0].fps", "must be at most 30"),
          err("cinematics[0].cards", "must not be empty"),
          err("cinematics[1].cards[0].text", "required field is empty"),
          err("cinematics[1].cards[0].fps", "must be at most 30")}},
        {"an ending: its condition's ids, not its structure",
         {{"/ending", R"([{"text": "", "image": "End", "when": {"var": "nope", "item": "canteen"}}])"}},
         {err("ending[0].text", "required field is empty"), notAnId("ending[0].image", "End"),
          err("ending[0].when.var", "unknown world-state variable 'nope'")}},
        {"minigame words: a kind's syntax, never the shouts",
         {{"/jobText", R"([{"kind": "Dig", "shouts": ["", ""]}])"}},
         {notAnId("jobText[0].kind", "Dig")}},
        {"a look group with no options",
         {{"/playerLook",
           R"({"sprite": "rider", "groups": [{"id": "build", "name": "Build", "options": []},
                                            {"id": "hair", "name": "", "options": [{"id": "", "name": ""}]}]})"}},
         {err("playerLook.groups[0].options", "must not be empty"),
          err("playerLook.groups[1].name", "required field is empty"),
          err("playerLook.groups[1].options[0].id", "required id is empty"),
          err("playerLook.groups[1].options[0].name", "required field is empty")}},
        {"rumours: faction ids are not looked up",
         {{"/rumours", R"([{"text": "", "when": {"faction": "nobody"}, "factions": ["nobody", "No"]}])"}},
         {err("rumours[0].text", "required field is empty"), err("rumours[0].when.faction", "unknown faction 'nobody'"),
          notAnId("rumours[0].factions[1]", "No")}},
        {"tutorial tips", {{"/tutorial", R"([{"id": "", "text": ""}])"}},
         {err("tutorial[0].id", "required id is empty"), err("tutorial[0].text", "required field is empty")}},
        {"sounds: empty passes, a blank doesn't, turn before combatWon",
         {{"/sounds", R"({"hit": "", "combatWon": "Won", "turn": "big turn"})"}},
         {notAnId("sounds.turn", "big turn"), notAnId("sounds.combatWon", "Won")}},
        {"a mumbling voice: count before pitch",
         {{"/mumbles", R"([{"id": "gruff", "clips": "", "pitch": 59, "count": 13}])"}},
         {err("mumbles[0].clips", "required id is empty"), err("mumbles[0].count", "must be at most 12"),
          err("mumbles[0].pitch", "must be at least 60")}},
        {"ordinary mumbles: syntax only", {{"/ordinaryMumbles", R"(["gruff", "Plain"])"}},
         {notAnId("ordinaryMumbles[1]", "Plain")}},
        {"rumourPercent", {{"/rumourPercent", "101"}}, {err("rumourPercent", "must be at most 100")}},
    });
}

// These sections lean on variables, NPC templates, quests and maps of the sample, mixed with plain
// limits. Paths are built from every level passed through, so a finding in a nested record names
// each index on the way, as in writBook.writs[0].facts[0].when.quest.
TEST(GameConfigFieldChecks, GameModeSectionsOfTheSampleConfig) {
    // Values are judged one at a time. The first table has a minStake of 60 above its maxStake of
    // 50 and draws nothing, while 10001 in the second exceeds the limit of 10000. The schedule
    // hour 1275 passes although no clock shows 75 minutes, because only the upper bound of 2359 is
    // applied; 2360 is one past it. The ledger reports its gauges before its debt, whichever the
    // JSON names first.
    runMutations(sampleConfigJson(), sampleDb(), {
        {"events, then eventsPerDay, then markets",
         {{"/events", R"([{"id": "raid", "chance": 101, "effects": {"flashMs": 10}}])"},
          {"/eventsPerDay", "11"},
          {"/markets", R"([{"tag": "", "var": "nope", "perSale": 101, "floor": 0}])"}},
         {err("events[0].chance", "must be at most 100"), err("events[0].effects.flashMs", "must be at least 50"),
          err("eventsPerDay", "must be at most 10"), err("markets[0].tag", "required id is empty"),
          err("markets[0].var", "unknown world-state variable 'nope'"),
          err("markets[0].perSale", "must be at most 100"),
          err("markets[0].floor", "must be at least 1")}},
        {"adventures and the day's ledger",
         {{"/adventures", R"([{"id": "", "title": "", "cover": "Cover"}])"},
          {"/daily", R"([{"id": "wages", "when": {"all": [{"skill": "guns"}]},
               "effects": {"items": [{"item": "gold"}]}}])"}},
         {notAnId("adventures[0].cover", "Cover"), err("daily[0].when.all[0].skill", "unknown skill 'guns'"),
          err("daily[0].effects.items[0].item", "unknown item 'gold'")}},
        {"the ledger screen",
         {{"/ledger",
           R"({"debt": "debt", "gauges": [{"label": "", "var": "water_price", "max": 0, "low": 101}],
               "crew": [{"npc": "warden", "hired": "pump_fixed", "morale": "morale"}],
               "upgrades": [{"id": "winch"}], "buyers": [{"npc": ""}]})"}},
         {err("ledger.gauges[0].label", "required field is empty"), err("ledger.gauges[0].max", "must be at least 1"),
          err("ledger.gauges[0].low", "must be at most 100"), err("ledger.debt", "unknown world-state variable 'debt'"),
          err("ledger.crew[0].morale", "unknown world-state variable 'morale'"),
          err("ledger.upgrades[0].built", "required id is empty"),
          err("ledger.buyers[0].npc", "required id is empty")}},
        {"a writ and its case facts",
         {{"/writBook",
           R"({"writs": [{"id": "w", "quest": "fix_pump", "target": "", "portrait": "nobody", "reward": -1,
                          "npc": "rook", "condition": "mood",
                          "facts": [{"text": "", "when": {"quest": "nope", "stage": "open"}}],
                          "evidence": ["Letter", "letter"], "postedWhen": {"visited": "well_head"}}]})"}},
         {err("writBook.writs[0].target", "required field is empty"),
          err("writBook.writs[0].reward", "must be at least 0"),
          err("writBook.writs[0].npc", "unknown NPC template 'rook'"),
          err("writBook.writs[0].facts[0].text", "required field is empty"),
          err("writBook.writs[0].facts[0].when.quest", "unknown quest 'nope'"),
          notAnId("writBook.writs[0].evidence[0]", "Letter"),
          err("writBook.writs[0].postedWhen.visited", "unknown map 'well_head'")}},
        {"a bad stat deep in the second other ship",
         {{"/ship", R"({"ships": [{"id": "a", "name": "A"}, {"id": "b", "name": "B", "stats": {"aim": 150}}]})"}},
         {err("ship.ships[1].stats.aim", "must be at most 100")}},
        {"an other ship's ids: only the boarding map is looked up, and a prefab is no map",
         {{"/ship/ships",
           R"([{"id": "a", "name": "A", "sprite": "nothing", "hail": "Capn", "boardMap": "well_head",
                "boardSpawn": "nowhere", "result": "pump_fixed", "onLost": {"dismiss": "rook"}}])"}},
         {notAnId("ship.ships[0].hail", "Capn"), err("ship.ships[0].boardMap", "unknown map 'well_head'"),
          err("ship.ships[0].onLost.dismiss", "unknown NPC template 'rook'")}},
        {"the ship: variables, parts, base, bonuses",
         {{"/ship",
           R"({"sprite": "Gull", "hull": "hull", "parts": "canteen", "base": {"damage": 1001},
               "bonuses": [{"when": {"var": "Bad", "item": "canteen"}, "add": {"flee": -101}}],
               "cargoTag": "cargo", "fuelMax": "fuel_max"})"}},
         {notAnId("ship.sprite", "Gull"), err("ship.hull", "unknown world-state variable 'hull'"),
          err("ship.base.damage", "must be at most 1000"), notAnId("ship.bonuses[0].when.var", "Bad"),
          err("ship.bonuses[0].add.flee", "must be at least -100"),
          err("ship.fuelMax", "unknown world-state variable 'fuel_max'")}},
        {"tables: stakes each in their own bounds, ids may repeat",
         {{"/tables",
           R"([{"id": "den", "minStake": 60, "maxStake": 50, "heatLimit": -5},
               {"id": "den", "maxStake": 10001, "cheatItem": "marked_deck", "cheatSkill": "locks",
                "caughtVar": "caught", "onCaught": {"hurt": 1001}}])"}},
         {err("tables[1].maxStake", "must be at most 10000"), err("tables[1].cheatItem", "unknown item 'marked_deck'"),
          err("tables[1].caughtVar", "unknown world-state variable 'caught'"),
          err("tables[1].onCaught.hurt", "must be at most 1000")}},
        {"the town",
         {{"/town", R"({"treasury": "water_price", "trust": "trust",
              "alerts": [{"when": {"met": "warden"}, "text": ""}]})"}},
         {err("town.trust", "unknown world-state variable 'trust'"),
          err("town.alerts[0].text", "required field is empty")}},
        {"the train",
         {{"/train", R"({"fuel": "mood", "fuelMax": 10000, "stations": ["", "Ashby"], "alerts": [{"text": ""}]})"}},
         {err("train.fuelMax", "must be at most 9999"), err("train.alerts[0].text", "required field is empty")}},
        {"exchanges",
         {{"/exchanges", R"([{"id": "", "lines": [{"npc": "ada", "text": ""}, {"npc": "warden", "text": "Hush."}]}])"}},
         {err("exchanges[0].id", "required id is empty"),
          err("exchanges[0].lines[0].npc", "unknown NPC template 'ada'"),
          err("exchanges[0].lines[0].text", "required field is empty")}},
        {"the neighbourhood",
         {{"/neighbourhood",
           R"({"lawnMax": 0, "neighbours": [{"npc": "pike", "mood": "mood", "met": "Met"}],
               "notices": [{"text": "Mow."}, {"text": ""}]})"}},
         {err("neighbourhood.lawnMax", "must be at least 1"),
          err("neighbourhood.neighbours[0].npc", "unknown NPC template 'pike'"),
          notAnId("neighbourhood.neighbours[0].met", "Met"),
          err("neighbourhood.notices[1].text", "required field is empty")}},
        {"the facility: a schedule holds HHMM bounds only, an empty notice text",
         {{"/facility",
           R"({"schedule": [{"at": 1275}, {"at": 2360}], "meters": [{"var": "guards"}], "style": "any words",
               "notices": [{"text": "a"}, {"text": "b"}, {"text": ""}], "alertLabel": ""})"}},
         {err("facility.schedule[1].at", "must be at most 2359"),
          err("facility.meters[0].var", "unknown world-state variable 'guards'"),
          err("facility.notices[2].text", "required field is empty")}},
        {"tended ground",
         {{"/tending", R"([{"tile": "", "tool": "knife", "shape": "", "color": "land.grass", "zone": "Front"}])"}},
         {err("tending[0].tile", "required id is empty"), err("tending[0].shape", "required id is empty"),
          err("tending[0].color", "unknown palette colour 'land.grass'"), notAnId("tending[0].zone", "Front")}},
        {"the court: report between the hold hour and the days kept",
         {{"/court", R"({"clockHoldHour": -2, "report": [{"text": "", "when": {"tag": "Red"}}], "keepDays": 0})"}},
         {err("court.clockHoldHour", "must be at least -1"),
          notAnId("court.report[0].when.tag", "Red"),
          err("court.report[0].text", "required field is empty"), err("court.keepDays", "must be at least 1")}},
        {"empty game-mode lists are never required",
         {{"/adventures", "[]"}, {"/tables", "[]"},
          {"/ledger/crew", "[]"}, {"/writBook/writs", "[]"}, {"/ship/ships", "[]"}},
         {}},
    });
}

// The same database supplies both the configuration and the lookups, so the walk finds the
// variable ids in the config while the resolver has none to match them. Maps, items and other
// kinds still resolve, which is why only variable lines are expected.
TEST(GameConfigFieldChecks, VariablesNeedTheWorldStateFile) {
    // Without worldstate.json no variable is known: the sample's price variable, its ship's hull and
    // fight and its table's tallies included.
    MemorySource source = sampleGameInMemory();
    // The file has to go before the ContentDB is built from the source on the next line. The
    // source is a local object, so the shared sampleDb keeps its variables.
    source.remove("worldstate.json");
    const ContentDB db(source);
    // The extra parentheses around the expected list are needed: the preprocessor does not treat
    // braces as grouping, so the commas inside would otherwise split it into further macro
    // arguments. The order is root first, then the ship, then the tables; a new variable reference
    // in the sample's config needs a line at its place in that order.
    EXPECT_EQ(validateConfig(db.config, &db),
              (Lines{err("priceVar", "unknown world-state variable 'water_price'"),
                     err("ship.hull", "unknown world-state variable 'runner_hull'"),
                     err("ship.hullMax", "unknown world-state variable 'runner_hull_max'"),
                     err("ship.ships[0].result", "unknown world-state variable 'skiff_fight'"),
                     err("tables[0].heatVar", "unknown world-state variable 'bones_heat'"),
                     err("tables[0].wonVar", "unknown world-state variable 'bones_won'"),
                     err("tables[0].lostVar", "unknown world-state variable 'bones_lost'")}));
}

// Works on a copy and shifts only A to Z, leaving digits, punctuation and non-ASCII bytes as they
// are, whatever the locale. 'W' minus 'A' is 22, and 22 added to 'a' is 'w', so "Won" becomes
// "won". The cast is there because the arithmetic is done in int.
std::string toLowerAscii(std::string text) {
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// Splits a text fixture into one entry per line so that it can be compared with a list of
// findings. The newline is dropped and one at the end of the text adds no entry, but a blank line
// in the middle would count as an empty finding and a carriage return would stay in its line.
std::vector<std::string> fixtureLines(std::string_view name) {
    std::vector<std::string> lines;
    std::istringstream in(configFixture(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fixture is a reading fixture: it keeps one cinematic without cards and sound ids with capitals,
// both refused here whatever the references resolve to.
Lines fixtureOwnFindings(const ordered_json& document) {
    // The cinematic comes before the sounds because the walk reports it first. Its index is fixed
    // at 1, so a cinematic put ahead of it in the fixture would need a change here and in
    // mendedFullConfig.
    Lines lines = {err("cinematics[1].cards", "must not be empty")};
    // ordered_json keeps members in the order they were written, and the expected lines follow it.
    // The fixture must therefore list its sounds in the walk's order, or the comparison fails on
    // order alone.
    for (const auto& [key, id] : document.at("sounds").items()) {
        const std::string text = id.get<std::string>();
        // An id that changes when lowered holds a capital and so is not a valid id. Capitals are
        // the only fault recognised: an id with a blank such as "big turn" lowers to itself and
        // would be missing from the expected lines.
        if (text != toLowerAscii(text)) lines.push_back(notAnId("sounds." + key, text));
    }
    return lines;
}

// The expected lines are computed from the same document that is validated, then compared under
// two resolvers. Null looks nothing up and KnowsEverything finds everything, so equal results show
// that these findings depend on the form of the values alone.
TEST(GameConfigFieldChecks, WholeConfigFixtureReportsItsCardlessCinematicAndCapitalisedSounds) {
    const auto document = parseForTest(configFixture("full_config.json"));
    const auto read = readConfigJson(document);
    ASSERT_EQ(read.lines, Lines{});
    const Lines own = fixtureOwnFindings(document);
    // One cardless cinematic and 20 sound ids with capitals. The number guards the computed list:
    // if the fixture lost some of its capitals, the expectation would shrink along with the
    // findings and the comparisons below would still pass.
    ASSERT_EQ(own.size(), 21u);
    EXPECT_EQ(validateConfig(read.config, nullptr), own);
    const KnowsEverything everything;
    EXPECT_EQ(validateConfig(read.config, &everything), own);
}

// With a resolver that knows nothing, each id that is looked up leaves a line naming its kind and
// path, so the text fixture is a record of the lookups in order. An id checked as the wrong kind,
// or not at all, changes a line or drops it. A new reference in the walk that the fixture fills
// needs its line there too.
TEST(GameConfigFieldChecks, EveryReferenceOfTheWholeConfigIsLookedUpAsItsKindInWalkOrder) {
    const auto read = readConfigText(configFixture("full_config.json"));
    const FakeResolver nothingLoaded;
    // The fixture is used unmended, so the expected text also has to hold the findings for the
    // cardless cinematic and the capitalised sounds, each at its place among the lookups.
    EXPECT_EQ(validateConfig(read.config, &nothingLoaded), fixtureLines("full_config_nothing_known.txt"));
}

// The fixture with its own two faults mended, so that a case lists only what it brings.
ordered_json mendedFullConfig() {
    ordered_json document = parseForTest(configFixture("full_config.json"));
    // One card with a text is enough: the list is no longer empty and the card's required text is
    // present. Leaving the text out would trade one finding for another.
    document["cinematics"][1]["cards"] = parseForTest(R"([{"text": "Fog."}])");
    // The loop variable refers to the value inside the document, so the assignment changes the
    // document itself. Only values are replaced and no member is added or removed, which keeps the
    // iteration valid.
    for (auto& [key, id] : document["sounds"].items()) id = toLowerAscii(id.get<std::string>());
    return document;
}

// Runs single edits against a configuration with its sections filled in, reaching records deep
// inside lists. As every lookup succeeds, the expected lines concern only syntax, required fields
// and limits.
TEST(GameConfigFieldChecks, MutationsOfTheWholeConfigFixture) {
    const KnowsEverything everything;
    // The first case makes no edit and shows that the base is clean; if it fails, look there
    // before reading the others. The pointers count on the fixture's records being at these
    // indices: a missing one would be created with just the edited member, and other findings
    // could join the expected one. The case with two edits names the cinematic first, yet combat
    // is reported first, as the walk reaches it earlier.
    runMutations(mendedFullConfig(), everything, {
        {"mended, the fixture is clean", {}, {}},
        {"a rules section's nested record before a later section's list",
         {{"/cinematics/0/cards/0/fps", "0"}, {"/combat/unarmed/apCost", "11"}},
         {err("combat.unarmed.apCost", "must be at most 10"), err("cinematics[0].cards[0].fps", "must be at least 1")}},
        {"a second look group left without options", {{"/playerLook/groups/1/options", "[]"}},
         {err("playerLook.groups[1].options", "must not be empty")}},
        {"a nested condition's subject", {{"/daily/0/when/all/0/attribute", "\"Grit\""}},
         {notAnId("daily[0].when.all[0].attribute", "Grit")}},
        {"a case fact's condition", {{"/writBook/writs/0/facts/0/when/visited", "\"Mill\""}},
         {notAnId("writBook.writs[0].facts[0].when.visited", "Mill")}},
        {"an other ship's stats", {{"/ship/ships/0/stats/aim", "150"}},
         {err("ship.ships[0].stats.aim", "must be at most 100")}},
        {"a bonus's stats", {{"/ship/bonuses/0/add/flee", "101"}},
         {err("ship.bonuses[0].add.flee", "must be at most 100")}},
        {"an other ship's outcome", {{"/ship/ships/0/onBoard/travel/spawn", "\"\""}},
         {err("ship.ships[0].onBoard.travel.spawn", "required id is empty")}},
        {"a ledger gauge", {{"/ledger/gauges/0/max", "0"}}, {err("ledger.gauges[0].max", "must be at least 1")}},
        {"a neighbour's mood", {{"/neighbourhood/neighbours/0/mood", "\"Bad\""}},
         {notAnId("neighbourhood.neighbours[0].mood", "Bad")}},
        {"each dash's alerts at their own paths",
         {{"/town/alerts/0/text", "\"\""}, {"/train/alerts/0/text", "\"\""}, {"/neighbourhood/notices/0/text", "\"\""},
          {"/facility/notices/0/text", "\"\""}},
         {err("town.alerts[0].text", "required field is empty"),
          err("train.alerts[0].text", "required field is empty"),
          err("neighbourhood.notices[0].text", "required field is empty"),
          err("facility.notices[0].text", "required field is empty")}},
        {"an exchange's second line", {{"/exchanges/0/lines/1/text", "\"\""}},
         {err("exchanges[0].lines[1].text", "required field is empty")}},
        {"a mumbling voice's volume", {{"/mumbles/1/volume", "151"}},
         {err("mumbles[1].volume", "must be at most 150")}},
        {"the last sound", {{"/sounds/shipWon", "\"Won\""}}, {notAnId("sounds.shipWon", "Won")}},
    });
}

}  // namespace
}  // namespace bw::test
