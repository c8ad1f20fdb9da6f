// Reading quests: stages, their transitions and their map markers.
#include "engine/content/types/quest_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Builds the condition that the JSON `{"var": var, "gte": value}` must read into. The members it
// does not set stay at their defaults, which matters because whole records are compared.
Condition varAtLeast(const char* var, std::int32_t value) {
    // Capturing by reference is enough here, because it is the finished Condition that leaves this
    // function and not the lambda.
    return made<Condition>([&](Condition& c) {
        c.var = var;
        c.gte = value;
    });
}

// The text gives each key a value away from its default. A key that was never read would otherwise
// look the same as one read correctly.
TEST(QuestDefRead, EveryKeyReadsIntoItsMember) {
    const auto quest = readEveryKey<QuestDef>(readQuestDef, R"({
      "schemaVersion": 2, "id": "well", "title": "The Dry Well",
      "stages": [{"id": "start", "log": "The well is dry.", "final": true, "outcome": "Fixed",
        "effects": {"xp": 10}, "advanceWhen": [{"when": {"var": "pump", "gte": 1}, "to": "done"}],
        "pos": {"x": 3, "y": -4}, "objective": "Find a pump.", "marker": "wellhead",
        "targets": [{"map": "yard", "instance": "pump_1", "tile": {"x": 5, "y": 6},
                     "when": {"var": "seen", "gte": 1}, "label": "Look", "done": {"var": "pump", "gte": 1},
                     "optional": true}]}],
      "main": true, "contract": true})");

    const auto expected = made<QuestDef>([](QuestDef& q) {
        // The default version is 1, so 2 is needed to show that the key was read.
        q.schemaVersion = 2;
        q.id = "well";
        q.title = "The Dry Well";
        q.main = true;
        q.contract = true;
        q.stages = {made<QuestStage>([](QuestStage& s) {
            s.id = "start";
            s.log = "The well is dry.";
            s.final = true;
            s.outcome = "Fixed";
            s.effects.xp = 10;
            // A transition holds its condition first and the id of the target stage second.
            s.advanceWhen = {StageTransition{varAtLeast("pump", 1), "done"}};
            s.pos = {3, -4};
            s.objective = "Find a pump.";
            s.marker = "wellhead";
            // The values follow the order map, instance, tile, when, label, done, optional. The
            // two conditions test different variables, `seen` and `pump`, so swapping `when` and
            // `done` would break the comparison.
            s.targets = {StageTarget{"yard", "pump_1", {5, 6}, varAtLeast("seen", 1), "Look", varAtLeast("pump", 1),
                                     true}};
        })};
    });
    EXPECT_TRUE(quest == expected);
    // These three checks guard the sample itself: an empty list means no key of the nested record
    // still has its default value. A field added to one of these records shows up here until the
    // text above sets it.
    EXPECT_EQ(keysStillAtDefault(quest.stages[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(quest.stages[0].advanceWhen[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(quest.stages[0].targets[0]), std::vector<std::string>{});
}

TEST(QuestDefRead, EdgeCases) {
    const auto stage = [](const char* id) { return made<QuestStage>([&](QuestStage& s) { s.id = id; }); };
    // Cases without a fourth entry expect no diagnostics. An empty `{}` in place of the change
    // expects the default quest, as when `stages` is an object or `main` is a number.
    const std::vector<ReadCase<QuestDef>> cases = {
        {"envelope, title and stages only", R"({"schemaVersion": 1, "id": "q", "title": "Q", "stages": []})",
         [](QuestDef& q) {
             // The text's schemaVersion of 1 equals the default and its empty stage list does too,
             // so two members are all that differ.
             q.id = "q";
             q.title = "Q";
         }},
        {"a stage of only an id", R"({"stages": [{"id": "a"}]})", [&](QuestDef& q) { q.stages = {stage("a")}; }},
        {"transitions: only to, and without to", R"({"stages": [{"advanceWhen": [{"to": "b"}, {"when": {}}]}]})",
         [](QuestDef& q) {
             q.stages = {made<QuestStage>([](QuestStage& s) {
                 // The condition of a transition is a plain member: leaving `when` out and giving
                 // it as `{}` both end in a default Condition, so neither can be told from the
                 // other afterwards.
                 s.advanceWhen = {StageTransition{Condition{}, "b"}, StageTransition{}};
             })};
         }},
        {"targets: no tile, when null, done empty", R"({"stages": [{"targets": [{"map": "m", "when": null, "done": {}}]}]})",
         [](QuestDef& q) {
             q.stages = {made<QuestStage>([](QuestStage& s) {
                 s.targets = {made<StageTarget>([](StageTarget& t) {
                     t.map = "m";
                     // Here the conditions are optional, so null and `{}` differ. `when: null`
                     // leaves the target without one, while `done: {}` gives a condition that is
                     // present but empty. The missing tile keeps its default.
                     t.done = Condition{};
                 })};
             })};
         }},
        {"stages as an object keeps the quest stageless", R"({"stages": {"id": "a"}})", {},
         {mismatchLine("stages", "an array", "object")}},
        {"a number stage still takes its place", R"({"stages": [1, {"id": "b"}]})",
         [&](QuestDef& q) { q.stages = {QuestStage{}, stage("b")}; }, {mismatchLine("stages[0]", "an object", "number")}},
        {"main a number", R"({"main": 1})", {}, {mismatchLine("main", "true or false", "number")}},
        {"misspelt keys in a stage and in a transition",
         R"({"stages": [{"id": "a", "objectve": "x", "advanceWhen": [{"to": "b"}, {"too": "c"}]}]})",
         [](QuestDef& q) {
             q.stages = {made<QuestStage>([](QuestStage& s) {
                 s.id = "a";
                 // `too` is not a known key, so the second transition keeps an empty target stage
                 // and equals a default one. Its warning comes before that for `objectve`, because
                 // nested records are read before the leftover keys of the stage are reported.
                 s.advanceWhen = {StageTransition{Condition{}, "b"}, StageTransition{}};
             })};
         },
         {warningLine("stages[0].advanceWhen[1].too"), warningLine("stages[0].objectve")}},
        {"nested paths", R"({"stages": [{"targets": [{}, {}, {"label": 3}]}, {"advanceWhen": [{"to": 4}]}]})",
         [](QuestDef& q) {
             // The refused label leaves its target at the defaults, so three plain targets are
             // expected. Putting the error in the third one shows that the path carries the real
             // index, `targets[2]`.
             q.stages = {made<QuestStage>([](QuestStage& s) { s.targets.resize(3); }),
                         made<QuestStage>([](QuestStage& s) { s.advanceWhen.resize(1); })};
         },
         {mismatchLine("stages[0].targets[2].label", "a string", "number"),
          mismatchLine("stages[1].advanceWhen[0].to", "an id string", "number")}},
        {"a target's when a number is present and empty", R"({"stages": [{"targets": [{"when": 2, "tile": []}]}]})",
         [](QuestDef& q) {
             q.stages = {made<QuestStage>([](QuestStage& s) {
                 // The number 2 is refused, but since it is not null the optional condition exists
                 // afterwards, empty. The error for `tile` comes first although the text has
                 // `when` first, because fields are read in list order.
                 s.targets = {made<StageTarget>([](StageTarget& t) { t.when = Condition{}; })};
             })};
         },
         {mismatchLine("stages[0].targets[0].tile", "an object", "array"),
          mismatchLine("stages[0].targets[0].when", "an object", "number")}},
        {"final, optional and pos", R"({"stages": [{"final": "yes", "pos": {"y": 1.5}, "targets": [{"optional": 0}]}]})",
         [](QuestDef& q) { q.stages = {made<QuestStage>([](QuestStage& s) { s.targets.resize(1); })}; },
         {mismatchLine("stages[0].final", "true or false", "string"),
          mismatchLine("stages[0].pos.y", "an integer", "number"),
          mismatchLine("stages[0].targets[0].optional", "true or false", "number")}},
    };
    runReadCases<QuestDef>(readQuestDef, cases, "");
}

// The list readers can also be called on their own, with the array as the whole document and the
// path given by the caller.
TEST(QuestDefRead, NamedListReaders) {
    Diagnostics got;
    std::vector<QuestStage> stages(2);  // replaced, not appended to
    readQuestStageList(parseCaseJson(R"([{"id": "a"}])"), stages, ReadContext{got, kFile}, "stages");
    // The vector went in with two stages and the array has one, so appending would have left
    // three.
    EXPECT_EQ(stages.size(), 1u);
    std::vector<StageTransition> transitions;
    readStageTransitionList(parseCaseJson(R"([{"to": "b"}, {}])"), transitions, ReadContext{got, kFile}, "t");
    // The empty object counts as a transition, so the size follows the array and not the number of
    // usable entries.
    EXPECT_EQ(transitions.size(), 2u);
    std::vector<StageTarget> targets;
    readStageTargetList(parseCaseJson(R"([{"map": "m"}])"), targets, ReadContext{got, kFile}, "t");
    EXPECT_EQ(targets.size(), 1u);
    // One Diagnostics serves the three reads, so this covers them together. It also shows that a
    // transition without `to` is not reported while reading, although its row marks the key as
    // required.
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

TEST(QuestDefRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // List order decides the order of the diagnostics, so moving a field changes the output that
    // the cases above compare.
    EXPECT_EQ(listKeys<QuestDef>(),
              (std::vector<std::string>{"schemaVersion", "id", "title", "stages", "main", "contract"}));
    EXPECT_EQ(listKeys<QuestStage>(),
              (std::vector<std::string>{"id", "log", "final", "outcome", "effects", "advanceWhen", "pos", "objective",
                                        "marker", "targets"}));
    EXPECT_EQ(listKeys<StageTransition>(), (std::vector<std::string>{"when", "to"}));
    EXPECT_EQ(listKeys<StageTarget>(),
              (std::vector<std::string>{"map", "instance", "tile", "when", "label", "done", "optional"}));
    // Members of FieldInfo that are not named here take their defaults, so the expected row also
    // states that the field is neither required nor a reference.
    EXPECT_EQ(listRow<QuestDef>("contract"),
              (FieldInfo{.key = "contract",
                         .label = "Contract",
                         .help = "A job for pay: the ledger screen lists it with its deadline",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<QuestDef>("stages"), (FieldInfo{.key = "stages", .label = "Stages", .required = true}));
    EXPECT_EQ(listRow<QuestStage>("final"), (FieldInfo{.key = "final", .label = "Final (an outcome)"}));
    EXPECT_EQ(listRow<QuestStage>("marker"),
              (FieldInfo{.key = "marker",
                         .label = "Map marker",
                         .help = "Survey map location ID pinned while at this stage",
                         .omitIfDefault = true}));
    // The target is the id of a stage and the row names no reference kind for it, in contrast to
    // the `map` of a target below.
    EXPECT_EQ(listRow<StageTransition>("to"), (FieldInfo{.key = "to", .label = "Go to stage", .required = true}));
    EXPECT_EQ(listRow<StageTarget>("map"),
              (FieldInfo{.key = "map", .label = "Map", .required = true, .refKind = RefKind::Map}));
    EXPECT_EQ(listRow<StageTarget>("optional"),
              (FieldInfo{.key = "optional",
                         .label = "One way of several",
                         .help = "An alternative, or not needed for the stage: hollow marker, 'or' in the checklist",
                         .omitIfDefault = true}));
}

}  // namespace
}  // namespace bw::test
