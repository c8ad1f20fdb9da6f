// Cross-file reference checks of conditions and effects: the walk's order and the file each finding
// is reported in, pinned by one golden list; then what each single check accepts and refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/record_checks_support.hpp"

namespace bw::test {
namespace {

// Each test loads an in-memory game into a ContentDB, runs a check that gathers findings in a
// Diagnostics, and compares those, flattened to lines by diagnosticLines, with an exact list, so
// order counts as much as wording. The golden test runs validateQuestReferences over a game broken
// in many files at once. The table test sends one world rule at a time through ruleLines, where a
// finding can only come from that rule or the fixture around it. The last test calls
// validateEffectRefs directly with a file and path of its own.
constexpr const char* kNoCompanion = "' has no companion component (and no capture component)";

// The sample game with a finding planted in every walk, and two records in the tables where the
// order of ids shows: a trader who can't be a companion and a captive who can be taken, a dialogue
// sorted before the warden's, a second map, a sign on the lamp.
MemorySource gameWithBadReferences() {
    // Each withChangedFile call below takes the game by move and hands back the edited one, so its
    // result must be assigned before the next edit. The order of these edits doesn't shape the
    // golden list: the pump is changed before the lamp, yet the lamp is reported first.
    MemorySource game = sampleGameInMemory();
    // With neither a companion nor a capture block, the trader is refused wherever an effect or
    // condition treats it as a companion. Giving it either block would remove the golden lines
    // that name it.
    game.add("npcs/trader.json", R"({"schemaVersion": 1, "id": "trader", "name": "T", "voice": "V", "color": "ui.black"})");
    // An empty capture block is enough to count. The yard's condition on this captive has to pass,
    // which shows as the absence of a line for npcs[0] there.
    game.add("npcs/captive.json", R"({"schemaVersion": 1, "id": "captive", "name": "C", "voice": "V",
        "color": "ui.black", "capture": {}})");
    // Three findings in one node fix the order inside a dialogue: the node's effects, then a
    // choice's effects, then its showWhen. The showWhen names a quest but no stage, so the stage
    // is looked up as an empty string and reported as ''.
    game.add("dialogue/a_talk.json", R"({"schemaVersion": 1, "id": "a_talk", "start": "n", "nodes": [
        {"id": "n", "text": "N", "effects": {"dismiss": "trader"},
         "choices": [{"text": "C", "effects": {"cinematic": "intro"}, "showWhen": {"quest": "fix_pump"}}]}]})");
    game = withChangedFile(std::move(game), "maps/wells.json", [](ordered_json& m) {
        // The enum exists but lacks this value, so the finding lands on the 'is' field, not on the
        // condition as a whole.
        m["objects"][0]["visibleWhen"] = {{"var", "mood"}, {"is", "stormy"}};
        // A variable with nothing to compare against is a fault of shape, reported at the
        // condition itself. It shows that the walk over map placements checks shape along with
        // references.
        m["npcs"][0]["visibleWhen"] = {{"var", "pump_fixed"}};
        m["items"][0]["visibleWhen"] = {{"faction", "wardens"}, {"is", "revered"}};
        // An overlay's own condition is reported before those of the objects it adds. Inside
        // 'any', only entry 0 is at fault; entry 1 names a stage that exists and must stay silent,
        // so the index in the path is really tested.
        m["overlays"] = {{{"id", "o"},
                          {"when", {{"any", {{{"companion", "trader"}, {"gte", 1}}, {{"quest", "fix_pump"}, {"stage", "done"}}}}}},
                          {"objects", {{{"id", "o1"}, {"template", "lamp"}, {"pos", {{"x", 1}, {"y", 1}}},
                                        {"visibleWhen", {{"var", "water_price"}, {"is", "cheap"}}}}}}}};
        // Both halves of the trigger are wrong, which pins its effects as reported before its
        // condition, although the condition is a plain sibling field.
        m["triggers"][0]["effects"] = {{"quests", {{{"quest", "fix_pump"}, {"stage", "over"}}}}};
        m["triggers"][0]["when"] = {{"none", {{{"faction", "wardens"}, {"is", "revered"}}}}};
    });
    // The second map tells two possible orders apart. Its item is reported before the triggers of
    // wells, so the placements of both maps are walked before the triggers of either. The travel
    // effect points back at wells, and its missing spawn is reported under the yard, the file that
    // holds the effect, not under the map that lacks the spawn.
    game.add("maps/yard.json", R"({"schemaVersion": 1, "id": "yard", "name": "Yard", "palette": "land", "width": 2,
        "height": 2, "npcs": [{"id": "c", "template": "captive", "pos": {"x": 0, "y": 0},
                               "visibleWhen": {"companion": "captive", "gte": 1}}],
        "items": [{"id": "i", "item": "knife", "pos": {"x": 1, "y": 1},
                   "visibleWhen": {"quest": "fix_pump", "stage": "later"}}],
        "triggers": [{"id": "t", "effects": {"travel": {"map": "wells", "spawn": "dock"}}}]})");
    // The capital T is the fault: "tense" is a value of mood, as the table test below relies on,
    // so enum values are matched with case.
    game = withChangedFile(std::move(game), "objects/pump.json", [](ordered_json& o) {
        o["sign"]["lines"][0]["when"] = {{"var", "mood"}, {"is", "Tense"}};
    });
    game = withChangedFile(std::move(game), "objects/lamp.json", [](ordered_json& o) {
        o["sign"] = {{"lines", {{{"text", "x"}},
                                {{"text", "y"}, {"when", {{"quest", "fix_pump"}, {"stage", "not_started"}}}},
                                {{"text", "z"}, {"when", {{"companion", "trader"}, {"gte", 1}}}}}}};
    });
    // The condition holds a real value of mood, leaving the effect as the rule's only finding:
    // 'to' names an enum value, and water_price isn't an enum.
    game = withChangedFile(std::move(game), "worldstate.json", [](ordered_json& w) {
        w["rules"][0]["effects"] = {{"vars", {{{"var", "water_price"}, {"to", "low"}}}}};
        w["rules"][0]["when"] = {{"var", "mood"}, {"is", "calm"}};
    });
    game = withChangedFile(std::move(game), "items/canteen.json", [](ordered_json& i) {
        i["use"]["effects"] = {{"approval", {{{"companion", "trader"}, {"add", 1}}}}};
    });
    // Four faults in one stage pin its order: effects, then the advanceWhen entries, then each
    // target's 'when' before its 'done'. The value "x" is used for both a variable and a tier, so
    // the two messages show which lookup was made.
    game = withChangedFile(std::move(game), "quests/fix_pump.json", [](ordered_json& q) {
        q["stages"][0]["effects"] = {{"release", "trader"}};
        q["stages"][0]["advanceWhen"][0]["when"] = {{"all", {{{"quest", "fix_pump"}, {"stage", "nope"}}}}};
        q["stages"][0]["targets"][0]["when"] = {{"var", "mood"}, {"is", "x"}};
        q["stages"][0]["targets"][0]["done"] = {{"faction", "wardens"}, {"is", "x"}};
    });
    return game;
}

