// Reading and validating conditions: the 28 fields, nesting, the stat names, optional integers,
// and the depth limit that keeps hostile nesting from exhausting the stack.
#include "engine/content/shared/condition.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// A condition with one id member set.
Condition on(std::string Condition::*member, std::string id) {
    // All other members keep their defaults, so comparing with the result also catches a reader
    // that sets something extra. For example, on(&Condition::var, "v1") is what {"var": "v1"} must
    // read as.
    Condition c;
    c.*member = std::move(id);
    return c;
}

// A condition whose list holds one child.
Condition nest(std::vector<Condition> Condition::*list, Condition child) {
    // The list is chosen by member pointer, so nest(&Condition::all, on(&Condition::perk,
    // "tough")) stands for {"all": [{"perk": "tough"}]}.
    Condition c;
    (c.*list).push_back(std::move(child));
    return c;
}

// Sets all 28 fields at once, for the test that reads every key and the one that resolves every
// reference, so a changed id must be changed in both. With three lists and many subjects it breaks
// the structural rules, which does no harm because neither test runs validateCondition.
constexpr const char* kFullCondition = R"({
  "all": [{"var": "v1"}], "any": [{"perk": "p1"}], "none": [{"item": "i1"}],
  "attribute": "strength", "skill": "guns", "perk": "tough", "var": "rain", "item": "knife",
  "quest": "q1", "stage": "s1", "faction": "f1", "companion": "ann", "background": "bg",
  "equipped": "hat", "tag": "cargo", "placed": "crate", "placedTag": "loot", "zone": "z1",
  "met": "bob", "visited": "town", "dead": "rat", "stat": "clock", "gte": 1, "lte": -2, "eq": 3,
  "is": "Tier One", "than": "other", "since": true})";

TEST(ConditionRead, EveryKeyReadsIntoItsMember) {
    const auto got = readClean<Condition>(readCondition, kFullCondition);
    Condition expected;
    expected.all = {on(&Condition::var, "v1")};
    expected.any = {on(&Condition::perk, "p1")};
    expected.none = {on(&Condition::item, "i1")};
    // Each of these texts is different, so a key read into the wrong member cannot pass unnoticed.
    const std::vector<std::pair<std::string Condition::*, const char*>> ids = {
        {&Condition::attribute, "strength"}, {&Condition::skill, "guns"},     {&Condition::perk, "tough"},
        {&Condition::var, "rain"},           {&Condition::item, "knife"},     {&Condition::quest, "q1"},
        {&Condition::stage, "s1"},           {&Condition::faction, "f1"},     {&Condition::companion, "ann"},
        {&Condition::background, "bg"},      {&Condition::equipped, "hat"},   {&Condition::tag, "cargo"},
        {&Condition::placed, "crate"},       {&Condition::placedTag, "loot"}, {&Condition::zone, "z1"},
        {&Condition::met, "bob"},            {&Condition::visited, "town"},   {&Condition::dead, "rat"},
        {&Condition::is, "Tier One"},        {&Condition::than, "other"}};
    for (const auto& [member, id] : ids) expected.*member = id;
    expected.stat = ConditionStat::Clock;
    expected.gte = 1;
    expected.lte = -2;
    expected.eq = 3;
    expected.since = true;
    EXPECT_TRUE(got == expected);
}

TEST(ConditionRead, NullsGiveOneErrorPerFieldInListOrder) { expectNullsReadInListOrder<Condition>(readCondition); }

