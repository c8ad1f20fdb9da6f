// The field walks of the content records, through their named entry points: the sample game passes
// every record check; single changes to it give their findings, with exact path, text and severity,
// in the order of the validate-all pass; map placements are walked again on their resolved templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

// Starts with the quote that closes the id, so it makes sense just as the tail that notAnId
// appends.
constexpr const char* kBadId = "' is not a valid id (lowercase a-z, 0-9, '_' and '.')";

// Completes an expected line for a malformed id. For example, a line ending in "allies[0]: " with
// the id "Rivals" becomes "allies[0]: 'Rivals' is not a valid id" and the rest of kBadId. The line
// passed in must therefore end with the colon and space after the path.
std::string notAnId(const std::string& line, const char* id) { return line + "'" + id + kBadId; }

// The rest of the file depends on this: since the unchanged game gives no lines, each line a
// change produces is due to that change. The game is checked both from memory and from its folder,
// so the two sources must agree.
TEST(RecordChecks, TheSampleGamePassesEveryOne) {
    EXPECT_EQ(recordCheckLines(ContentDB(sampleGameInMemory())), Lines{});
    EXPECT_EQ(recordCheckLines(ContentDB(FolderSource(sampleGameFolder()))), Lines{});
}

// Calls the checks directly with default records, which must be taken as absent rather than as
// records with empty required fields. The survey map comes from a database built without
// worldmap.json; the world state is simply default-constructed, as worldstate.json stays in the
// game.
TEST(RecordChecks, AGameWithoutSurveyMapOrWorldStateGetsNothingForThem) {
    MemorySource game = sampleGameInMemory();
    game.remove("worldmap.json");
    const ContentDB db(game);
    EXPECT_EQ(db.surveyMap, SurveyMap{});
    // A list of its own, so that anything reported while building the database doesn't count.
    Diagnostics found;
    validateSurveyMapFields(db.surveyMap, ValidationContext{&db, &found, "worldmap.json"}, "");
    validateSurveyMap(db.surveyMap, db, found);
    validateWorldStateFields(WorldState{}, db, found, "worldstate.json");
    EXPECT_EQ(diagnosticLines(found), Lines{});
}

// One edit to the sample game and all it should cause. The function gets the parsed JSON of the
// named file and alters it in place; lines covers the whole pass, including findings in other
// files that the edit affects.
struct Change {
    const char* name;
    const char* file;
    std::function<void(ordered_json&)> change;
    Lines lines;
};

// Each change is applied to a newly made sample game, so edits don't add up and the cases can be
// reordered freely. In the edits, a braced list whose elements are all pairs starting with a
// string becomes a JSON object, and other lists become arrays; the extra pair of braces around a
// single object is what makes it an array of one.
void expectFindings(const std::vector<Change>& changes) {
    for (const Change& c : changes)
        EXPECT_EQ(recordCheckLinesOf(withChangedFile(sampleGameInMemory(), c.file, c.change)), c.lines) << c.name;
}

TEST(RecordChecks, FactionsTilesObjectsAchievementsDeathStyles) {
    expectFindings({
        {"allies: a bad id, an unknown faction, and an empty entry, which the list doesn't require",
         "factions/wardens.json", [](ordered_json& f) { f["allies"] = {"Rivals", "nomads", ""}; },
         {notAnId("error: factions/wardens.json: allies[0]: ", "Rivals"),
          "error: factions/wardens.json: allies[1]: unknown faction 'nomads'"}},
        {"findings in field-list order: name before color", "factions/wardens.json",
         [](ordered_json& f) {
             // The colour is changed first, yet the name's finding is expected first: the order of
             // the edits has no influence on the report.
             f["color"] = "land.moss";
             f["name"] = "";
         },
         {"error: factions/wardens.json: name: required field is empty",
          "error: factions/wardens.json: color: unknown palette colour 'land.moss'"}},
        {"a tile's move cost below normal ground", "tiles/sand.json", [](ordered_json& t) { t["moveCost"] = 99; },
         {"error: tiles/sand.json: moveCost: must be at least 100"}},
        {"a sign without lines", "objects/pump.json", [](ordered_json& o) { o["sign"]["lines"] = ordered_json::array(); },
         {"error: objects/pump.json: sign.lines: must not be empty"}},
        {"a task of no seconds, and its words", "objects/pump.json",
         [](ordered_json& o) {
             // One below the lowest value allowed, which is 1.
             o["task"]["seconds"] = 0;
             // Just "Bolt" is reported, for its capital letter; the empty "done" text gets no
             // finding.
             o["task"]["words"] = {{"kind", "Bolt"}, {"done", ""}};
         },
         {"error: objects/pump.json: task.seconds: must be at least 1",
          notAnId("error: objects/pump.json: task.words.kind: ", "Bolt")}},
        {"container contents and a light, each only when present", "objects/lamp.json",
         [](ordered_json& o) {
             // One entry with two faults: the unknown item doesn't stop the walk, so the count of
             // 0 is reported too.
             o["container"] = {{"items", {{{"item", "rope"}, {"count", 0}}}}};
             o["light"]["radius"] = -1;
         },
         {"error: objects/lamp.json: container.items[0].item: unknown item 'rope'",
          "error: objects/lamp.json: container.items[0].count: must be at least 1",
          "error: objects/lamp.json: light.radius: must be at least 4"}},
        {"an achievement without a condition gets nothing from its fields", "achievements/pump_fixed.json",
         [](ordered_json& a) { a.erase("when"); }, {}},
        {"an achievement's condition is walked when present", "achievements/pump_fixed.json",
         [](ordered_json& a) { a["when"] = {{"var", "pump_broken"}, {"eq", 1}}; },
         {"error: achievements/pump_fixed.json: when.var: unknown world-state variable 'pump_broken'"}},
        {"a death style's tier and stain", "death_styles/slump.json",
         [](ordered_json& d) {
             // One past the upper bound of 3.
             d["tier"] = 4;
             d["decal"] = "land.ink";
         },
         {"error: death_styles/slump.json: tier: must be at most 3",
          "error: death_styles/slump.json: decal: unknown palette colour 'land.ink'"}},
    });
}

