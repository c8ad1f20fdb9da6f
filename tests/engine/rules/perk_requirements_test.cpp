// Why the next rank of a perk can't be taken, first reason first, and the phrases requirements read
// as: content names for ids, the first comparison only, lists joined, other subjects "something else".
#include "engine/rules/perk_requirements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rules/character_sheets.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// Reads a condition from JSON with the content reader. Diagnostics are compared with an empty
// list, not just counted, so a mistyped case prints what the reader complained about along with
// its JSON. The check is an EXPECT: after a failure the condition still comes back, holding
// whatever was read.
Condition parsed(const std::string& json) {
    Diagnostics read;
    Condition condition;
    readCondition(ordered_json::parse(json), condition, ReadContext{read, "perk.json"}, "requires");
    EXPECT_EQ(diagnosticLines(read), std::vector<std::string>{}) << json;
    return condition;
}

// The sample game has attributes grit "Grit" and wits "Wits", skills blades "Blades" (10 at start)
// and locks "Locks" (5), the perk steady_hand "Steady Hand" (needs blades 20), and the items knife
// "Knife" and canteen "Canteen".
void addPerk(ContentDB& db, const char* id, const char* name, std::vector<Condition> ranks,
             std::vector<std::string> exclusiveWith = {}) {
    PerkDef perk;
    perk.id = id;
    perk.name = name;
    perk.exclusiveWith = std::move(exclusiveWith);
    // Each condition becomes one rank, so the entry at index i is what rank i + 1 asks for, and an
    // empty list makes a perk with no ranks. The loop variable is a non-const reference because
    // the conditions are moved out of the by-value parameter.
    for (Condition& requirement : ranks) perk.ranks.push_back(PerkRank{"", "", std::move(requirement), {}});
    db.perks[perk.id] = perk;
}

// The rows pair reasons that apply together to pin their order: a trait held at its single rank
// still reads as a trait, and a perk at its top rank says so even when an excluding perk is held.
TEST(PerkBlockReason, FirstReasonThatAppliesWins) {
    auto db = sampleGame();
    addPerk(*db, "born_lucky", "Born Lucky", {Condition{}});
    db->config.progression.traits = {"born_lucky"};
    addPerk(*db, "hollow", "Hollow", {});
    // Rank 1 has an empty condition and is free; rank 2 needs locks 40. With rank 1 held the
    // second condition is the one tested, so locks 39 gives "needs Locks 40" and locks 40 gives no
    // reason.
    addPerk(*db, "locksmith", "Locksmith", {Condition{}, parsed(R"({"skill": "locks", "gte": 40})")});
    // The order here differs from the id order of the held perks on purpose. With locksmith and
    // steady_hand both held, the reason names Steady Hand, which comes first in this list, though
    // locksmith comes first on the sheet. No perk "ghost" is defined, so its reason falls back to
    // the id.
    addPerk(*db, "brute", "Brute", {Condition{}}, {"ghost", "steady_hand", "locksmith"});
    struct Case {
        const char* name;
        const char* perk;
        std::vector<PerkHeld> held;  // sorted by id
        std::int32_t locks;
        std::string reason;
    };
    // An empty reason means the rank can be taken. The top-rank rows for locksmith use locks 99,
    // so a failed requirement can't be what blocks them.
    const std::vector<Case> cases = {
        {"no such perk", "ghost", {}, 5, "unknown perk"},
        {"a trait not held", "born_lucky", {}, 5, "a trait: picked at the start or never"},
        {"a trait held is still a trait", "born_lucky", {{"born_lucky", 1}}, 5,
         "a trait: picked at the start or never"},
        {"no ranks at all", "hollow", {}, 5, "already at the highest rank"},
        {"every rank held", "locksmith", {{"locksmith", 2}}, 99, "already at the highest rank"},
        {"more than every rank", "locksmith", {{"locksmith", 3}}, 99, "already at the highest rank"},
        {"the top rank beats exclusion", "brute", {{"brute", 1}, {"steady_hand", 1}}, 5,
         "already at the highest rank"},
        {"excluded by a perk nobody defines", "brute", {{"ghost", 1}}, 5, "can't be combined with ghost"},
        {"the first excluding perk named", "brute", {{"locksmith", 1}, {"steady_hand", 1}}, 5,
         "can't be combined with Steady Hand"},
        {"an entry of rank 0 excludes nothing", "brute", {{"steady_hand", 0}}, 5, ""},
        {"the next rank's requirement fails", "locksmith", {{"locksmith", 1}}, 39, "needs Locks 40"},
        {"the next rank's requirement holds", "locksmith", {{"locksmith", 1}}, 40, ""},
        {"rank 1 is free", "locksmith", {}, 5, ""},
        {"a negative rank counts as none", "locksmith", {{"locksmith", -1}}, 5, ""},
        {"content's own requirement", "steady_hand", {}, 5, "needs Blades 20"},
    };
    for (const Case& c : cases) {
        CharacterSheet sheet = makeCharacterSheet(db->stats);
        sheet.perks = c.held;
        // Replaces the starting value of locks and leaves the other skills alone. Blades therefore
        // stays at 10, and steady_hand is blocked by its need of 20.
        mergeStatValues(sheet.skills, {{"locks", c.locks}});
        EXPECT_EQ(perkBlockReason(*db, sheet, c.perk), c.reason) << c.name;
    }
}

