// The writ book: a fact is alleged unless told, optional posting and knowing conditions (null
// empties, a non-object leaves an empty one), every key held, and mismatches at their paths.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Checks the nested book of writs, with their facts and posting conditions, from a full fixture
// down to single wrong values. Messages carry a path made of keys and indexes, which works because
// a refused list entry still takes its place. The optional conditions have three outcomes to tell
// apart: absent or null, present but empty, and present with values.
TEST(WritBook, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readConfigText(test::configFixture("full_config.json"));
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    // Conditions are filled by name so that every member not mentioned keeps its default, which
    // the comparison with the fixture then covers too.
    Condition atTheMill;
    atTheMill.visited = "mill";
    Condition open;
    open.quest = "q_rook";
    open.stage = "open";
    // Sixteen values in field order, mostly neighbouring strings, so two in swapped places would
    // compile: 500 at index 6 is reward, rook_state at 12 is condition, and the facts, evidence
    // and postedWhen close the list.
    const Writ rook{"w_rook",     "q_rook", "Jon Rook", "The Crow, Jonno", "face_rook",  "Arson",
                    500,          "Alive",  "The Mayor", "High",           "Dry Creek",  "rook",
                    "rook_state", {{"Seen at the mill.", "confirmed", atTheMill}},      {"rook_letter"},
                    open};
    EXPECT_EQ(read.config.writBook, (WritBook{"Wanted", {rook}}));
}

TEST(WritBook, FreshRecordsAndNulls) {
    EXPECT_EQ(test::readConfigText("{}").config.writBook, (WritBook{"", {}}));
    // The kind comes from the record's own initial value, so a fact made in code has it as well as
    // one read from a document.
    EXPECT_EQ(CaseFact{}.kind, "alleged");
    test::expectNullsReportInListOrder(&readWritBook, "writBook");
    EXPECT_EQ(fieldInfosOf<WritBook>().size(), 2u);
    test::expectNullsReportInListOrder(&readWrit, "writBook.writs[0]");
    EXPECT_EQ(fieldInfosOf<Writ>().size(), 16u);
    test::expectNullsReportInListOrder(&readCaseFact, "writBook.writs[0].facts[0]");
    EXPECT_EQ(fieldInfosOf<CaseFact>().size(), 3u);
}

TEST(WritBook, RowsCarryTheirRangesFlagsAndReferences) {
    const auto writ = fieldInfosOf<Writ>();
    // Writs without a quest are read without a message in the cases below, so required describes
    // the row and does not make reading fail.
    EXPECT_EQ(writ[1], test::fieldInfo({.key = "quest",
                                        .label = "Contract (quest)",
                                        .required = true,
                                        .refKind = RefKind::Quest}));
    EXPECT_EQ(writ[6], test::fieldInfo({.key = "reward", .label = "Reward", .min = 0, .omitIfDefault = true}));
    EXPECT_EQ(writ[12], test::fieldInfo({.key = "condition",
                                         .label = "Condition (variable)",
                                         .refKind = RefKind::WorldVariable,
                                         .omitIfDefault = true}));
    // Evidence names items but declares no reference kind.
    EXPECT_EQ(writ[14], test::fieldInfo({.key = "evidence", .label = "Evidence (items)", .omitIfDefault = true}));
    EXPECT_EQ(writ[15], test::fieldInfo({.key = "postedWhen", .label = "Posted when", .omitIfDefault = true}));
    // The four kinds stand in the help text only; the first case below keeps rumour just as
    // written.
    EXPECT_EQ(fieldInfosOf<CaseFact>()[1],
              test::fieldInfo({.key = "kind", .label = "Kind", .help = "alleged, confirmed, false, note"}));
    EXPECT_TRUE(isKnownWritKey("postedWhen"));
    EXPECT_FALSE(isKnownWritKey("postedwhen"));
    EXPECT_TRUE(isKnownCaseFactKey("when"));
    EXPECT_FALSE(isKnownWritBookKey("writ"));
}