TEST(ValidateQuestReferences, WalksEveryKindOfFileInItsOrderAndReportsUnderEachFile) {
    const ContentDB db(gameWithBadReferences());
    Diagnostics diagnostics;
    validateQuestReferences(db, diagnostics);
    // The kinds follow one another as dialogues, map placements, map triggers, object signs, world
    // rules, items and quests. Within a kind, files go by id: wells before yard, lamp before pump.
    // A change to the walk that only reorders findings fails here too. The std::string around some
    // first halves is needed because two char pointers can't be added, and those halves leave a
    // quote open that kNoCompanion closes.
    const Lines golden = {
        std::string("error: dialogue/a_talk.json: nodes[0].effects.dismiss: 'trader") + kNoCompanion,
        "error: dialogue/a_talk.json: nodes[0].choices[0].effects.cinematic: no cinematic 'intro' in config.json",
        "error: dialogue/a_talk.json: nodes[0].choices[0].showWhen.stage: quest 'fix_pump' has no stage ''",
        "error: maps/wells.json: objects[0].visibleWhen.is: 'mood' has no value 'stormy'",
        "error: maps/wells.json: npcs[0].visibleWhen: condition has a subject but no gte/lte/eq",
        "error: maps/wells.json: items[0].visibleWhen.is: no reputation tier 'revered' in config.json",
        std::string("error: maps/wells.json: overlays[0].when.any[0].companion: 'trader") + kNoCompanion,
        "error: maps/wells.json: overlays[0].objects[0].visibleWhen.is: 'water_price' is not an enum",
        "error: maps/yard.json: items[0].visibleWhen.stage: quest 'fix_pump' has no stage 'later'",
        "error: maps/wells.json: triggers[0].effects.quests[0].stage: quest 'fix_pump' has no stage 'over'",
        "error: maps/wells.json: triggers[0].when.none[0].is: no reputation tier 'revered' in config.json",
        "error: maps/yard.json: triggers[0].effects.travel.spawn: no spawn 'dock' on map 'wells'",
        std::string("error: objects/lamp.json: sign.lines[2].when.companion: 'trader") + kNoCompanion,
        "error: objects/pump.json: sign.lines[0].when.is: 'mood' has no value 'Tense'",
        "error: worldstate.json: rules[0].effects.vars[0].to: 'water_price' is not an enum",
        std::string("error: items/canteen.json: use.effects.approval[0].companion: 'trader") + kNoCompanion,
        std::string("error: quests/fix_pump.json: stages[0].effects.release: 'trader") + kNoCompanion,
        "error: quests/fix_pump.json: stages[0].advanceWhen[0].when.all[0].stage: quest 'fix_pump' has no stage "
        "'nope'",
        "error: quests/fix_pump.json: stages[0].targets[0].when.is: 'mood' has no value 'x'",
        "error: quests/fix_pump.json: stages[0].targets[0].done.is: no reputation tier 'x' in config.json",
    };
    EXPECT_EQ(diagnosticLines(diagnostics), golden);
}

