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

// The sample game has attributes grit "Grit" and wits "Wits", skills blades "Blades" (10 at start)
// and locks "Locks" (5), the perk steady_hand "Steady Hand" (needs blades 20), and the items knife
// "Knife" and canteen "Canteen".
void addPerk(ContentDB& db, const char* id, const char* name, std::vector<Condition> ranks,
             std::vector<std::string> exclusiveWith = {}) {
    PerkDef perk;
    perk.id = id;
    perk.name = name;
    perk.exclusiveWith = std::move(exclusiveWith);
    for (Condition& requirement : ranks) perk.ranks.push_back(PerkRank{"", "", std::move(requirement), {}});
    db.perks[perk.id] = perk;
}

TEST(PerkBlockReason, FirstReasonThatAppliesWins) {
    auto db = sampleGame();
    addPerk(*db, "born_lucky", "Born Lucky", {Condition{}});
    db->config.progression.traits = {"born_lucky"};
    addPerk(*db, "hollow", "Hollow", {});
    addPerk(*db, "locksmith", "Locksmith", {Condition{}, Condition{.skill = "locks", .gte = 40}});
    addPerk(*db, "brute", "Brute", {Condition{}}, {"ghost", "steady_hand", "locksmith"});
    struct Case {
        const char* name;
        const char* perk;
        std::vector<PerkHeld> held;  // sorted by id
        std::int32_t locks;
        std::string reason;
    };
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
        mergeStatValues(sheet.skills, {{"locks", c.locks}});
        EXPECT_EQ(perkBlockReason(*db, sheet, c.perk), c.reason) << c.name;
    }
}

TEST(DescribeCondition, PhrasesByTheFirstRowThatApplies) {
    auto db = sampleGame();
    const Condition gritAndLocks{.all = {Condition{.attribute = "grit", .gte = 6}, Condition{.skill = "locks", .gte = 30}}};
    struct Case {
        Condition condition;
        std::string phrase;
    };
    const std::vector<Case> cases = {
        {gritAndLocks, "Grit 6, Locks 30"},
        {{.any = {Condition{.perk = "steady_hand"}, Condition{.perk = "ghost"}}}, "Steady Hand or ghost"},
        {{.none = {Condition{.item = "knife"}, Condition{.item = "canteen"}}}, "not Knife, not Canteen"},
        {{.any = {gritAndLocks, Condition{.none = {Condition{.equipped = "knife"}}}}},
         "Grit 6, Locks 30 or not wearing Knife"},
        {{.all = {Condition{.stat = ConditionStat::Level, .gte = 2}}, .attribute = "grit"}, "Level 2"},  // lists first
        // stats: two capitalised words, the rest as content spells them
        {{.stat = ConditionStat::Level, .gte = 5}, "Level 5"},
        {{.stat = ConditionStat::Level, .lte = 3}, "Level at most 3"},
        {{.stat = ConditionStat::Water, .lte = -1}, "Water at most -1"},
        {{.stat = ConditionStat::Day, .eq = 2}, "day exactly 2"},
        {{.stat = ConditionStat::Xp, .gte = 100}, "xp 100"},
        {{.stat = ConditionStat::Parched, .gte = -3}, "parched -3"},
        {{.stat = ConditionStat::Hour, .lte = 6}, "hour at most 6"},
        {{.stat = ConditionStat::Clock}, "clock"},
        // the comparisons: gte, then eq, then lte
        {{.skill = "blades", .gte = 20, .lte = 50}, "Blades 20"},
        {{.skill = "blades", .lte = 50, .eq = 30}, "Blades exactly 30"},
        {{.attribute = "wits"}, "Wits"},
        {{.skill = "sailing", .gte = 10}, "sailing 10"},
        {{.attribute = "blades", .gte = 1}, "blades 1"},  // a skill's id is no attribute
        // perks and items read their names alone
        {{.perk = "steady_hand", .gte = 1}, "Steady Hand"},
        {{.item = "canteen", .gte = 2}, "Canteen"},
        {{.item = "rope"}, "rope"},
        {{.equipped = "rope"}, "wearing rope"},
        // one subject only, by the table's order
        {{.attribute = "grit", .skill = "blades", .gte = 3}, "Grit 3"},
        {{.skill = "blades", .item = "knife", .stat = ConditionStat::Day, .gte = 3}, "day 3"},
        {{.perk = "steady_hand", .item = "knife", .equipped = "canteen"}, "Steady Hand"},
        // nothing it has words for
        {{}, "something else"},
        {{.var = "water_price", .gte = 3}, "something else"},
        {{.quest = "find_well", .stage = "done"}, "something else"},
        {{.faction = "guild", .visited = "wells", .dead = "bandit"}, "something else"},
    };
    for (const Case& c : cases) EXPECT_EQ(describeCondition(*db, c.condition), c.phrase) << c.phrase;

    EXPECT_EQ(joinConditionTexts(*db, gritAndLocks.all, " / "), "Grit 6 / Locks 30");
    EXPECT_EQ(joinConditionTexts(*db, {}, " / "), "");
}

}  // namespace
}  // namespace bw::test
