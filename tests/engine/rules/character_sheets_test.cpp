// Character sheets: new sheets from stats.json, base values, perk ranks, and NPC sheets with the
// template's stat values merged over the declared defaults.
#include <gtest/gtest.h>

#include <vector>

#include "engine/rules/character_sheets.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

using Values = std::vector<IdValue>;

// The id doubles as the name. The member is called default_ because default is a keyword.
StatDef stat(const char* id, std::int32_t defaultValue) {
    StatDef made;
    made.id = id;
    made.name = id;
    made.default_ = defaultValue;
    return made;
}

TEST(MakeCharacterSheet, DeclaredDefaultsInDeclarationOrderAndNothingElse) {
    const auto db = sampleGame();
    // Starts from a default-made sheet, so equality also shows that level, experience and perks
    // were left alone.
    CharacterSheet expected;
    expected.attributes = {{"grit", 5}, {"wits", 5}};
    expected.skills = {{"blades", 10}, {"locks", 5}};
    EXPECT_EQ(makeCharacterSheet(db->stats), expected);

    const CharacterSheet bare = makeCharacterSheet(StatsFile{});
    EXPECT_EQ(bare, CharacterSheet{});
    EXPECT_EQ(bare.level, 1);
    EXPECT_EQ(statValue(bare.attributes, StatsFile{}.attributes, "grit"), 0);
}

TEST(StatValue, FirstSheetEntryThenDeclaredDefaultThenZero) {
    // Both lists repeat an id to show that the first entry wins: grit is 7, not 9, and wits falls
    // back to 4, not 9. Luck has no declaration, but its sheet value of -2 still counts and isn't
    // raised to 0.
    const std::vector<StatDef> declarations = {stat("grit", 5), stat("wits", 4), stat("wits", 9)};
    const Values values = {{"grit", 7}, {"grit", 9}, {"luck", -2}};
    EXPECT_EQ(statValue(values, declarations, "grit"), 7);
    EXPECT_EQ(statValue(values, declarations, "wits"), 4);
    EXPECT_EQ(statValue(values, declarations, "luck"), -2);
    EXPECT_EQ(statValue(values, declarations, "nerve"), 0);
    EXPECT_EQ(statValue(values, declarations, "Grit"), 0);
}

TEST(PerkRank, FoundOnlyByTheExactIdInTheSortedList) {
    CharacterSheet sheet;
    // The list must be sorted by id, as it is here, and one id is a prefix of the next.
    sheet.perks = {{"aim", 1}, {"aim_plus", 3}, {"calm", 2}};
    EXPECT_EQ(perkRank(sheet, "aim"), 1);
    EXPECT_EQ(perkRank(sheet, "aim_plus"), 3);
    EXPECT_EQ(perkRank(sheet, "calm"), 2);
    // The missing ids fall before the first entry, between neighbours and after the last. "aim_"
    // would land on "aim_plus" if a search took the nearest entry without checking that it is
    // equal.
    for (const char* missing : {"", "ai", "aim_", "b", "calmer", "zeal"}) EXPECT_EQ(perkRank(sheet, missing), 0) << missing;
}

TEST(MergeStatValues, SetsEveryEqualIdAndAppendsNewIdsInSourceOrder) {
    struct Case {
        const char* name;
        Values target;
        Values source;
        Values merged;
    };
    // In the first case c becomes 7, x is appended, then c becomes 9 in the same place. Entries
    // already in the target keep their positions.
    const std::vector<Case> cases = {
        {"defaults then a repeated id: the later value stays; a new id once, at its first place",
         {{"a", 5}, {"b", 5}, {"c", 5}}, {{"c", 7}, {"x", 2}, {"c", 9}}, {{"a", 5}, {"b", 5}, {"c", 9}, {"x", 2}}},
        {"an appended id is overwritten by a later entry", {}, {{"c", 7}, {"x", 2}, {"c", 9}, {"x", 4}},
         {{"c", 9}, {"x", 4}}},
        {"a target that repeats an id has all of them set", {{"a", 1}, {"b", 1}, {"a", 1}}, {{"a", 3}},
         {{"a", 3}, {"b", 1}, {"a", 3}}},
        {"ids compare byte for byte", {{"a", 1}}, {{"A", 2}, {"a ", 3}}, {{"a", 1}, {"A", 2}, {"a ", 3}}},
        {"nothing to merge", {{"a", 1}}, {}, {{"a", 1}}},
    };
    // Copied because the merge changes its target in place and the table is const.
    for (Case c : cases) {
        mergeStatValues(c.target, c.source);
        EXPECT_EQ(c.target, c.merged) << c.name;
    }
}

TEST(SheetFromTemplate, LevelAndStatValuesOverTheDeclaredDefaults) {
    StatsFile stats;
    stats.attributes = {stat("a", 5), stat("b", 5), stat("c", 5)};
    stats.skills = {stat("s", 10)};
    NpcTemplate npc;
    npc.name = "Osk";
    npc.level = 4;
    // These values override a declared stat twice and add an undeclared one, so c ends at 9 and x
    // follows the declared stats.
    npc.attributes = {{"c", 7}, {"x", 2}, {"c", 9}};
    npc.skills = {{"t", 1}};
    npc.inventory.weapon = "knife";

    CharacterSheet expected = makeCharacterSheet(stats);
    expected.level = 4;
    expected.attributes = {{"a", 5}, {"b", 5}, {"c", 9}, {"x", 2}};
    expected.skills = {{"s", 10}, {"t", 1}};
    EXPECT_EQ(sheetFromTemplate(npc, stats), expected) << "nothing but the level and the stats reach the sheet";

    // Without declarations the sheet holds only the template's own values, and the repeated c
    // still appears once.
    const CharacterSheet bare = sheetFromTemplate(npc, StatsFile{});
    EXPECT_EQ(bare.attributes, (Values{{"c", 9}, {"x", 2}}));
    EXPECT_EQ(bare.xp, 0);

    const auto db = sampleGame();
    const CharacterSheet warden = sheetFromTemplate(*db->findNpcTemplate("warden"), db->stats);
    EXPECT_EQ(warden.level, 3);
    // Grit comes from the template, wits from the declared default of 5. In the skills, blades
    // rises from 10 to 30 and locks keeps its 5.
    EXPECT_EQ(warden.attributes, (Values{{"grit", 7}, {"wits", 5}}));
    EXPECT_EQ(warden.skills, (Values{{"blades", 30}, {"locks", 5}}));
}

}  // namespace
}  // namespace bw::test