TEST(ValidateQuestReferences, TheSampleGameAndAPrefabsPlacementsPass) {
    // The same "stormy" that is refused on an object of wells is planted in a prefab's file, next
    // to a second subject and no stage. The empty result shows that this walk doesn't report on
    // the placements inside a prefab's own file.
    MemorySource game = withChangedFile(sampleGameInMemory(), "prefabs/well_head.json", [](ordered_json& p) {
        p["objects"][0]["visibleWhen"] = {{"var", "mood"}, {"is", "stormy"}, {"quest", "fix_pump"}};
    });
    const ContentDB db(game);
    Diagnostics diagnostics;
    validateQuestReferences(db, diagnostics);
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{});
}

// One world rule's condition and outcome, in a game whose configuration has the cinematic "dawn".
Lines ruleLines(const char* rule) {
    MemorySource game = withChangedFile(sampleGameInMemory(), "config.json", [](ordered_json& c) {
        c["cinematics"] = {{{"id", "dawn"}, {"cards", {{{"text", "Dawn."}}}}}};
    });
    // Ann has only a companion block and the captive only a capture block, so the accepting case
    // can try both ways of qualifying.
    game.add("npcs/ann.json", R"({"schemaVersion": 1, "id": "ann", "name": "A", "voice": "V", "color": "ui.black",
        "companion": {}})");
    game.add("npcs/captive.json", R"({"schemaVersion": 1, "id": "captive", "name": "C", "voice": "V",
        "color": "ui.black", "capture": {}})");
    // array() spelled out: clang reads {one json value} as a copy of it, gcc as a one-element array.
    game = withChangedFile(std::move(game), "worldstate.json",
                           [rule](ordered_json& w) { w["rules"] = ordered_json::array({ordered_json::parse(rule)}); });
    const ContentDB db(game);
    Diagnostics diagnostics;
    validateQuestReferences(db, diagnostics);
    return diagnosticLines(diagnostics);
}