// A template is checked twice: by itself in its own file, and again at each placement on a map
// after the overrides are applied, under a path marked "(resolved)". A fault in the warden
// template therefore gives two sets of lines, while a fault in an override gives just the
// placement's. If one override fails to read, none of them count: with level "high", the
// aggroRange of 50 beside it goes unreported, although alone it breaks the limit of 40.
TEST(RecordChecks, NpcTemplatesInTheirFilesAndResolvedAtTheirPlacements) {
    expectFindings({
        {"a template's level of 0, in its file and again where a map places it", "npcs/warden.json",
         [](ordered_json& n) { n["level"] = 0; },
         {"error: npcs/warden.json: level: must be at least 1",
          "error: maps/wells.json: npcs[0] (resolved).level: must be at least 1"}},
        {"inside the optional companion, the kit and the tastes", "npcs/warden.json",
         [](ordered_json& n) {
             // Set first but reported last within each set, after inventory and buys. The value
             // -101 is one below the bound of -100, and the tag fails for its capital letter.
             n["companion"] = {{"leaveBelow", -101}, {"reactions", {{{"tag", "Bad"}}}}};
             n["inventory"]["water"] = -1;
             n["buys"] = {{{"tag", "drink"}, {"percent", -1}}};
         },
         {"error: npcs/warden.json: inventory.water: must be at least 0",
          "error: npcs/warden.json: buys[0].percent: must be at least 0",
          "error: npcs/warden.json: companion.leaveBelow: must be at least -100",
          notAnId("error: npcs/warden.json: companion.reactions[0].tag: ", "Bad"),
          "error: maps/wells.json: npcs[0] (resolved).inventory.water: must be at least 0",
          "error: maps/wells.json: npcs[0] (resolved).buys[0].percent: must be at least 0",
          "error: maps/wells.json: npcs[0] (resolved).companion.leaveBelow: must be at least -100",
          notAnId("error: maps/wells.json: npcs[0] (resolved).companion.reactions[0].tag: ", "Bad")}},
        {"an override past a bound is the placement's alone", "maps/wells.json",
         [](ordered_json& m) { m["npcs"][0]["overrides"] = {{"aggroRange", 50}}; },
         {"error: maps/wells.json: npcs[0] (resolved).aggroRange: must be at most 40"}},
        {"an override's stat value outside its declaration", "maps/wells.json",
         [](ordered_json& m) { m["npcs"][0]["overrides"] = {{"attributes", {{{"id", "grit"}, {"value", 11}}}}}; },
         {"error: maps/wells.json: npcs[0] (resolved).attributes[0].value: must be 1 to 10"}},
        {"an override that doesn't read leaves the stored template, which passes", "maps/wells.json",
         [](ordered_json& m) { m["npcs"][0]["overrides"] = {{"level", "high"}, {"aggroRange", 50}}; },
         {"error: maps/wells.json: npcs[0].overrides.level: expected an integer, got string"}},
        {"a placement of no loaded template isn't resolved", "maps/wells.json",
         [](ordered_json& m) {
             m["npcs"][0]["template"] = "ghost";
             // This value gives an error on a placement whose template exists, so the empty result
             // shows that the resolved walk was skipped. The unknown template itself isn't
             // reported by these checks either.
             m["npcs"][0]["overrides"] = {{"aggroRange", 50}};
         },
         {}},
        {"a prefab's placements aren't resolved", "prefabs/well_head.json",
         [](ordered_json& p) {
             // The level of 0 would break the minimum of 1 if the placement were resolved, so it
             // would show up here as a finding.
             p["npcs"] = {{{"id", "guard"}, {"template", "warden"}, {"pos", {{"x", 0}, {"y", 1}}},
                           {"overrides", {{"level", 0}}}}};
         },
         {}},
    });
}