// What a bad value leaves behind depends on the field. A failed gte, lte or eq becomes 0 and a
// failed stat becomes level, so both end up set, not absent. A bad id, flag or list keeps what it
// held. Null empties stat and eq without an error.
TEST(ConditionRead, EdgeCases) {
    const std::string allowed = "(allowed: level, xp, water, day, parched, hour, clock)";
    // A row holds its name, the JSON, the change expected in the target, the expected lines and,
    // last, the state the target starts from. The change applies on top of that start: in the
    // final row var and gte survive from the start and only skill is added. Parts left out mean no
    // change, no lines and a default start. Note that 3.0 is refused as an integer because of how
    // it is written, and 3000000000 because it exceeds the 32-bit maximum of 2147483647.
    const std::vector<ReadCase<Condition>> cases = {
        {"empty object is the default", "{}"},
        {"three-level tree; unknown key warned at its nested path",
         R"({"any": [{"skill": "guns"}, {"all": [{"perk": "tough", "oops": 1}]}]})",
         [](Condition& c) {
             // The unknown key beside the perk only earns a warning, so the perk next to it is
             // still read.
             c.any = {on(&Condition::skill, "guns"), nest(&Condition::all, on(&Condition::perk, "tough"))};
         },
         {warningLine("when.any[1].all[0].oops")}},
        {"stat outside the table: error, set to level", R"({"stat": "strength"})",
         [](Condition& c) { c.stat = ConditionStat::Level; },
         {errorLine("when.stat", "unknown value 'strength' " + allowed)}},
        {"stat null empties it", R"({"stat": null})", [](Condition& c) { c.stat.reset(); }, {},
         [](Condition& c) { c.stat = ConditionStat::Hour; }},
        {"stat as a number", R"({"stat": 2})", [](Condition& c) { c.stat = ConditionStat::Level; },
         {mismatchLine("when.stat", "a string", "number")}},
        {"gte fractional", R"({"gte": 2.5})", [](Condition& c) { c.gte = 0; },
         {mismatchLine("when.gte", "an integer", "number")}},
        {"gte whole but written with a fraction", R"({"gte": 3.0})", [](Condition& c) { c.gte = 0; },
         {mismatchLine("when.gte", "an integer", "number")}},
        {"gte as a string", R"({"gte": "3"})", [](Condition& c) { c.gte = 0; },
         {mismatchLine("when.gte", "an integer", "string")}},
        {"lte out of range is set to 0", R"({"lte": 3000000000})", [](Condition& c) { c.lte = 0; },
         {errorLine("when.lte", "number 3000000000 is out of range")}},
        {"eq null empties it", R"({"eq": null})", [](Condition& c) { c.eq.reset(); }, {},
         [](Condition& c) { c.eq = 7; }},
        {"eq 0 is set, unlike absent", R"({"eq": 0})", [](Condition& c) { c.eq = 0; }},
        {"since as 1", R"({"since": 1})", {}, {mismatchLine("when.since", "true or false", "number")}},
        {"all as an object keeps the list", R"({"all": {"var": "x"}})", {},
         {mismatchLine("when.all", "an array", "object")},
         [](Condition& c) { c.all = {on(&Condition::var, "kept")}; }},
        {"list element that is not an object is a default condition", R"({"none": [7, {"dead": "rat"}]})",
         [](Condition& c) { c.none = {Condition{}, on(&Condition::dead, "rat")}; },
         {mismatchLine("when.none[0]", "an object", "number")}},
        {"subject as a number: id string expected", R"({"var": 5})", {},
         {mismatchLine("when.var", "an id string", "number")}},
        {"is as a number: plain string expected", R"({"is": 5})", {},
         {mismatchLine("when.is", "a string", "number")}},
        {"ids kept as written", R"({"item": "Big Knife"})", [](Condition& c) { c.item = "Big Knife"; }},
        {"unknown keys come after field errors, in document order; case matters",
         R"({"Perk": "x", "since": "yes", "zz": 1, "perk": "tough"})",
         [](Condition& c) { c.perk = "tough"; },
         {mismatchLine("when.since", "true or false", "string"), warningLine("when.Perk"), warningLine("when.zz")}},
        {"not an object leaves the target", "[1]", {}, {mismatchLine("when", "an object", "array")},
         [](Condition& c) { c.var = "kept"; }},
        {"absent keys keep what the holder set", R"({"skill": "guns"})", [](Condition& c) { c.skill = "guns"; },
         {}, [](Condition& c) { c.var = "kept"; c.gte = 2; }},
    };
    runReadCases<Condition>(readCondition, cases, "when");
}

// The optional reader differs from readCondition in two ways. A value of the wrong type leaves a
// default condition in the holder instead of keeping the old one, and an object starts afresh, so
// the earlier var does not survive beside the new met.
TEST(ConditionRead, OptionalCondition) {
    const std::vector<ReadCase<std::optional<Condition>>> cases = {
        {"null empties", "null", [](auto& c) { c.reset(); }, {}, [](auto& c) { c = on(&Condition::var, "x"); }},
        {"a string holds a default condition", R"("rain")", [](auto& c) { c = Condition{}; },
         {mismatchLine("visibleWhen", "an object", "string")}},
        {"an object replaces what was held", R"({"met": "bob"})", [](auto& c) { c = on(&Condition::met, "bob"); }, {},
         [](auto& c) { c = on(&Condition::var, "x"); }},
    };
    runReadCases<std::optional<Condition>>(readOptionalCondition, cases, "visibleWhen");
}

// A faulty element becomes a default condition instead of being dropped, so list indices keep
// matching those in the document. Here the string at index 1 still yields three entries.
TEST(ConditionRead, ConditionListKeepsOneEntryPerElement) {
    const std::vector<ReadCase<std::vector<Condition>>> cases = {
        {"empty array empties", "[]", [](auto& l) { l.clear(); }, {}, [](auto& l) { l.resize(2); }},
        {"not an array keeps the list", R"({"var": "x"})", {}, {mismatchLine("when", "an array", "object")},
         [](auto& l) { l.resize(1); }},
        {"string between objects", R"([{"var": "a"}, "b", {"var": "c"}])",
         [](auto& l) { l = {on(&Condition::var, "a"), Condition{}, on(&Condition::var, "c")}; },
         {mismatchLine("when[1]", "an object", "string")}},
    };
    runReadCases<std::vector<Condition>>(readConditionList, cases, "when");
}

