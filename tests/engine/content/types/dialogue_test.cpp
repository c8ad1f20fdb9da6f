// Reading dialogues: nodes, line variants, editor positions, choices and their checks.
#include "engine/content/types/dialogue.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Covers the reading of a whole dialogue tree, from the root through nodes, variants and choices
// down to a choice's skill check. The tests go from a document with each key set, through defaults
// and faulty input, to the order of messages, the list and optional readers called directly, and
// the field lists. Two rules run through them: a faulty element of an array still takes its place
// as a default one, and messages carry the full path and follow the field lists, not the document.
// Choices get a table of their own, read under a path as if they sat inside a node.
TEST(DialogueRead, EveryKeyReadsIntoItsMember) {
    // readEveryKey looks only at the four keys of the root, and nodes counts as set as soon as the
    // array isn't empty. The nested records are therefore checked one by one at the end of this
    // test.
    const auto dialogue = readEveryKey<Dialogue>(readDialogue, R"({
      "schemaVersion": 2, "id": "barkeep", "start": "hello",
      "nodes": [{"id": "hello", "expression": "grim", "text": "What'll it be?", "effects": {"xp": 5},
        "choices": [{"text": "Water.", "showWhen": {"var": "thirsty", "eq": 1},
                     "check": {"skill": "barter", "attribute": "charm", "value": 40},
                     "next": "n", "success": "s", "failure": "f", "effects": {"water": -1},
                     "chance": 30, "minigame": "lockpick"}],
        "pos": {"x": -40, "y": 120},
        "variants": [{"when": {"quest": "q", "stage": "done"}, "text": "Back again?", "expression": "smile"}],
        "narration": true}]})");

    // The expected tree is built from the inside out, since the node below takes a copy of this
    // choice.
    const auto choice = made<DialogueChoice>([](DialogueChoice& c) {
        c.text = "Water.";
        c.showWhen = made<Condition>([](Condition& w) {
            w.var = "thirsty";
            w.eq = 1;
        });
        // By position: skill, attribute, then the value needed.
        c.check = SkillCheck{"barter", "charm", 40};
        c.next = "n";
        c.success = "s";
        c.failure = "f";
        c.effects.water = -1;
        c.chance = 30;
        c.minigame = "lockpick";
    });
    const auto node = made<DialogueNode>([&](DialogueNode& n) {
        n.id = "hello";
        n.expression = "grim";
        n.text = "What'll it be?";
        n.effects.xp = 5;
        n.choices = {choice};
        n.pos = {-40, 120};
        // Also by position: the condition, the text, then the expression. The condition is a plain
        // member here, not an optional one as in a choice's showWhen, so a variant without a
        // condition holds an empty one.
        n.variants = {LineVariant{made<Condition>([](Condition& w) {
                                      w.quest = "q";
                                      w.stage = "done";
                                  }),
                                  "Back again?", "smile"}};
        n.narration = true;
    });
    EXPECT_TRUE(dialogue == (Dialogue{2, "barkeep", "hello", {node}}));
    // The same default check, repeated for each nested record. A field added to nodes, choices,
    // checks or variants needs a non-default value in the JSON above, or its key turns up in one
    // of these lists. The editor position has no such line: the comparison above already covers
    // its x and y.
    EXPECT_EQ(keysStillAtDefault(dialogue.nodes[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(dialogue.nodes[0].choices[0]), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(*dialogue.nodes[0].choices[0].check), std::vector<std::string>{});
    EXPECT_EQ(keysStillAtDefault(dialogue.nodes[0].variants[0]), std::vector<std::string>{});
}

TEST(DialogueRead, DefaultMadeNodesAreNeutralAndChoicesAskNothing) {
    EXPECT_EQ(Dialogue{}.schemaVersion, 1);
    EXPECT_EQ(DialogueNode{}.expression, "neutral");
    EXPECT_EQ(LineVariant{}.expression, "");  // not "neutral": the node's own stays
    EXPECT_TRUE(DialogueNode{}.effects == Effects{});
    EXPECT_TRUE(LineVariant{}.when == Condition{});
    // Absent is not the same as default here: a choice that says nothing about showWhen or check
    // has neither, whereas a present but empty check is a different record. The cases for choices
    // further down depend on that difference.
    EXPECT_FALSE(DialogueChoice{}.showWhen.has_value());
    EXPECT_FALSE(DialogueChoice{}.check.has_value());
}

TEST(DialogueRead, EdgeCases) {
    // Expected records start from the default, so each case spells out only what the JSON changes.
    // Faulty fields leave their defaults: with x 2.5 and y 1 the position becomes {0, 1}, because
    // x is refused without stopping y. For x 4294967296, which is 2 to the 32nd, the expected node
    // is a default one, and cutting the number to 32 bits would also give 0. Only the out-of-range
    // error tells the refusal from a silent wrap.
    const std::vector<ReadCase<Dialogue>> cases = {
        {"envelope only: no start, no nodes, no word", R"({"schemaVersion": 1, "id": "d"})",
         [](Dialogue& d) { d.id = "d"; }},
        {"node keeps neutral, variant keeps an empty expression and an empty condition",
         R"({"nodes": [{"id": "a", "variants": [{"text": "x"}]}]})",
         [](Dialogue& d) {
             // The variant's expression is left out on purpose of the expected record: it stays
             // empty while the node keeps "neutral", though neither was given in the JSON.
             d.nodes = {made<DialogueNode>([](DialogueNode& n) {
                 n.id = "a";
                 n.variants = {made<LineVariant>([](LineVariant& v) { v.text = "x"; })};
             })};
         }},
        {"negative positions stand", R"({"nodes": [{"pos": {"x": -3, "y": -7}}]})",
         [](Dialogue& d) { d.nodes = {made<DialogueNode>([](DialogueNode& n) { n.pos = {-3, -7}; })}; }},
        {"nodes as an object", R"({"nodes": {"id": "a"}})", {}, {mismatchLine("nodes", "an array", "object")}},
        {"a string node still takes its place", R"({"nodes": ["a", {"id": "b"}]})",
         [](Dialogue& d) { d.nodes = {DialogueNode{}, made<DialogueNode>([](DialogueNode& n) { n.id = "b"; })}; },
         {mismatchLine("nodes[0]", "an object", "string")}},
        {"node id a number, text a boolean", R"({"nodes": [{"text": true, "id": 4}]})",
         [](Dialogue& d) { d.nodes = {DialogueNode{}}; },
         {mismatchLine("nodes[0].id", "an id string", "number"), mismatchLine("nodes[0].text", "a string", "boolean")}},
        {"fractional x", R"({"nodes": [{"pos": {"x": 2.5, "y": 1}}]})",
         [](Dialogue& d) { d.nodes = {made<DialogueNode>([](DialogueNode& n) { n.pos = {0, 1}; })}; },
         {mismatchLine("nodes[0].pos.x", "an integer", "number")}},
        {"x beyond 32 bits", R"({"nodes": [{"pos": {"x": 4294967296}}]})",
         [](Dialogue& d) { d.nodes = {DialogueNode{}}; },
         {errorLine("nodes[0].pos.x", "number 4294967296 is out of range")}},
        {"narration a number", R"({"nodes": [{"narration": 1}]})", [](Dialogue& d) { d.nodes = {DialogueNode{}}; },
         {mismatchLine("nodes[0].narration", "true or false", "number")}},
        {"unknown key in a node only warns", R"({"nodes": [{"id": "a", "speaker": "Bo"}]})",
         [](Dialogue& d) { d.nodes = {made<DialogueNode>([](DialogueNode& n) { n.id = "a"; })}; }, {warningLine("nodes[0].speaker")}},
        {"choices as an object", R"({"nodes": [{"choices": {"text": "x"}}]})",
         [](Dialogue& d) { d.nodes = {DialogueNode{}}; },
         {mismatchLine("nodes[0].choices", "an array", "object")}},
        {"a choice that is not an object is a default choice",
         R"({"nodes": [{"choices": [7, {"text": "ok"}]}]})",
         [](Dialogue& d) {
             // The 7 becomes a default choice at index 0, so the good choice stays at index 1.
             // Dropping the bad element would shift the later ones, and their paths in messages
             // would no longer match the document.
             d.nodes = {made<DialogueNode>([](DialogueNode& n) {
                 n.choices = {DialogueChoice{}, made<DialogueChoice>([](DialogueChoice& c) { c.text = "ok"; })};
             })};
         },
         {mismatchLine("nodes[0].choices[0]", "an object", "number")}},
        {"variant paths", R"({"nodes": [{}, {"variants": [{"when": {"gte": "x"}, "text": 1, "mood": 0}]}]})",
         [](Dialogue& d) {
             // The empty object is a node like any other, so the variant's messages start at
             // nodes[1]. The refused "x" leaves gte at 0 in the expected condition, which is
             // written out because a failed value inside a condition doesn't leave that condition
             // as it was made.
             d.nodes = {DialogueNode{}, made<DialogueNode>([](DialogueNode& n) {
                            n.variants = {made<LineVariant>([](LineVariant& v) { v.when.gte = 0; })};
                        })};
         },
         {mismatchLine("nodes[1].variants[0].when.gte", "an integer", "string"),
          mismatchLine("nodes[1].variants[0].text", "a string", "number"), warningLine("nodes[1].variants[0].mood")}},
    };
    // The empty base path makes the messages start at the key itself, such as nodes[0].id.
    runReadCases<Dialogue>(readDialogue, cases, "");
}

// Diagnostics come depth first in list order: everything inside a choice before its node's later
// fields, a node's unknown keys after its fields, the root's unknown keys last, whatever the
// order of the document.
TEST(DialogueRead, DiagnosticsComeDepthFirstInListOrder) {
    // The document is shuffled against the lists. start is its last key but is reported first,
    // since it precedes nodes in the list, and title is its first key but is reported last, as an
    // unknown key of the root. Within nodes[0], the id error comes first although id is written
    // last, and the choice's unknown nxt is reported before the error in pos, because a choice is
    // finished before its node goes on.
    const std::vector<ReadCase<Dialogue>> cases = {
        {"nested order", R"({
           "title": "stray", "nodes": [
             {"mood": "x", "narration": 0, "pos": {"x": "1"},
              "choices": [{"nxt": "b", "text": "a", "chance": "x"}], "id": 5},
             {"id": false}],
           "start": 3})",
         [](Dialogue& d) {
             // Of the first node only the choice's text survives. The position stays at its
             // default because the string "1" is not turned into a number, and the 0 for narration
             // is refused rather than taken as false.
             d.nodes = {made<DialogueNode>([](DialogueNode& n) {
                            n.choices = {made<DialogueChoice>([](DialogueChoice& c) { c.text = "a"; })};
                        }),
                        DialogueNode{}};
         },
         {mismatchLine("start", "an id string", "number"), mismatchLine("nodes[0].id", "an id string", "number"),
          mismatchLine("nodes[0].choices[0].chance", "an integer", "string"),
          warningLine("nodes[0].choices[0].nxt"), mismatchLine("nodes[0].pos.x", "an integer", "string"),
          mismatchLine("nodes[0].narration", "true or false", "number"), warningLine("nodes[0].mood"),
          mismatchLine("nodes[1].id", "an id string", "boolean"), warningLine("title")}},
    };
    runReadCases<Dialogue>(readDialogue, cases, "");
}

