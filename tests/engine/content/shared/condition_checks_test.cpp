// Which keys of a condition may stand together: the subject count, and every message of the
// structural checks with the cases that report two or more at once.
#include "engine/content/shared/condition_checks.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// Checks which keys may stand together in one condition, apart from whether the ids in it exist.
// Most cases go from JSON through readCondition into validateCondition, and the collected lines
// must match in text, path and order. The subject count is tested first because the shape error
// rests on it: more than one subject, or a list beside a subject, gives that single error and
// hides the finer ones. The later tests cover the paths of nested conditions, named lists, and a
// tree built by hand that is deeper than reading can produce.
std::vector<std::string> checkLines(const char* json, std::string_view path) {
    // Reading must succeed without diagnostics of its own, so that the returned lines come from
    // the structural checks alone.
    const auto condition = readClean<Condition>(readCondition, json);
    Diagnostics got;
    validateCondition(condition, got, kFile, path);
    return diagnosticLines(got);
}

TEST(ConditionSubjects, CountsSetDownAsOneAndZoneOnlyAlone) {
    struct Case {
        const char* json;
        std::int32_t subjects;
        bool playerZone;
    };
    // Lists, stage and the comparison keys add nothing to the count. A set-down pair counts once,
    // and a zone beside it only narrows it. In the first long row, 14 plain ids, stat and the
    // placed pair make 16, with zone adding none. In the last row the placed pair is gone, so zone
    // becomes the 16th subject and the player-zone answer turns true, even with other subjects
    // present.
    const std::vector<Case> cases = {
        {"{}", 0, false},
        {R"({"stage": "s", "is": "x", "than": "t", "since": true, "gte": 1, "lte": 2, "eq": 3})", 0, false},
        {R"({"all": [{"var": "v"}, {"item": "i"}]})", 0, false},
        {R"({"stat": "level"})", 1, false},
        {R"({"placed": "crate", "placedTag": "loot"})", 1, false},
        {R"({"placedTag": "loot", "zone": "yard"})", 1, false},
        {R"({"zone": "yard"})", 1, true},
        {R"({"attribute": "a", "skill": "b", "perk": "c", "var": "d", "item": "e", "quest": "f", "faction": "g",
             "companion": "h", "background": "i", "equipped": "j", "tag": "k", "met": "l", "visited": "m",
             "dead": "n", "stat": "xp", "placed": "o", "placedTag": "p", "zone": "q"})",
         16, false},
        {R"({"attribute": "a", "skill": "b", "perk": "c", "var": "d", "item": "e", "quest": "f", "faction": "g",
             "companion": "h", "background": "i", "equipped": "j", "tag": "k", "met": "l", "visited": "m",
             "dead": "n", "stat": "xp", "zone": "q"})",
         16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto condition = readClean<Condition>(readCondition, c.json);
        EXPECT_EQ(condition.subjectCount(), c.subjects);
        EXPECT_EQ(condition.isPlayerZoneCondition(), c.playerZone);
    }
}