TEST(ValidateQuestReferences, WhatEachCheckAcceptsAndRefuses) {
    struct Case {
        const char* name;
        const char* rule;
        Lines lines;
    };
    // The first case has to be silent throughout: it pairs 'to' with an enum and 'set' with
    // pump_fixed, since only 'to' needs an enum. Unknown ids are silent as well, so a misspelt
    // quest isn't reported twice, once for itself and once for its stage. An omitted stage or
    // spawn is still looked up, as ''. In the nested case 'any' stands before 'quest' in the text,
    // yet when.stage comes first, because a node's own fields are checked before its children;
    // "Known" then fails at any[1].none[0], differing from "known" by case alone.
    const std::vector<Case> cases = {
        {"companions, captives, stages, enum values, tiers and a cinematic that exist",
         R"({"id": "r", "when": {"all": [{"companion": "ann", "gte": 1}, {"quest": "fix_pump", "stage": "done"},
                                         {"var": "mood", "is": "tense"}, {"faction": "wardens", "is": "known"}]},
             "effects": {"dismiss": "captive", "release": "ann", "approval": [{"companion": "captive", "add": 1}],
                         "quests": [{"quest": "fix_pump", "stage": "not_started"}],
                         "vars": [{"var": "mood", "to": "calm"}, {"var": "pump_fixed", "set": 1}],
                         "cinematic": "dawn", "travel": {"map": "wells", "spawn": "gate"}}})",
         {}},
        {"unknown records are the field checks' to report",
         R"({"id": "r", "when": {"any": [{"companion": "ghost"}, {"quest": "ghost", "stage": "x"},
                                         {"var": "ghost", "is": "x"}]},
             "effects": {"dismiss": "ghost", "quests": [{"quest": "ghost", "stage": "x"}],
                         "vars": [{"var": "ghost", "to": "x"}], "travel": {"map": "ghost", "spawn": "x"}}})",
         {}},
        {"a quest stage set empty, a travel spawn left empty",
         R"({"id": "r", "effects": {"quests": [{"quest": "fix_pump"}], "travel": {"map": "wells"}}})",
         {"error: worldstate.json: rules[0].effects.quests[0].stage: quest 'fix_pump' has no stage ''",
          "error: worldstate.json: rules[0].effects.travel.spawn: no spawn '' on map 'wells'"}},
        {"values set on a bool and an int; a value missing from an enum",
         R"({"id": "r", "effects": {"vars": [{"var": "pump_fixed", "to": "yes"}, {"var": "water_price", "to": "x"},
                                             {"var": "mood", "to": "Calm"}]}})",
         {"error: worldstate.json: rules[0].effects.vars[0].to: 'pump_fixed' is not an enum",
          "error: worldstate.json: rules[0].effects.vars[1].to: 'water_price' is not an enum",
          "error: worldstate.json: rules[0].effects.vars[2].to: 'mood' has no value 'Calm'"}},
        {"a faction tier deep in the tree; a subject's own refs before its nested ones",
         R"({"id": "r", "when": {"any": [{"var": "mood", "is": "calm"},
                                         {"none": [{"faction": "wardens", "is": "Known"}]}],
                                 "quest": "fix_pump", "stage": "begun"}})",
         {"error: worldstate.json: rules[0].when.stage: quest 'fix_pump' has no stage 'begun'",
          "error: worldstate.json: rules[0].when.any[1].none[0].is: no reputation tier 'Known' in config.json"}},
        {"a cinematic the configuration lacks", R"({"id": "r", "effects": {"cinematic": "dusk"}})",
         {"error: worldstate.json: rules[0].effects.cinematic: no cinematic 'dusk' in config.json"}},
    };
    // Every case builds its own game, so no finding carries over; the name tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(ruleLines(c.rule), c.lines) << c.name;
}

TEST(ValidateEffectRefs, ReportsUnderTheFileAndPathItIsGiven) {
    const ContentDB db(sampleGameInMemory());
    Effects effects;
    // The quest exists and only its stage doesn't, which is what makes this a finding: an unknown
    // quest would be passed over.
    effects.quests = {QuestStageSet{"fix_pump", "gone"}};
    Diagnostics diagnostics;
    // The file and path are labels that go into the message as given, with ".quests[0].stage"
    // appended. The effects here were built in code and belong to no file of the game, so a caller
    // can check effects from anywhere.
    validateEffectRefs(db, diagnostics, effects, "config.json", "daily[2].effects");
    EXPECT_EQ(diagnosticLines(diagnostics),
              Lines{"error: config.json: daily[2].effects.quests[0].stage: quest 'fix_pump' has no stage 'gone'"});
}

}  // namespace
}  // namespace bw::test
