// The validate-all pass over the sample game: one table of single changes, each with every finding
// it gives (severity, file, path, text), in the order the pass runs its steps; then all of them at
// once, which must give the same findings in the same order (one golden list of the pass's order and
// of the file each finding lands in).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/checks/validate_content.hpp"
#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

// The full wording of the finding for a condition with more than one subject, shared by the
// ending-slide row and the sign-line row. Findings are compared as whole strings, so a subject
// added to this message, or a changed order of the names, has to be copied here.
constexpr const char* kTwoSubjects =
    "a condition must be exactly one of all/any/none or one subject (attribute, skill, perk, var, item, quest, "
    "faction, companion, background, equipped, tag, placed, zone, met, visited, dead, stat)";

// One row of the table. apply takes the source by value and returns the changed one, so a row can
// run on a fresh sample or be chained after others. expected is the complete output, not a
// selection: an empty list means the change must give no finding.
struct Change {
    const char* name;  // what the finding guards against
    std::function<MemorySource(MemorySource)> apply;
    Lines expected;
};

using Edit = std::function<void(ordered_json&)>;

// One line each, so a failure shows the difference line by line.
std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Gives back a function that does the change later, when a test calls it with a source. path and
// change are captured by copy, because the arguments built inside the table are gone by then.
std::function<MemorySource(MemorySource)> edit(const std::string& path, Edit change) {
    return [path, change](MemorySource game) { return withChangedFile(std::move(game), path, change); };
}

// Like edit, but takes the whole text of a file instead of a change to its parsed JSON. The text
// is captured by copy for the same reason.
std::function<MemorySource(MemorySource)> add(const std::string& path, const std::string& text) {
    return [path, text](MemorySource game) { return withFile(std::move(game), path, text); };
}