TEST(DialogueChoiceRead, EdgeCases) {
    // Shared by the cases where a check exists but holds nothing from the JSON. An empty object, a
    // number, an out-of-range value and an unknown key all lead to it, differing only in their
    // messages.
    const auto presentCheck = [](DialogueChoice& c) { c.check = SkillCheck{}; };
    // null and a wrong type part ways here: null removes the check, even one that was there
    // before, while 5 raises an error and leaves a default check in place. The case that empties a
    // check has to reset it in its expected change, because that change is applied on top of the
    // starting record. A chance of 150 is stored without a message, since the row's max of 100
    // plays no part in reading.
    const std::vector<ReadCase<DialogueChoice>> cases = {
        {"text only", R"({"text": "Bye."})", [](DialogueChoice& c) { c.text = "Bye."; }},
        {"check null stays absent", R"({"check": null})"},
        {"check null empties a present check", R"({"check": null})", [](DialogueChoice& c) { c.check.reset(); },
         {}, [](DialogueChoice& c) { c.check = SkillCheck{"s", "", 5}; }},
        {"check {} is present and empty", R"({"check": {}})", presentCheck},
        {"check a number is still present", R"({"check": 5})", presentCheck,
         {mismatchLine("nodes[0].choices[0].check", "an object", "number")}},
        {"showWhen null: always offered", R"({"showWhen": null})"},
        {"showWhen read as a condition", R"({"showWhen": {"item": "key", "gte": 1}})",
         [](DialogueChoice& c) { c.showWhen = made<Condition>([](Condition& w) {
                 w.item = "key";
                 w.gte = 1;
             }); }},
        {"chance beyond its range reads", R"({"chance": 150})", [](DialogueChoice& c) { c.chance = 150; }},
        {"fractional chance", R"({"chance": 2.5})", {},
         {mismatchLine("nodes[0].choices[0].chance", "an integer", "number")}},
        {"check value beyond 32 bits", R"({"check": {"value": 4294967296}})", presentCheck,
         {errorLine("nodes[0].choices[0].check.value", "number 4294967296 is out of range")}},
        {"next and text numbers, in list order", R"({"next": 3, "text": 4})", {},
         {mismatchLine("nodes[0].choices[0].text", "a string", "number"),
          mismatchLine("nodes[0].choices[0].next", "an id string", "number")}},
        {"unknown keys in a choice and in its check", R"({"check": {"skil": "x"}, "chanse": 5})", presentCheck,
         {warningLine("nodes[0].choices[0].check.skil"), warningLine("nodes[0].choices[0].chanse")}},
    };
    // The base path stands in for the place a choice has in a dialogue, so the expected messages
    // read the same as if the whole tree had been read.
    runReadCases<DialogueChoice>(readDialogueChoice, cases, "nodes[0].choices[0]");
}