TEST(ConditionChecks, EveryMessage) {
    // The shape text comes from the header's constant, so rewording it there needs no change here.
    // The other messages are spelled out and must be changed together with the checks.
    const std::string shape(kConditionShapeMessage);
    const std::string noStage = "a quest condition needs a stage";
    const std::string questNumbers = "quest conditions compare the stage, not numbers";
    const std::string noQuest = "stage without a quest";
    const std::string background = "a background condition takes no gte/lte/eq";
    const std::string equipped = "an equipped condition takes no gte/lte/eq";
    const std::string setDown = "a set-down condition counts an item or a kind, not both";
    const std::string happened = "met, visited and dead take no gte/lte/eq (it happened or it didn't)";
    const std::string playerZone = "a player-zone condition takes no gte/lte/eq (a player is in it or isn't)";
    const std::string is = "'is' only works with an enum var, a faction tier, or a facing with placed/placedTag";
    const std::string noComparison = "condition has a subject but no gte/lte/eq";
    const std::string noSubject = "gte/lte/eq without a subject";
    const std::string thanWithoutVar = "than and since only work with a var";
    const std::string thanWithIs = "than and since compare numbers, not 'is'";
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> messages;
    };
    // Where a row lists several messages, their order is part of the expectation. A number counts
    // by being present, not by its value, so "eq": 0 on a player zone is still an error. For
    // quest, met and visited, "is" counts as a comparison too, while than alone does not satisfy a
    // var that lacks one.
    const std::vector<Case> cases = {
        {"empty condition", "{}", {}},
        {"two lists: one error, nested faults unseen", R"({"all": [{"stage": "s"}], "any": [{"gte": 1}]})", {shape}},
        {"a list beside a subject", R"({"none": [{}], "var": "v", "gte": 1})", {shape}},
        {"an empty list is no list", R"({"all": [], "any": [], "var": "v", "gte": 1})", {}},
        {"two subjects, than without var unseen", R"({"item": "a", "skill": "b", "gte": 1, "than": "t"})", {shape}},
        {"zone beside a plain subject is a second subject", R"({"var": "v", "zone": "yard", "gte": 1})", {shape}},
        {"quest without stage or numbers", R"({"quest": "q"})", {noStage}},
        {"quest without stage, with gte: both", R"({"quest": "q", "gte": 1})", {noStage, questNumbers}},
        {"quest with stage and is", R"({"quest": "q", "stage": "s", "is": "x"})", {questNumbers}},
        {"quest with stage", R"({"quest": "q", "stage": "s"})", {}},
        {"stage beside an item, no comparison asked for", R"({"stage": "s", "item": "i"})", {noQuest}},
        {"stage alone with numbers", R"({"stage": "s", "eq": 1})", {noQuest, noSubject}},
        {"background with eq", R"({"background": "sailor", "eq": 1})", {background}},
        {"background alone", R"({"background": "sailor"})", {}},
        {"equipped with lte", R"({"equipped": "hat", "lte": 0})", {equipped}},
        {"equipped alone", R"({"equipped": "hat"})", {}},
        {"placed and placedTag", R"({"placed": "crate", "placedTag": "loot"})", {setDown}},
        {"placed in a zone with gte", R"({"placed": "crate", "zone": "yard", "gte": 1})", {}},
        {"met with gte", R"({"met": "ann", "gte": 1})", {happened}},
        {"visited with is", R"({"visited": "town", "is": "x"})", {happened}},
        {"dead alone", R"({"dead": "rat"})", {}},
        {"player zone with eq", R"({"zone": "yard", "eq": 0})", {playerZone}},
        {"player zone alone", R"({"zone": "yard"})", {}},
        {"is alone: both", R"({"is": "north"})", {is, noSubject}},
        {"item with is", R"({"item": "knife", "is": "x"})", {is}},
        {"var with is", R"({"var": "mood", "is": "calm"})", {}},
        {"faction with is", R"({"faction": "guild", "is": "friendly"})", {}},
        {"placedTag with is", R"({"placedTag": "chair", "is": "north"})", {}},
        {"gte alone", R"({"gte": 3})", {noSubject}},
        {"var alone", R"({"var": "rain"})", {noComparison}},
        {"attribute alone", R"({"attribute": "strength"})", {noComparison}},
        {"placed alone", R"({"placed": "crate"})", {noComparison}},
        {"stat alone", R"({"stat": "day"})", {noComparison}},
        {"stat with lte", R"({"stat": "day", "lte": 3})", {}},
        {"var alone with than: the missing comparison only", R"({"var": "a", "than": "b"})", {noComparison}},
        {"var with than and gte", R"({"var": "a", "than": "b", "gte": 0})", {}},
        {"var with since and is", R"({"var": "day", "since": true, "is": "x"})", {thanWithIs}},
        {"than beside an attribute", R"({"attribute": "strength", "gte": 1, "than": "other"})", {thanWithoutVar}},
        {"since and is alone: four", R"({"since": true, "is": "x"})", {is, noSubject, thanWithoutVar, thanWithIs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        // Each message is expected at the condition's own path, not at the key that caused it.
        for (const auto& m : c.messages) expected.push_back(errorLine("when", m));
        EXPECT_EQ(checkLines(c.json, "when"), expected);
    }
}

TEST(ConditionChecks, NestedConditionsReportAtTheirOwnPathsInListOrder) {
    // The two empty conditions give no lines but still take up indices 0 and 1, so the bare var is
    // reported at any[2]. The innermost condition has two subjects, item and perk, so only the
    // shape error appears and its stage without a quest stays hidden.
    const char* oneList = R"({"any": [{}, {}, {"var": "v"},
        {"none": [{"is": "x"}, {"all": [{"item": "a", "perk": "b", "stage": "s"}]}]}]})";
    const std::vector<std::string> underWhen = {
        errorLine("when.any[2]", "condition has a subject but no gte/lte/eq"),
        errorLine("when.any[3].none[0]",
                  "'is' only works with an enum var, a faction tier, or a facing with placed/placedTag"),
        errorLine("when.any[3].none[0]", "gte/lte/eq without a subject"),
        errorLine("when.any[3].none[1].all[0]", std::string(kConditionShapeMessage)),
    };
    EXPECT_EQ(checkLines(oneList, "when"), underWhen);
    // At a file's root the first key has no dot before it.
    EXPECT_EQ(checkLines(R"({"all": [{}, {"gte": 1}]})", ""),
              std::vector<std::string>{errorLine("all[1]", "gte/lte/eq without a subject")});
}

TEST(ConditionChecks, ListOfConditionsIsCheckedUnderItsName) {
    // The first entry is faultless, so the expected index 1 proves that paths count positions in
    // the list and not faults found.
    const std::vector<Condition> list = {Condition{}, readClean<Condition>(readCondition, R"({"stage": "s"})")};
    Diagnostics got;
    // Both calls add to the same diagnostics. The base path and list name are joined with a dot,
    // giving "stages[1].when[1]", while an empty base in the second call gives "rules[1]" with no
    // leading dot.
    validateConditionList(got, kFile, "stages[1]", list, "when");
    validateConditionList(got, kFile, "", list, "rules");
    EXPECT_EQ(diagnosticLines(got), (std::vector<std::string>{errorLine("stages[1].when[1]", "stage without a quest"),
                                                              errorLine("rules[1]", "stage without a quest")}));
}

TEST(ConditionChecks, ATreeBuiltDeeperThanReadingAllowsStopsAtTheReadLimit) {
    Condition root;
    Condition* node = &root;
    for (std::uint32_t i = 0; i < kMaxReadDepth + 10; ++i) {
        node->gte = 1;  // a fault at every level: only those reading could have built are seen
        node->all.emplace_back();
        // The pointer stays valid because each list receives exactly one element and never grows
        // again.
        node = &node->all[0];
    }
    Diagnostics got;
    validateCondition(root, got, kFile, "");
    // There are ten more faulty levels than the limit. Getting exactly kMaxReadDepth diagnostics
    // shows that the walk stopped and that the deeper faults added nothing.
    EXPECT_EQ(got.size(), kMaxReadDepth);
}

}  // namespace
}  // namespace bw::test