// A quest gets its field walk first and its stage graph check second, so one mistake can be
// reported by both, in different words. Removing the stages also reaches beyond the quest: the
// dialogue that sets stage 'asked' now names a stage that doesn't exist.
TEST(RecordChecks, QuestsWithTheirStageChecks) {
    expectFindings({
        {"no stages: the list's error, the quest's warning, and a dialogue setting a stage it lost",
         "quests/fix_pump.json", [](ordered_json& q) { q["stages"] = ordered_json::array(); },
         {"error: quests/fix_pump.json: stages: must not be empty",
          "warning: quests/fix_pump.json: stages: no final stage: the quest can never end",
          "error: dialogue/warden_greeting.json: nodes[1].effects.quests[0].stage: quest 'fix_pump' has no stage "
          "'asked'"}},
        {"a transition to nowhere; its condition is walked as it stands", "quests/fix_pump.json",
         [](ordered_json& q) {
             // The empty target is reported twice: the field walk misses a required id, and the
             // graph check finds no stage of that name.
             q["stages"][0]["advanceWhen"][0]["to"] = "";
             // This also fails twice, for the capital in "Pump" and for having a subject without a
             // comparison. Both field findings come before both graph findings.
             q["stages"][0]["advanceWhen"][0]["when"] = {{"var", "Pump"}};
         },
         {notAnId("error: quests/fix_pump.json: stages[0].advanceWhen[0].when.var: ", "Pump"),
          "error: quests/fix_pump.json: stages[0].advanceWhen[0].to: required id is empty",
          "error: quests/fix_pump.json: stages[0].advanceWhen[0].when: condition has a subject but no gte/lte/eq",
          "error: quests/fix_pump.json: stages[0].advanceWhen[0].to: no stage ''"}},
        {"targets far off their map get nothing from the fields", "quests/fix_pump.json",
         [](ordered_json& q) {
             // The first target's tile at (-900, 900) gets no line, since the field walk sets no
             // bounds on it. In the second, the unknown map and the malformed item id are
             // reported, while the empty label is accepted.
             q["stages"][1]["targets"] = {{{"map", "wells"}, {"tile", {{"x", -900}, {"y", 900}}}},
                                          {{"map", "dunes"}, {"label", ""}, {"done", {{"item", "Key"}}}}};
         },
         {"error: quests/fix_pump.json: stages[1].targets[1].map: unknown map 'dunes'",
          notAnId("error: quests/fix_pump.json: stages[1].targets[1].done.item: ", "Key")}},
    });
}