// When a condition fills several fields, one of them gives the phrase: lists come before an
// attribute, a stat before a skill or an item, an attribute before a skill, and a perk before an
// item or equipped.
TEST(DescribeCondition, PhrasesByTheFirstRowThatApplies) {
    auto db = sampleGame();
    // Used three ways: alone, nested inside an "any", and for its bare list at the end. Nesting
    // adds no brackets, so the inner comma and the outer "or" simply follow each other in the
    // phrase.
    const std::string gritAndLocks = R"({"all": [{"attribute": "grit", "gte": 6}, {"skill": "locks", "gte": 30}]})";
    struct Case {
        // A std::string, not a const char* as in the perk cases, because one row is built by
        // joining raw literals with gritAndLocks.
        std::string condition;
        std::string phrase;
    };
    const std::vector<Case> cases = {
        {gritAndLocks, "Grit 6, Locks 30"},
        {R"({"any": [{"perk": "steady_hand"}, {"perk": "ghost"}]})", "Steady Hand or ghost"},
        {R"({"none": [{"item": "knife"}, {"item": "canteen"}]})", "not Knife, not Canteen"},
        {R"({"any": [)" + gritAndLocks + R"(, {"none": [{"equipped": "knife"}]}]})",
         "Grit 6, Locks 30 or not wearing Knife"},
        {R"({"all": [{"stat": "level", "gte": 2}], "attribute": "grit"})", "Level 2"},  // lists first
        // stats: two capitalised words, the rest as content spells them
        {R"({"stat": "level", "gte": 5})", "Level 5"},
        {R"({"stat": "level", "lte": 3})", "Level at most 3"},
        {R"({"stat": "water", "lte": -1})", "Water at most -1"},
        {R"({"stat": "day", "eq": 2})", "day exactly 2"},
        {R"({"stat": "xp", "gte": 100})", "xp 100"},
        {R"({"stat": "parched", "gte": -3})", "parched -3"},
        {R"({"stat": "hour", "lte": 6})", "hour at most 6"},
        {R"({"stat": "clock"})", "clock"},
        // the comparisons: gte, then eq, then lte
        {R"({"skill": "blades", "gte": 20, "lte": 50})", "Blades 20"},
        {R"({"skill": "blades", "lte": 50, "eq": 30})", "Blades exactly 30"},
        {R"({"skill": "blades", "gte": -2147483648})", "Blades -2147483648"},
        {R"({"attribute": "wits"})", "Wits"},
        {R"({"skill": "sailing", "gte": 10})", "sailing 10"},
        {R"({"attribute": "blades", "gte": 1})", "blades 1"},  // a skill's id is no attribute
        // perks and items read their names alone
        {R"({"perk": "steady_hand", "gte": 1})", "Steady Hand"},
        {R"({"item": "canteen", "gte": 2})", "Canteen"},
        {R"({"item": "rope"})", "rope"},
        {R"({"equipped": "rope"})", "wearing rope"},
        // one subject only, by the table's order
        {R"({"skill": "blades", "attribute": "grit", "gte": 3})", "Grit 3"},
        {R"({"item": "knife", "skill": "blades", "stat": "day", "gte": 3})", "day 3"},
        {R"({"equipped": "canteen", "item": "knife", "perk": "steady_hand"})", "Steady Hand"},
        // nothing it has words for
        {R"({})", "something else"},
        {R"({"var": "water_price", "gte": 3})", "something else"},
        {R"({"quest": "find_well", "stage": "done"})", "something else"},
        {R"({"faction": "guild", "visited": "wells", "dead": "bandit"})", "something else"},
    };
    for (const Case& c : cases) EXPECT_EQ(describeCondition(*db, parsed(c.condition)), c.phrase) << c.condition;

    // Given the inner list alone, the function uses the caller's separator where describeCondition
    // would put ", ". The parsed temporary lives until the end of the full expression, so passing
    // its member is valid.
    EXPECT_EQ(joinConditionTexts(*db, parsed(gritAndLocks).all, " / "), "Grit 6 / Locks 30");
    // An empty list joins to an empty string, unlike an empty condition, which describes itself as
    // "something else".
    EXPECT_EQ(joinConditionTexts(*db, {}, " / "), "");
}

}  // namespace
}  // namespace bw::test