TEST(WritBook, EdgeCases) {
    test::runConfigCases({
        {"a fact with text alone is alleged; any other kind is kept",
         R"({"writBook": {"writs": [{"facts": [{"text": "Seen."}, {"text": "Lied.", "kind": "rumour"}]}]}})",
         {},
         [](const GameConfig& c) {
             const auto& facts = c.writBook.writs.at(0).facts;
             EXPECT_EQ(facts, (std::vector<CaseFact>{{"Seen.", "alleged", std::nullopt}, {"Lied.", "rumour", std::nullopt}}));
         }},
        {"postedWhen null leaves no condition; a number leaves an empty one",
         R"({"writBook": {"writs": [{"id": "a", "postedWhen": null}, {"id": "b", "postedWhen": 3}]}})",
         {"error: writBook.writs[1].postedWhen: expected an object, got number"},
         [](const GameConfig& c) {
             // Null and absence mean no condition at all, while a value of the wrong type leaves a
             // present one with default members, so has_value() alone does not tell whether the
             // document gave a usable condition.
             EXPECT_EQ(c.writBook.writs.at(0).postedWhen, std::nullopt);
             EXPECT_EQ(c.writBook.writs.at(1).postedWhen, Condition{});
         }},
        {"a fact's when, null or not an object",
         R"({"writBook": {"writs": [{"facts": [{"when": null}, {"when": "later"}, {"when": {"met": "ann"}}]}]}})",
         {"error: writBook.writs[0].facts[1].when: expected an object, got string"},
         [](const GameConfig& c) {
             const auto& facts = c.writBook.writs.at(0).facts;
             EXPECT_EQ(facts.at(0).when, std::nullopt);
             EXPECT_EQ(facts.at(1).when, Condition{});
             EXPECT_EQ(facts.at(2).when->met, "ann");
         }},
        {"aliases given as a list stays empty; the rest of the writ reads",
         R"({"writBook": {"writs": [{"id": "w", "aliases": ["Crow"], "target": "Rook", "reward": -50}]}})",
         {"error: writBook.writs[0].aliases: expected a string, got array"},
         [](const GameConfig& c) {
             const auto& writ = c.writBook.writs.at(0);
             EXPECT_EQ(writ.aliases, "");
             EXPECT_EQ(writ.target, "Rook");
             // The row gives reward a minimum of 0, yet -50 is stored without a message: the range
             // is not applied while reading.
             EXPECT_EQ(writ.reward, -50);
         }},
        {"condition names a variable, never a scripted condition",
         R"({"writBook": {"writs": [{"condition": {"var": "x"}}]}})",
         {"error: writBook.writs[0].condition: expected an id string, got object"},
         [](const GameConfig& c) { EXPECT_EQ(c.writBook.writs.at(0).condition, ""); }},
        {"a writ that is no object keeps its index",
         R"({"writBook": {"writs": [7, {"id": "second"}]}})",
         {"error: writBook.writs[0]: expected an object, got number"},
         [](const GameConfig& c) {
             // The size must hold before [1] is read; ASSERT_EQ leaves the lambda by a plain
             // return, which works because it returns void.
             ASSERT_EQ(c.writBook.writs.size(), 2u);
             // The 7 becomes a default-made writ, so second keeps index 1, the position its
             // messages would name.
             EXPECT_EQ(c.writBook.writs[0], Writ{});
             EXPECT_EQ(c.writBook.writs[1].id, "second");
         }},
        {"keys match case and all: postedwhen is a typo",
         R"({"writBook": {"writs": [{"postedwhen": {"met": "ann"}, "target": "Rook"}]}})",
         {"warning: writBook.writs[0].postedwhen: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             EXPECT_EQ(c.writBook.writs.at(0).postedWhen, std::nullopt);
             EXPECT_EQ(c.writBook.writs.at(0).target, "Rook");
         }},
        {"nested mismatches carry the full path",
         R"({"writBook": {"title": 1, "writs": [{"facts": [{"kind": 2}], "evidence": ["letter", 5],
             "postedWhen": {"gte": "high"}}]}})",
         {"error: writBook.title: expected a string, got number",
          "error: writBook.writs[0].facts[0].kind: expected a string, got number",
          "error: writBook.writs[0].evidence[1]: expected an id string, got number",
          "error: writBook.writs[0].postedWhen.gte: expected an integer, got string"},
         [](const GameConfig& c) {
             const auto& writ = c.writBook.writs.at(0);
             // The refused kind falls back to alleged, its default, and not to an empty text.
             EXPECT_EQ(writ.facts.at(0).kind, "alleged");
             EXPECT_EQ(writ.evidence, (std::vector<std::string>{"letter", ""}));
             // The condition itself was an object, so it is present although its one given field
             // was refused.
             EXPECT_TRUE(writ.postedWhen.has_value());
         }},
    });
}

}  // namespace
}  // namespace bw