TEST(DialogueRead, NamedListAndOptionalReaders) {
    // All four reads below report into this one object, so the single check at the end covers them
    // together.
    Diagnostics got;
    std::vector<DialogueNode> nodes(3);  // replaced, not appended to
    readDialogueNodeList(parseCaseJson(R"([{"id": "a", "choices": [{"text": "x"}]}])"), nodes,
                         ReadContext{got, kFile}, "nodes");
    // An ASSERT, since the next line indexes the first node and must not run on an empty vector.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].id, "a");
    std::vector<DialogueChoice> choices;
    readDialogueChoiceList(parseCaseJson(R"([{"text": "y"}, {}])"), choices, ReadContext{got, kFile}, "c");
    // The empty object counts as a choice of its own and isn't skipped.
    EXPECT_EQ(choices.size(), 2u);
    std::vector<LineVariant> variants;
    readLineVariantList(parseCaseJson(R"([{"text": "z"}])"), variants, ReadContext{got, kFile}, "v");
    EXPECT_EQ(variants.size(), 1u);
    std::optional<SkillCheck> check = SkillCheck{"a", "b", 1};
    readOptionalSkillCheck(parseCaseJson(R"({"value": 9})"), check, ReadContext{got, kFile}, "check");
    EXPECT_TRUE(check == (SkillCheck{"", "", 9}));  // a fresh check, not the old one changed
    EXPECT_EQ(diagnosticLines(got), std::vector<std::string>{});
}