// In the order of the pass: config.json (fields, then its own checks), factions, palettes, tiles,
// objects, mumbling voices, NPC templates, maps (own checks, exits, resolved placements), prefabs,
// stats, dialogue minigames, quests, cross-file references, achievements, the survey map, death
// styles, items, the world state, dialogues, perks; within a table, by id. No two changes touch
// the same value, so together they give exactly the findings of each alone.
std::vector<Change> changes() {
    // One byte more than the 60 that the row before its use shows as fitting, hence the "61
    // characters" in the warning. The lambda captures it by copy, since this local ends when
    // changes() returns. In the combined run it replaces the 60-byte label, so those two rows must
    // keep their order.
    const std::string longLabel(61, 'x');
    return {
        {"a config reference to a missing map",
         edit("config.json", [](ordered_json& c) { c["startMap"] = "nowhere"; }),
         {"error: config.json: startMap: unknown map 'nowhere'"}},
        {"a player look that can't be built",
         edit("config.json",
              [](ordered_json& c) {
                  // The doubled braces make groups an array of one object: a braced list of pairs
                  // that each start with a string becomes a JSON object, and the list around it an
                  // array. All four findings come from what is left out (options, sprite, a group
                  // for the body), not from a wrong value.
                  c["playerLook"] = {{"groups", {{{"id", "hair"}, {"name", "Hair"}}}}};
              }),
         {"error: config.json: playerLook.groups[0].options: must not be empty",
          "error: config.json: playerLook.sprite: the figure sets need a name to start from",
          "error: config.json: playerLook.groups: no group picks the body",
          "error: config.json: playerLook.groups[0]: a group with nothing to pick"}},
        {"XP thresholds that fall or stand still",
         edit("config.json",
              [](ordered_json& c) {
                  // Each threshold is compared with the one before it, and equal counts as not
                  // increasing: 300 after 300 fails at [1], 200 after 300 fails at [2]. The first
                  // has nothing before it and gives no finding.
                  c["levelXp"] = {300, 300, 200};
              }),
         {"error: config.json: levelXp[1]: XP thresholds must increase",
          "error: config.json: levelXp[2]: XP thresholds must increase"}},
        {"a tier that refuses to talk without a line (a warning)",
         edit("config.json",
              [](ordered_json& c) {
                  // refuseLine is left out on purpose, which gives only a warning. The expected
                  // index 2 rests on the sample having two tiers already, so a tier added to the
                  // sample shifts it.
                  c["reputation"].push_back({{"id", "feared"}, {"name", "Feared"}, {"min", 50}, {"refusesTalk", true}});
              }),
         {"warning: config.json: reputation[2].refuseLine: refuses to talk but has no line"}},
        {"an ending slide's condition with two subjects",
         edit("config.json",
              [](ordered_json& c) {
                  // var with its eq makes one complete subject, and skill is the second one that
                  // breaks the condition. The outer braces make ending an array of one slide,
                  // hence ending[0].
                  c["ending"] = {
                      {{"text", "The end."}, {"when", {{"var", "pump_fixed"}, {"eq", 1}, {"skill", "locks"}}}}};
              }),
         {std::string("error: config.json: ending[0].when: ") + kTwoSubjects}},
        {"a body plan and a zone declared twice",
         edit("config.json",
              [](ordered_json& c) {
                  // The plan repeats the id of the sample's first one and also holds the same zone
                  // twice. Both findings are expected, so a plan already reported as a duplicate
                  // still has its zones checked.
                  c["combat"]["bodyPlans"].push_back(
                      {{"id", "human"},
                       {"zones", {{{"id", "head"}, {"name", "Head"}}, {{"id", "head"}, {"name", "Head"}}}}});
              }),
         {"error: config.json: combat.bodyPlans[1].id: duplicate body plan 'human'",
          "error: config.json: combat.bodyPlans[1].zones[1].id: duplicate zone 'head'"}},
        {"a price variable that isn't an int",
         edit("config.json", [](ordered_json& c) { c["priceVar"] = "mood"; }),
         {"error: config.json: priceVar: 'mood' must be an int variable (percent)"}},
        {"a faction without a name",
         edit("factions/wardens.json", [](ordered_json& f) { f["name"] = ""; }),
         {"error: factions/wardens.json: name: required field is empty"}},
        {"a colour that isn't hex",
         edit("palettes.json",
              [](ordered_json& p) {
                  // Two digits after the # where the check wants six or eight. The colour is
                  // appended after the three of the sample's first palette, which gives the index
                  // 3.
                  p["palettes"][0]["colors"].push_back({{"role", "grey"}, {"hex", "#12"}});
              }),
         {"error: palettes.json: palettes[0].colors[3].hex: '#12' is not #RRGGBB or #RRGGBBAA"}},
        {"a tile cheaper to cross than open ground",
         edit("tiles/sand.json", [](ordered_json& t) { t["moveCost"] = 50; }),
         {"error: tiles/sand.json: moveCost: must be at least 100"}},
        {"an empty minigame is a hold",
         edit("objects/lamp.json", [](ordered_json& o) { o["task"] = {{"verb", "Trim"}, {"minigame", ""}}; }), {}},
        {"an object's task with an unknown minigame and shapeless conditions",
         edit("objects/pump.json",
              [](ordered_json& o) {
                  // For an object's task the message carries a hint in parentheses. The rows for a
                  // lock skill and for a dialogue choice expect the same message without it, so
                  // the three texts can't be merged into one constant.
                  o["task"]["minigame"] = "welding";
                  // Replaces the whole condition with a bare subject. One subject is the right
                  // number, so the finding is about the missing comparison and not the
                  // kTwoSubjects text.
                  o["task"]["when"] = {{"var", "pump_fixed"}};
                  // Adds a second subject to the condition the sign line already has in the
                  // sample, instead of replacing it. If the sample's line lost its own condition,
                  // this edit would leave a single subject and another finding.
                  o["sign"]["lines"][0]["when"]["skill"] = "locks";
              }),
         {"error: objects/pump.json: task.minigame: no minigame 'welding' (see kMinigames; empty: a hold)",
          "error: objects/pump.json: task.when: condition has a subject but no gte/lte/eq",
          std::string("error: objects/pump.json: sign.lines[0].when: ") + kTwoSubjects}},
        {"mumbling voices declared twice or named but missing",
         edit("config.json",
              [](ordered_json& c) {
                  // This row edits config.json but stands after the objects, because the voices
                  // are checked in a step of their own. Moved up to the other config.json rows, it
                  // would put its findings in the wrong place in the combined run.
                  c["mumbles"] = {{{"id", "low"}, {"clips", "low_a"}}, {{"id", "low"}, {"clips", "low_b"}}};
                  // "low" is found although it is declared twice, so only the second entry,
                  // "high", is reported.
                  c["ordinaryMumbles"] = {"low", "high"};
              }),
         {"error: config.json: mumbles[1].id: duplicate mumble 'low'",
          "error: config.json: ordinaryMumbles[1]: no mumble 'high' in mumbles"}},
        {"a template's stats out of range and a voice config.json lacks",
         edit("npcs/player.json",
              [](ordered_json& n) {
                  n["attributes"] = {{{"id", "grit"}, {"value", 70}}};
                  // The voice has to be absent both from the sample and from the mumbles list that
                  // the previous row writes. Otherwise this finding would appear when the row runs
                  // alone and vanish in the combined run, or the other way round.
                  n["mumble"] = "hum";
              }),
         {"error: npcs/player.json: attributes[0].value: must be 1 to 10",
          "error: npcs/player.json: mumble: no mumble 'hum' in config.json mumbles"}},
        {"a template's body plan config.json lacks (not repeated for its placements)",
         edit("npcs/warden.json", [](ordered_json& n) { n["body"] = "horse"; }),
         {"error: npcs/warden.json: body: no body plan 'horse' in config.json combat.bodyPlans"}},
        {"an exit into a prefab is left to the field check of its map",
         edit("maps/wells.json",
              [](ordered_json& m) {
                  // "well_head" is the id of a prefab. Prefabs are not maps an exit can lead to,
                  // so the id is reported as an unknown map.
                  m["exits"][0]["targetMap"] = "well_head";
                  // No finding is expected for this spawn: with the target map unknown, there is
                  // no map in which to look it up, and one mistake gives one line.
                  m["exits"][0]["targetSpawn"] = "nowhere";
              }),
         {"error: maps/wells.json: exits[0].targetMap: unknown map 'well_head'"}},
        {"a map's own check",
         edit("maps/wells.json",
              [](ordered_json& m) {
                  // Appended behind the sample's only spawn point, so it becomes spawns[1].
                  // Nothing refers to "far", so its bad position has no further findings.
                  m["spawns"].push_back({{"id", "far"}, {"pos", {{"x", 9}, {"y", 9}}}});
              }),
         {"error: maps/wells.json: spawns[1].pos: outside the map"}},
        {"an exit to a spawn point its map lacks",
         edit("maps/wells.json",
              [](ordered_json& m) {
                  // The exit leads back to its own map, which exists, so the missing spawn point
                  // is the only thing wrong with it. It is appended because an earlier row already
                  // breaks exits[0], and in the combined run both findings have to show.
                  m["exits"].push_back(
                      {{"id", "back"}, {"pos", {{"x", 5}, {"y", 2}}}, {"targetMap", "wells"}, {"targetSpawn", "dock"}});
              }),
         {"error: maps/wells.json: exits[1].targetSpawn: map 'wells' has no spawn point 'dock'"}},
        {"a placement whose overrides break the template",
         edit("maps/wells.json",
              [](ordered_json& m) {
                  // The limit of 40 is checked on the template with the overrides laid over it.
                  // The finding therefore lands in the map's file, at the placement, with
                  // "(resolved)" in its path, and not in the template's file.
                  m["npcs"][0]["overrides"] = {{"aggroRange", 50}};
              }),
         {"error: maps/wells.json: npcs[0] (resolved).aggroRange: must be at most 40"}},
        {"a prefab's own check",
         edit("prefabs/well_head.json",
              [](ordered_json& p) {
                  // The finding says "outside the map" for a prefab too, in the same words as for
                  // the spawn point in maps/wells.json. Only the file name tells the two apart.
                  p["objects"][0]["pos"] = {{"x", 5}, {"y", 5}};
              }),
         {"error: prefabs/well_head.json: objects[0].pos: outside the map"}},
        {"a lock skill with an unknown minigame (no hint)",
         edit("stats.json", [](ordered_json& s) { s["skills"][1]["minigame"] = "lockpick"; }),
         {"error: stats.json: skills[1].minigame: no minigame 'lockpick'"}},
        {"a dialogue choice with an unknown minigame",
         edit("dialogue/warden_greeting.json",
              [](ordered_json& d) { d["nodes"][0]["choices"][1]["minigame"] = "cards"; }),
         {"error: dialogue/warden_greeting.json: nodes[0].choices[1].minigame: no minigame 'cards'"}},
        {"a quest without a title",
         edit("quests/fix_pump.json", [](ordered_json& q) { q["title"] = ""; }),
         {"error: quests/fix_pump.json: title: required field is empty"}},
        {"a stage the journal can't show (a warning)",
         edit("quests/fix_pump.json", [](ordered_json& q) { q["stages"][1]["log"] = ""; }),
         {"warning: quests/fix_pump.json: stages[1].log: no log entry: the player won't see this stage in the "
          "journal"}},
        {"an objective printing a variable that doesn't exist, twice",
         edit("quests/fix_pump.json",
              [](ordered_json& q) { q["stages"][0]["objective"] = "{npc} owes {water_price}, {npc}"; }),
         {"error: quests/fix_pump.json: stages[0].objective: no variable 'npc' to show",
          "error: quests/fix_pump.json: stages[0].objective: no variable 'npc' to show"}},
        {"a step label of 60 bytes fits",
         edit("quests/fix_pump.json",
              [](ordered_json& q) { q["stages"][0]["targets"][0]["label"] = std::string(60, 'x'); }),
         {}},
        {"a step label too long for the HUD (a warning)",
         edit("quests/fix_pump.json", [longLabel](ordered_json& q) { q["stages"][0]["targets"][0]["label"] = longLabel; }),
         {"warning: quests/fix_pump.json: stages[0].targets[0].label: a step is a few words (it's on the HUD): 61 "
          "characters"}},
        {"a step pointing at someone the map doesn't have",
         edit("quests/fix_pump.json", [](ordered_json& q) { q["stages"][0]["targets"][0]["instance"] = "ghost"; }),
         {"error: quests/fix_pump.json: stages[0].targets[0].instance: map 'wells' has no NPC or object 'ghost'"}},
        {"a step pointing off the map (a placement id is found among the NPCs too)",
         edit("quests/fix_pump.json",
              [](ordered_json& q) {
                  // Takes index 1 behind the sample's single target and gives no finding, because
                  // the id "osk" is found on the map. It shows that placement ids are accepted as
                  // well as the names the sample uses.
                  q["stages"][0]["targets"].push_back({{"map", "wells"}, {"instance", "osk"}});
                  // Index 2, the only one of the two new targets to be reported. Column 6 is
                  // already off the map, while the exit added further up at column 5 is accepted.
                  q["stages"][0]["targets"].push_back({{"map", "wells"}, {"tile", {{"x", 6}, {"y", 0}}}});
              }),
         {"error: quests/fix_pump.json: stages[0].targets[2].tile: off map 'wells'"}},
        {"a cross-file reference to a stage the quest lacks",
         edit("dialogue/warden_greeting.json",
              [](ordered_json& d) { d["nodes"][1]["effects"]["quests"][0]["stage"] = "later"; }),
         {"error: dialogue/warden_greeting.json: nodes[1].effects.quests[0].stage: quest 'fix_pump' has no stage "
          "'later'"}},
        {"an achievement nothing earns",
         add("achievements/idle.json", R"({"schemaVersion": 1, "id": "idle", "name": "Idle", "description": "Wait.", "category": "story"})"),
         {"error: achievements/idle.json: when: nothing earns it: give it a condition, a counter, or both"}},
        {"a counter with no count to reach",
         edit("achievements/pump_fixed.json",
              [](ordered_json& a) {
                  // Without its condition the achievement rests on the counter alone. The counter
                  // is still a way to earn it, so the finding is about the absent count and not
                  // the "nothing earns it" of the row before.
                  a.erase("when");
                  a["counter"] = "repairs";
              }),
         {"error: achievements/pump_fixed.json: count: a counter needs a count of at least 1"}},
        {"a survey location off the survey map",
         edit("worldmap.json",
              [](ordered_json& w) {
                  w["locations"][0]["pos"] = {{"x", 50}, {"y", 5}};
              }),
         {"error: worldmap.json: locations[0].pos: outside the survey map"}},
        {"a rare death style below tier 3 (a warning)",
         edit("death_styles/slump.json", [](ordered_json& s) { s["rare"] = true; }),
         {"warning: death_styles/slump.json: rare: rare styles only show up at tier 3"}},
        {"a thrown weapon may stack",
         add("items/bolt.json", R"({"schemaVersion": 1, "id": "bolt", "name": "Bolt", "color": "land.rock", "equip": "weapon",
             "stackSize": 20, "weapon": {"skill": "blades", "thrown": true}})"),
         {}},
        {"a chem naming stats nobody has",
         edit("items/canteen.json",
              [](ordered_json& i) {
                  // Each list pairs a known id with an unknown one: grit is an attribute and locks
                  // a skill, and both pass, so ids are looked up in both tables. The path stops at
                  // chem without an index, so the quoted id is what tells the two findings apart.
                  // Rows for items stand in id order (bolt, canteen, club, hat, knife, vest,
                  // weed), and a new one must go in its place.
                  i["chem"] = {{"bonuses", {{{"id", "grit"}, {"value", 1}}, {{"id", "luck"}, {"value", 1}}}},
                               {"withdrawal", {{{"id", "locks"}, {"value", -1}}, {{"id", "calm"}, {"value", -1}}}}};
              }),
         {"error: items/canteen.json: chem: unknown skill or attribute 'luck'",
          "error: items/canteen.json: chem: unknown skill or attribute 'calm'"}},
        {"a weapon slot without a weapon (a warning)",
         add("items/club.json", R"({"schemaVersion": 1, "id": "club", "name": "Club", "color": "land.rock", "equip": "weapon"})"),
         {"warning: items/club.json: equip: weapon slot without a weapon component: fights as if unarmed"}},
        {"a worn slot without armour (a warning)",
         add("items/hat.json", R"({"schemaVersion": 1, "id": "hat", "name": "Hat", "color": "land.rock", "equip": "head"})"),
         {"warning: items/hat.json: equip: worn, but no armour component: does nothing"}},
        {"a worn item that stacks (a warning)",
         edit("items/knife.json", [](ordered_json& i) { i["stackSize"] = 3; }),
         {"warning: items/knife.json: stackSize: equippable items normally don't stack"}},
        {"a weapon whose damage runs backwards",
         edit("items/knife.json", [](ordered_json& i) { i["weapon"]["damageMin"] = 5; }),
         {"error: items/knife.json: weapon.damageMax: less than damageMin"}},
        {"armour naming an unknown stat",
         add("items/vest.json", R"({"schemaVersion": 1, "id": "vest", "name": "Vest", "color": "land.rock", "equip": "armor",
             "armor": {"skills": [{"id": "blades", "value": 1}, {"id": "charm", "value": 1}]}})"),
         {"error: items/vest.json: armor.skills: unknown skill or attribute 'charm'"}},
        {"a chem nobody can take",
         add("items/weed.json", R"({"schemaVersion": 1, "id": "weed", "name": "Weed", "color": "land.rock", "chem": {}})"),
         {"error: items/weed.json: chem: a chem needs a use (that's how it's taken)"}},
        {"an enum default past its values",
         edit("worldstate.json", [](ordered_json& w) { w["variables"][2]["default"] = 5; }),
         {"error: worldstate.json: variables[2].default: default is not an index into values"}},
        {"a dialogue choice leading nowhere",
         edit("dialogue/warden_greeting.json", [](ordered_json& d) { d["nodes"][0]["choices"][1]["next"] = "gone"; }),
         {"error: dialogue/warden_greeting.json: nodes[0].choices[1].next: no node 'gone'"}},
        {"a perk excluding itself",
         edit("perks/steady_hand.json", [](ordered_json& p) { p["exclusiveWith"] = {"steady_hand"}; }),
         {"error: perks/steady_hand.json: exclusiveWith[0]: a perk can't exclude itself"}},
    };
}