// These records combine a field walk with checks of the record as a whole, and the expected lists
// fix how the two follow each other. With the width cut to 3, for instance, the width's own error
// comes first, and then the places and the region that no longer fit are reported.
TEST(RecordChecks, SurveyMapItemsWorldStateDialoguesPerks) {
    expectFindings({
        {"survey map: a width below its bound leaves the places outside", "worldmap.json",
         [](ordered_json& w) { w["width"] = 3; },
         {"error: worldmap.json: width: must be at least 4", "error: worldmap.json: locations[0].pos: outside the survey map",
          "error: worldmap.json: locations[1].pos: outside the survey map",
          "error: worldmap.json: regions[0]: outside the survey map"}},
        {"survey map: fuel, start and an encounter", "worldmap.json",
         [](ordered_json& w) {
             // The region's encounter is reported before these two, although it is set last.
             w["fuel"] = {{"var", "fuel"}, {"perCell", -1}};
             // A start this far out gets no finding from the checks run here, so no expected line
             // mentions it.
             w["start"] = {{"x", 900}, {"y", 0}};
             // The text is this encounter's one fault; its id, map and spawn are there so that
             // nothing else about it is reported.
             w["regions"][0]["encounters"] = {{{"id", "storm"}, {"text", ""}, {"map", "wells"}, {"spawn", "gate"}}};
         },
         {"error: worldmap.json: regions[0].encounters[0].text: required field is empty",
          "error: worldmap.json: fuel.var: unknown world-state variable 'fuel'",
          "error: worldmap.json: fuel.perCell: must be at least 0"}},
        {"an item's sprite with a capital", "items/knife.json", [](ordered_json& i) { i["sprite"] = "Knife"; },
         {notAnId("error: items/knife.json: sprite: ", "Knife")}},
        {"every field of a chem that is present", "items/canteen.json",
         [](ordered_json& i) {
             // The bonus is reported for the capital in its id alone; the value of -900 draws no
             // range error.
             i["chem"] = {{"hours", 0}, {"bonuses", {{{"id", "Grit"}, {"value", -900}}}}, {"cleanDays", 0}};
         },
         {"error: items/canteen.json: chem.hours: must be at least 1",
          notAnId("error: items/canteen.json: chem.bonuses[0].id: ", "Grit"),
          "error: items/canteen.json: chem.cleanDays: must be at least 1"}},
        {"a weapon's fields and a use's effects", "items/knife.json",
         [](ordered_json& i) {
             i["weapon"]["apCost"] = 0;
             // Use comes before weapon in the report, whichever was edited first.
             i["use"] = {{"effects", {{"items", {{{"item", "axe"}}}}}}};
         },
         {"error: items/knife.json: use.effects.items[0].item: unknown item 'axe'",
          "error: items/knife.json: weapon.apCost: must be at least 1"}},
        {"world state: a variable id with a capital, a rule's delay past its bound", "worldstate.json",
         [](ordered_json& w) {
             // The new variable lands at index 9 because the sample game declares nine (0 to 8).
             // Adding or removing one there shifts the path expected below.
             w["variables"].push_back({{"id", "Tide"}, {"type", "int"}});
             // The largest delay allowed is 1000, so this is the first value to fail.
             w["rules"][0]["delayDays"] = 1001;
         },
         {notAnId("error: worldstate.json: variables[9].id: ", "Tide"),
          "error: worldstate.json: rules[0].delayDays: must be at most 1000"}},
        {"dialogue without nodes", "dialogue/warden_greeting.json",
         [](ordered_json& d) { d["nodes"] = ordered_json::array(); },
         {"error: dialogue/warden_greeting.json: nodes: must not be empty",
          "error: dialogue/warden_greeting.json: start: no node 'hello'"}},
        {"a choice's next with a capital: the walk's error, then the graph's", "dialogue/warden_greeting.json",
         [](ordered_json& d) { d["nodes"][0]["choices"][0]["next"] = "Pump"; },
         {notAnId("error: dialogue/warden_greeting.json: nodes[0].choices[0].next: ", "Pump"),
          "error: dialogue/warden_greeting.json: nodes[0].choices[0].next: no node 'Pump'",
          "warning: dialogue/warden_greeting.json: nodes[1]: node 'pump' can't be reached from the start"}},
        {"a check's skill that isn't declared", "dialogue/warden_greeting.json",
         [](ordered_json& d) { d["nodes"][0]["choices"][1]["check"] = {{"skill", "haggle"}, {"value", 101}}; },
         {"error: dialogue/warden_greeting.json: nodes[0].choices[1].check.skill: unknown skill 'haggle'",
          "error: dialogue/warden_greeting.json: nodes[0].choices[1].check.value: must be at most 100"}},
        {"an empty start: required, and nothing is reached", "dialogue/warden_greeting.json",
         [](ordered_json& d) { d["start"] = ""; },
         {"error: dialogue/warden_greeting.json: start: required id is empty",
          "warning: dialogue/warden_greeting.json: nodes[0]: node 'hello' can't be reached from the start",
          "warning: dialogue/warden_greeting.json: nodes[1]: node 'pump' can't be reached from the start"}},
        {"a perk without ranks", "perks/steady_hand.json", [](ordered_json& p) { p["ranks"] = ordered_json::array(); },
         {"error: perks/steady_hand.json: ranks: must not be empty"}},
        {"a perk's icon with a capital, a modifier of an undeclared attribute", "perks/steady_hand.json",
         [](ordered_json& p) {
             p["icon"] = "Hand";
             // The amount of 1 keeps the warning about a modifier of 0 out of the result, leaving
             // the undeclared attribute as the sole fault of this entry.
             p["ranks"][0]["effects"]["statModifiers"] = {{{"attribute", "luck"}, {"amount", 1}}};
             // The flourish's tier starts at 1, so 0 falls just below it.
             p["ranks"][0]["effects"]["deathFlourish"] = {{"tier", 0}};
         },
         {notAnId("error: perks/steady_hand.json: icon: ", "Hand"),
          "error: perks/steady_hand.json: ranks[0].effects.statModifiers[0].attribute: unknown attribute 'luck'",
          "error: perks/steady_hand.json: ranks[0].effects.deathFlourish.tier: must be at least 1"}},
    });
}

}  // namespace
}  // namespace bw::test