TEST(DialogueRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // These orders are what the message order in the tests above rests on. Moving a row in a list
    // changes the order of diagnostics too, so both kinds of expectation have to move together.
    EXPECT_EQ(listKeys<Dialogue>(), (std::vector<std::string>{"schemaVersion", "id", "start", "nodes"}));
    EXPECT_EQ(listKeys<DialogueNode>(), (std::vector<std::string>{"id", "expression", "text", "effects", "choices",
                                                                  "pos", "variants", "narration"}));
    EXPECT_EQ(listKeys<DialogueChoice>(), (std::vector<std::string>{"text", "showWhen", "check", "next", "success",
                                                                    "failure", "effects", "chance", "minigame"}));
    EXPECT_EQ(listRow<Dialogue>("id"),
              (FieldInfo{.key = "id", .label = "ID", .notOverridable = true, .required = true}));
    // The row marks start as required, yet a dialogue without one reads without a message in the
    // edge cases above: required describes the field and isn't enforced by the reader.
    EXPECT_EQ(listRow<Dialogue>("start"), (FieldInfo{.key = "start", .label = "Start node", .required = true}));
    EXPECT_EQ(listRow<DialogueNode>("variants"),
              (FieldInfo{.key = "variants",
                         .label = "Line variants",
                         .help = "First one whose condition holds replaces the text",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<DialogueNode>("narration"),
              (FieldInfo{.key = "narration",
                         .label = "Narration",
                         .help = "Nobody's saying it: the rig shows no portrait and no name",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<DialogueNode>("pos"), (FieldInfo{.key = "pos", .label = "Editor position", .omitIfDefault = true}));
    EXPECT_EQ(listRow<LineVariant>("expression"),
              (FieldInfo{.key = "expression", .label = "Expression", .omitIfDefault = true}));
    // The limits here are inclusive bounds on paper only as far as reading goes: 150 passes the
    // reader, as tested above.
    EXPECT_EQ(listRow<DialogueChoice>("chance"),
              (FieldInfo{.key = "chance",
                         .label = "Chance (%)",
                         .min = 0,
                         .max = 100,
                         .help = "A dice roll: success/failure nodes, no skill involved",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<DialogueChoice>("minigame"),
              (FieldInfo{.key = "minigame",
                         .label = "Minigame",
                         .help = "Done with the hands: decides the check, or has to be done",
                         .omitIfDefault = true}));
    EXPECT_EQ(listRow<SkillCheck>("attribute"), (FieldInfo{.key = "attribute",
                                                           .label = "Attribute",
                                                           .refKind = RefKind::Attribute,
                                                           .omitIfDefault = true}));
    EXPECT_EQ(listRow<SkillCheck>("value"), (FieldInfo{.key = "value", .label = "Needs at least", .min = 0, .max = 100}));
    // The whole list is compared rather than picked rows, so a third field or a changed order
    // fails here as well. Neither row has a min, which fits the negative positions that the
    // reading tests accept.
    EXPECT_EQ(fieldInfosOf<EditorPos>(),
              (std::vector<FieldInfo>{FieldInfo{.key = "x", .label = "X"}, FieldInfo{.key = "y", .label = "Y"}}));
}

}  // namespace
}  // namespace bw::test