// The base of the whole table: since each row lists its complete output, a finding in the
// untouched sample would turn up in every row. Loading already runs the pass, so db.diagnostics is
// checked first, and then a direct call that fills a new list.
TEST(ValidateContent, TheSampleGameGivesNoFinding) {
    const ContentDB db(sampleGameInMemory());
    EXPECT_EQ(diagnosticLines(db.diagnostics), Lines{});
    Diagnostics again;
    validateContent(db, again);
    EXPECT_EQ(diagnosticLines(again), Lines{});
}

// Nothing to load still leaves the defaults, and every step runs over them: the configuration lacks
// the player's template and spawn, and a game needs a palette.
TEST(ValidateContent, AnEmptySourceIsCheckedThroughItsDefaults) {
    // The braces matter: with MemorySource() in their place, this line would declare a function
    // instead of an object.
    const ContentDB db(MemorySource{});
    // The two missing files are reported first, while loading, and then the findings over the
    // defaults in pass order. No other file is reported as missing, so a source without
    // stats.json, worldmap.json or worldstate.json draws no line about them.
    EXPECT_EQ(diagnosticLines(db.diagnostics), (Lines{"error: config.json: file not found",
                                                      "error: palettes.json: file not found",
                                                      "error: config.json: playerTemplate: required id is empty",
                                                      "error: config.json: playerSpawn: required id is empty",
                                                      "error: palettes.json: palettes: must not be empty"}));
}

