// Reading id-value pairs and minigame job texts.
#include <gtest/gtest.h>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/job_text.hpp"
#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

TEST(IdValueRead, NullsGiveOneErrorPerFieldInListOrder) {
    expectNullsReadInListOrder<IdValue>(readIdValue);
    expectNullsReadInListOrder<JobText>(readJobText);
}

TEST(IdValueRead, ListEdgeCases) {
    using List = std::vector<IdValue>;
    // A bad element still takes up its index. In [["guns", 2], {"id": "grit", "value": 1}] the
    // first entry becomes IdValue{} and grit stays at index 1, so the paths in the diagnostics
    // match the list that was read. A value that is no array at all leaves the earlier entries in
    // place, which the start value grit 4 makes visible.
    const std::vector<ReadCase<List>> cases = {
        {"missing value is 0, missing id empty", R"([{"id": "guns"}, {"value": 2}])",
         [](List& l) { l = {IdValue{"guns", 0}, IdValue{"", 2}}; }},
        {"the same id twice keeps both, in order", R"([{"id": "guns", "value": 1}, {"id": "guns", "value": -3}])",
         [](List& l) { l = {IdValue{"guns", 1}, IdValue{"guns", -3}}; }},
        {"a two-element array is a default entry", R"([["guns", 2], {"id": "grit", "value": 1}])",
         [](List& l) { l = {IdValue{}, IdValue{"grit", 1}}; }, {mismatchLine("skills[0]", "an object", "array")}},
        {"fractional value stays 0", R"([{"id": "guns", "value": 1.5}])", [](List& l) { l = {IdValue{"guns", 0}}; },
         {mismatchLine("skills[0].value", "an integer", "number")}},
        {"not an array keeps the list", R"({"guns": 2})", {}, {mismatchLine("skills", "an array", "object")},
         [](List& l) { l = {IdValue{"grit", 4}}; }},
    };
    runReadCases<List>(readIdValueList, cases, "skills");
}

TEST(JobTextRead, EdgeCases) {
    // JobText is filled by position in the first case, in the order kind, done, plate, shouts,
    // quiet; a member inserted among them would shift these values. The cases without an expect
    // function require the default record to survive the mismatch.
    const std::vector<ReadCase<JobText>> cases = {
        {"every key", R"({"kind": "lockpick", "done": "Click.", "plate": "No. 4", "shouts": ["Oi!", "Go away"],
                          "quiet": true})",
         [](JobText& j) { j = JobText{"lockpick", "Click.", "No. 4", {"Oi!", "Go away"}, true}; }},
        {"a number among the shouts leaves an empty text", R"({"shouts": ["Oi!", 3, "Go"]})",
         [](JobText& j) { j.shouts = {"Oi!", "", "Go"}; }, {mismatchLine("words.shouts[1]", "a string", "number")}},
        {"quiet as a string", R"({"quiet": "yes"})", {}, {mismatchLine("words.quiet", "true or false", "string")}},
        {"kind is an id, done a text", R"({"kind": 1, "done": 2})", {},
         {mismatchLine("words.kind", "an id string", "number"), mismatchLine("words.done", "a string", "number")}},
    };
    runReadCases<JobText>(readJobText, cases, "words");
}

TEST(JobTextRead, OptionalAndListWords) {
    using Words = std::optional<JobText>;
    // Null and a wrong type end differently: null leaves no value, while [] leaves a default
    // JobText plus an error. The null case starts from a held text, as an empty optional would
    // look the same before and after.
    const std::vector<ReadCase<Words>> optionalCases = {
        {"null: the task has no words of its own", "null", [](Words& w) { w.reset(); }, {},
         [](Words& w) { w.emplace().done = "x"; }},
        {"not an object: a default JobText is held", "[]", [](Words& w) { w = JobText{}; },
         {mismatchLine("words", "an object", "array")}},
    };
    runReadCases<Words>(readOptionalJobText, optionalCases, "words");

    using List = std::vector<JobText>;
    const std::vector<ReadCase<List>> listCases = {
        {"one per element, defaults where an element fails", R"([{"kind": "safe"}, 4])",
         [](List& l) {
             // Two defaults first, then the one key that was read: the element 4 fails but keeps
             // its place at index 1.
             l.assign(2, JobText{});
             l[0].kind = "safe";
         }, {mismatchLine("jobText[1]", "an object", "number")}},
    };
    runReadCases<List>(readJobTextList, listCases, "jobText");
}

}  // namespace
}  // namespace bw::test
