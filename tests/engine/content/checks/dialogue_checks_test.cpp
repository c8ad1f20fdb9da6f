// Checks of a dialogue's node graph, and finding a node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/checks/dialogue_checks.hpp"
#include "engine/content/shared/condition_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// The same path goes into the reader's context and into validateDialogue, and the expected lines
// below spell it out in full, so changing it here means changing each of them.
constexpr const char* kFile = "dialogue/d.json";

// Builds one dialogue record by splicing the arguments into JSON text. start goes between quotes
// unescaped, so it must hold no quote or backslash, while nodes must be a complete JSON array.
// Malformed text makes ordered_json::parse throw, which fails the test before any check runs.
Dialogue readDialogueText(const char* start, const char* nodes) {
    Diagnostics reading;
    Dialogue dialogue;
    readDialogue(ordered_json::parse(std::string(R"({"id": "d", "start": ")") + start + R"(", "nodes": )" + nodes + "}"),
                 dialogue, {reading, kFile}, "");
    // Reading must give no findings of its own; otherwise a misspelt key or a wrong type in a
    // fixture could pass for a result of the graph checks. EXPECT is used rather than ASSERT
    // because ASSERT can't return from a function that returns a value.
    EXPECT_EQ(diagnosticLines(reading), Lines{}) << nodes;
    return dialogue;
}

// Each case pairs a graph with the complete, ordered list of findings, so a surplus line fails as
// surely as a missing one. Reachability is partly proved by silence: in the case where a check's
// next is ignored, node 'b' has no other way in, and the absence of a "can't be reached" line for
// it shows that next was still followed.
TEST(ValidateDialogue, NodeIdsTargetsChoicesAndReachability) {
    struct Case {
        const char* name;
        const char* start;
        const char* nodes;
        Lines lines;
    };
    // Two traces help when changing the walk. With ids a, a, b, the start finds nodes[0], which
    // has no choices; the second 'a' does lead to 'b' but isn't the one looked up, so nodes[2] is
    // reported and nodes[1] gets just its duplicate error. With start 'b', the walk goes b, c and
    // back to b, then stops; 'a' points into the cycle, yet nothing points at 'a', so nodes[0] is
    // reported along with the nameless nodes[3].
    const std::vector<Case> cases = {
        {"a graph where every node is reached by some kind of target", "a",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "next": "b"},
                                               {"text": "2", "check": {"skill": "s"}, "success": "c", "failure": "d"}]},
             {"id": "b", "text": "B", "choices": [{"text": "3", "chance": 50, "success": "a"}]},
             {"id": "c", "text": "C"}, {"id": "d", "text": "D"}])",
         {}},
        {"a start naming no node leaves every node unreachable", "nowhere",
         R"([{"id": "a", "text": "A"}, {"id": "b", "text": "B"}])",
         {"error: dialogue/d.json: start: no node 'nowhere'",
          "warning: dialogue/d.json: nodes[0]: node 'a' can't be reached from the start",
          "warning: dialogue/d.json: nodes[1]: node 'b' can't be reached from the start"}},
        {"repeated ids: only the first node's choices lead anywhere", "a",
         R"([{"id": "a", "text": "A"}, {"id": "a", "text": "A2", "choices": [{"text": "1", "next": "b"}]},
             {"id": "b", "text": "B"}])",
         {"error: dialogue/d.json: nodes[1].id: duplicate node id 'a'",
          "warning: dialogue/d.json: nodes[2]: node 'b' can't be reached from the start"}},
        {"a check's next is ignored and not looked up, yet followed; its targets are looked up", "a",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "check": {"attribute": "grit"}, "next": "b",
                                                "success": "gone", "failure": "lost"}]},
             {"id": "b", "text": "B"}])",
         {"warning: dialogue/d.json: nodes[0].choices[0].next: ignored: a choice with a check uses success/failure",
          "error: dialogue/d.json: nodes[0].choices[0].success: no node 'gone'",
          "error: dialogue/d.json: nodes[0].choices[0].failure: no node 'lost'"}},
        {"a check needs exactly one of skill and attribute; with a chance too it is judged as a check", "a",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "check": {}},
                                               {"text": "2", "check": {"skill": "s", "attribute": "t"}, "chance": 30,
                                                "next": "a"}]}])",
         {"error: dialogue/d.json: nodes[0].choices[0].check: set exactly one of skill or attribute",
          "error: dialogue/d.json: nodes[0].choices[1].check: set exactly one of skill or attribute",
          "warning: dialogue/d.json: nodes[0].choices[1].next: ignored: a choice with a check uses success/failure"}},
        {"a plain choice's success is ignored and not looked up, yet followed; its next is looked up", "a",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "success": "b", "failure": "lost", "next": "gone"}]},
             {"id": "b", "text": "B"}])",
         {"warning: dialogue/d.json: nodes[0].choices[0]: success/failure without a check or a chance are ignored",
          "error: dialogue/d.json: nodes[0].choices[0].next: no node 'gone'"}},
        {"a chance's next is ignored; its targets are looked up", "a",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "chance": 1, "next": "a", "success": "gone"}]}])",
         {"warning: dialogue/d.json: nodes[0].choices[0].next: ignored: a choice with a chance uses success/failure",
          "error: dialogue/d.json: nodes[0].choices[0].success: no node 'gone'"}},
        {"conditions of variants, then of each choice, node by node", "a",
         R"([{"id": "a", "text": "A", "variants": [{"when": {"var": "v"}, "text": "A1"}],
              "choices": [{"text": "1", "showWhen": {"stage": "s"}, "next": "b"}]},
             {"id": "b", "text": "B", "variants": [{"when": {"any": [{"eq": 1}]}, "text": "B1"}]}])",
         {"error: dialogue/d.json: nodes[0].variants[0].when: condition has a subject but no gte/lte/eq",
          "error: dialogue/d.json: nodes[0].choices[0].showWhen: stage without a quest",
          "error: dialogue/d.json: nodes[1].variants[0].when.any[0]: gte/lte/eq without a subject"}},
        {"a cycle ends; nodes off it are reported in list order", "b",
         R"([{"id": "a", "text": "A", "choices": [{"text": "1", "next": "b"}]},
             {"id": "b", "text": "B", "choices": [{"text": "1", "next": "c"}]},
             {"id": "c", "text": "C", "choices": [{"text": "1", "next": "b"}]},
             {"id": "", "text": "nameless"}])",
         {"warning: dialogue/d.json: nodes[0]: node 'a' can't be reached from the start",
          "warning: dialogue/d.json: nodes[3]: node '' can't be reached from the start"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case keeps one case's findings out of the next comparison.
        Diagnostics diagnostics;
        validateDialogue(readDialogueText(c.start, c.nodes), diagnostics, kFile);
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines) << c.name;
    }
}

// The first and third nodes share the id 'a', so their texts "1" and "3" tell which one a lookup
// returned. The reader accepts the duplicate without a finding; it is validateDialogue that
// objects to it.
TEST(DialogueFindNode, TheFirstNodeOfExactlyThatId) {
    const Dialogue dialogue =
        readDialogueText("a", R"([{"id": "a", "text": "1"}, {"id": "b", "text": "2"}, {"id": "a", "text": "3"}])");
    ASSERT_NE(dialogue.findNode("a"), nullptr);
    EXPECT_EQ(dialogue.findNode("a")->text, "1");
    // Comparing addresses shows that the result points into the dialogue's own nodes and isn't a
    // copy, so it lasts no longer than that vector's elements stay in place.
    EXPECT_EQ(dialogue.findNode("b"), &dialogue.nodes[1]);
    // The trailing space must count: an id is matched whole, with no trimming.
    EXPECT_EQ(dialogue.findNode("a "), nullptr);
}

}  // namespace
}  // namespace bw::test