// A file named just ".json" files its map under the empty id; a reference that names no map (an
// exit to the survey map, a step with only a label, a place or an encounter without a map, a
// journey without one) must still name nothing, not that map.
TEST(ValidateContent, AnEmptyMapIdNamesNoMapEvenWhenOneIsFiledUnderIt) {
    MemorySource game = sampleGameInMemory();
    game = withFile(std::move(game), "maps/.json", R"({"schemaVersion": 1})");
    // A spawn point beside an empty map id is what could start a lookup. If the empty id were
    // taken as a name, the result would read like "map '' has no spawn point 'gate'".
    game = withChangedFile(std::move(game), "maps/wells.json",
                           [](ordered_json& m) { m["exits"][0]["targetSpawn"] = "gate"; });
    game = withChangedFile(std::move(game), "quests/fix_pump.json", [](ordered_json& q) {
        // This step has a label and no map key at all, while the journey below spells out an empty
        // one. Both forms must count as naming no map.
        q["stages"][0]["targets"].push_back({{"label", "Look around"}});
        q["stages"][0]["effects"]["travel"] = {{"map", ""}, {"spawn", "gate"}};
    });
    game = withChangedFile(std::move(game), "worldmap.json", [](ordered_json& w) {
        // The place names a spawn point but no map, the same trap as the exit above. The encounter
        // below has no map either.
        w["locations"].push_back({{"id", "camp"}, {"name", "Camp"}, {"pos", {{"x", 1}, {"y", 1}}}, {"spawn", "tent"}});
        w["regions"][0]["encounters"] = {{{"id", "dust"}, {"text", "Dust blows by."}}};
    });
    const ContentDB db(game);
    // Without a map filed under the empty id there would be nothing to confuse the references
    // with, and the check below would hold for no reason. So the test stops here if the loader no
    // longer takes the id from the file name this way.
    ASSERT_TRUE(db.maps.contains(""));
    Lines aboutTheEmptyId;
    // Other findings are let through, since the nearly empty map file may give some of its own.
    // The filter depends on messages that quote the id as map '', so it has to follow if that
    // wording changes.
    for (const std::string& line : diagnosticLines(db.diagnostics))
        if (line.find("map ''") != std::string::npos) aboutTheEmptyId.push_back(line);
    EXPECT_EQ(aboutTheEmptyId, Lines{});
}