// Gives levels + 1 nested objects, the innermost one empty: nestedAll(2) is {"all": [{"all":
// [{}]}]}.
std::string nestedAll(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"all": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// The root is level 0 and leaves the path unchanged; level 2 under "when" is "when.all[0].all[0]".
std::string pathOfLevel(std::string path, int level) {
    for (int i = 0; i < level; ++i) path += ".all[0]";
    return path;
}

TEST(ConditionDepth, DeepNestingGivesOneErrorAndNoCrash) {
    Diagnostics got;
    {
        // The inner scope makes the condition's destructor run before the final check, so tearing
        // down the tree is part of what is tested.
        Condition c;
        readCondition(ordered_json::parse(nestedAll(5000)), c, ReadContext{got, kFile}, "when");
        // The tree stops where reading stopped, so destroying it at the end of this scope is shallow.
        const Condition* node = &c;
        int depth = 0;
        while (!node->all.empty()) {
            node = &node->all[0];
            ++depth;
        }
        // The root counts as depth 0. The element at level kMaxReadDepth was still added to its
        // parent's list but left empty, and it is the one whose path carries the error below.
        EXPECT_EQ(depth, static_cast<int>(kMaxReadDepth));
    }
    EXPECT_EQ(diagnosticLines(got),
              std::vector<std::string>{errorLine(pathOfLevel("when", kMaxReadDepth), kTooDeepMessage)});
}

// The other side of the boundary: with kMaxReadDepth - 1 levels the innermost object sits at the
// last depth that is read, and one more level would be refused.
TEST(ConditionDepth, NestingWithinTheLimitReadsWhole) {
    Diagnostics got;
    Condition c;
    readCondition(ordered_json::parse(nestedAll(kMaxReadDepth - 1)), c, ReadContext{got, kFile}, "");
    EXPECT_TRUE(got.empty());
}

TEST(ConditionDepth, ValidationRefusesATreeDeeperThanReadingBuilds) {
    Condition root;
    Condition* node = &root;
    // The 100 levels must reach kMaxReadDepth. If the limit were raised beyond that, the walk
    // would get to the bottom and the expected error would not appear.
    for (int i = 0; i < 100; ++i) {
        node->all.emplace_back();
        node = &node->all[0];
    }
    // The capital letter makes this an invalid id, so a walk that got this far would add a second
    // line.
    node->var = "Bad";  // below the limit: never reached
    EXPECT_EQ(validationLines(root, nullptr, "when"),
              std::vector<std::string>{errorLine(pathOfLevel("when", kMaxReadDepth), kTooDeepMessage)});
}

TEST(ConditionValidate, EveryReferenceFieldIsResolvedAgainstItsKind) {
    const auto c = readClean<Condition>(readCondition, kFullCondition);
    FakeResolver nothingLoaded;
    // Lines from the three lists come before those of the condition's own fields. Several fields
    // share a kind: companion, met and dead name NPC templates, equipped and placed name items,
    // and than names a variable just as var does. The stage, background, tag, placedTag and zone
    // are set too but are not looked up, so they give no line.
    const std::vector<std::string> expected = {
        errorLine("when.all[0].var", "unknown world-state variable 'v1'"),
        errorLine("when.any[0].perk", "unknown perk 'p1'"),
        errorLine("when.none[0].item", "unknown item 'i1'"),
        errorLine("when.attribute", "unknown attribute 'strength'"),
        errorLine("when.skill", "unknown skill 'guns'"),
        errorLine("when.perk", "unknown perk 'tough'"),
        errorLine("when.var", "unknown world-state variable 'rain'"),
        errorLine("when.item", "unknown item 'knife'"),
        errorLine("when.quest", "unknown quest 'q1'"),
        errorLine("when.faction", "unknown faction 'f1'"),
        errorLine("when.companion", "unknown NPC template 'ann'"),
        errorLine("when.equipped", "unknown item 'hat'"),
        errorLine("when.placed", "unknown item 'crate'"),
        errorLine("when.met", "unknown NPC template 'bob'"),
        errorLine("when.visited", "unknown map 'town'"),
        errorLine("when.dead", "unknown NPC template 'rat'"),
        errorLine("when.than", "unknown world-state variable 'other'"),
    };
    EXPECT_EQ(validationLines(c, &nothingLoaded, "when"), expected);
}

TEST(ConditionValidate, IdsWithoutKindStillNeedTheIdSyntax) {
    Condition c = on(&Condition::stage, "Stage 2");
    c.tag = "ok";
    // This member takes free text, so capitals and spaces are accepted here although they are an
    // error in stage.
    c.is = "Any Text At All";
    // The syntax check works without a resolver.
    EXPECT_EQ(validationLines(c, nullptr, "when"),
              std::vector<std::string>{
                  errorLine("when.stage", "'Stage 2' is not a valid id (lowercase a-z, 0-9, '_' and '.')")});
}

}  // namespace
}  // namespace bw::test
