// Checks of a quest's stage graph, and finding a stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/checks/quest_checks.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Wraps a JSON array of stages in a minimal quest, 'q'. The text is parsed as it stands, so stages
// must be a complete array, with "[]" for a quest without any.
QuestDef readQuest(const char* stages) {
    Diagnostics reading;
    QuestDef quest;
    readQuestDef(ordered_json::parse(std::string(R"({"id": "q", "title": "Q", "stages": )") + stages + "}"), quest,
                 {reading, "quests/q.json"}, "");
    // A fixture has to read without findings, so that each line a case expects comes from
    // validateQuest. A stage without a log passes here; the missing log is reported later, by the
    // check.
    EXPECT_EQ(diagnosticLines(reading), Lines{}) << stages;
    return quest;
}

// The expected order shows two passes. In the transitions case, the warning about final stage 'b'
// at stages[1] comes before the errors of stages[0], because the stages themselves are judged
// first and the transitions afterwards. That is also what lets a transition name a stage defined
// further down. The transition to 'b' without a condition gets no line, which is why
// advanceWhen[1] is missing from the list.
TEST(ValidateQuest, StageIdsTransitionsAndEnds) {
    struct Case {
        const char* name;
        const char* stages;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a transition forward to a stage defined later is fine",
         R"([{"id": "a", "log": "A", "advanceWhen": [{"when": {"var": "v", "eq": 1}, "to": "b"}]},
             {"id": "b", "log": "B", "final": true}])",
         {}},
        {"no stages: only the warning", "[]", {"warning: quests/q.json: stages: no final stage: the quest can never end"}},
        {"a final stage that advances and has no log: two warnings",
         R"([{"id": "a", "final": true, "advanceWhen": [{"when": {"var": "v", "eq": 1}, "to": "a"}]}])",
         {"warning: quests/q.json: stages[0].advanceWhen: a final stage never advances",
          "warning: quests/q.json: stages[0].log: no log entry: the player won't see this stage in the journal"}},
        {"a repeated id, reported at each later namesake; the reserved id",
         R"([{"id": "a", "log": "A"}, {"id": "a", "log": "A2"}, {"id": "not_started", "log": "N", "final": true},
             {"id": "a", "log": "A3"}])",
         {"error: quests/q.json: stages[1].id: duplicate stage 'a'",
          "error: quests/q.json: stages[2].id: 'not_started' is reserved",
          "error: quests/q.json: stages[3].id: duplicate stage 'a'"}},
        {"transitions after every stage is known: condition shape, then the target, which not_started isn't",
         R"([{"id": "a", "log": "A", "advanceWhen": [{"when": {"var": "v"}, "to": "not_started"}, {"to": "b"},
                                                    {"when": {"all": [{"eq": 1}]}, "to": ""}]},
             {"id": "b", "log": "B", "final": true, "advanceWhen": [{"to": "gone"}]}])",
         {"warning: quests/q.json: stages[1].advanceWhen: a final stage never advances",
          "error: quests/q.json: stages[0].advanceWhen[0].when: condition has a subject but no gte/lte/eq",
          "error: quests/q.json: stages[0].advanceWhen[0].to: no stage 'not_started'",
          "error: quests/q.json: stages[0].advanceWhen[2].when.all[0]: gte/lte/eq without a subject",
          "error: quests/q.json: stages[0].advanceWhen[2].to: no stage ''",
          "error: quests/q.json: stages[1].advanceWhen[0].to: no stage 'gone'"}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts from an empty list.
        Diagnostics diagnostics;
        validateQuest(readQuest(c.stages), diagnostics, "quests/q.json");
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines) << c.name;
    }
}

// Stages 0 and 2 share the id 'a' and differ in their log, so "1" proves that the earlier one
// wins.
TEST(QuestFindStage, TheFirstStageOfExactlyThatId) {
    const QuestDef quest = readQuest(R"([{"id": "a", "log": "1"}, {"id": "b"}, {"id": "a", "log": "2"}])");
    ASSERT_NE(quest.findStage("a"), nullptr);
    EXPECT_EQ(quest.findStage("a")->log, "1");
    // The address must be that of the element in quest.stages, not of a copy.
    EXPECT_EQ(quest.findStage("b"), &quest.stages[1]);
    // Matching is case-sensitive, and an empty id finds nothing here because no stage has one.
    EXPECT_EQ(quest.findStage("A"), nullptr);
    EXPECT_EQ(quest.findStage(""), nullptr);
}

}  // namespace
}  // namespace bw::test