// Each row starts from a new copy of the sample, so no row sees another's change. EXPECT lets the
// loop go on after a mismatch, and the row's name says which one failed.
TEST(ValidateContent, EachChangeGivesItsFindings) {
    for (const Change& change : changes()) {
        const ContentDB db(change.apply(sampleGameInMemory()));
        EXPECT_EQ(diagnosticLines(db.diagnostics), change.expected) << change.name;
    }
}

// The expected lists are joined in table order, so the order of the rows is itself what is tested
// here. A row in the wrong place passes the test above and fails this one.
TEST(ValidateContent, AllChangesTogetherGiveEveryFindingInThePassOrder) {
    MemorySource game = sampleGameInMemory();
    Lines golden;
    for (const Change& change : changes()) {
        // The changed source goes on to the next row, so each edit meets the files as the earlier
        // rows left them. An edit that replaces a whole list can wipe out what an earlier row put
        // there.
        game = change.apply(std::move(game));
        golden.insert(golden.end(), change.expected.begin(), change.expected.end());
    }
    const ContentDB db(game);
    EXPECT_EQ(joined(diagnosticLines(db.diagnostics)), joined(golden));

    // The pass reads the database only: run again into another list, it says the same.
    Diagnostics again;
    validateContent(db, again);
    EXPECT_EQ(joined(diagnosticLines(again)), joined(golden));
}

}  // namespace
}  // namespace bw::test
