// Perk effects and effective values: only the rank held counts, perk totals per skill, the bonus
// against a body plan, and attribute and skill values with every bonus and the attributes feeding
// skills. Extreme content clamps instead of overflowing.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/rules/perk_effects.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// A rank that grants a hit chance and nothing else, so totals can be read as a sum of the ranks
// that counted.
PerkEffects hit(std::int32_t chance) {
    PerkEffects effects;
    effects.hitChance = chance;
    return effects;
}

// The first element becomes rank 1, the next rank 2, and so on. The list is taken by value, so
// moving the effects out of it doesn't touch the caller's copy.
void addPerk(ContentDB& db, const char* id, std::vector<PerkEffects> ranks) {
    PerkDef perk;
    perk.id = id;
    perk.name = id;
    for (PerkEffects& effects : ranks) perk.ranks.push_back(PerkRank{"", "", Condition{}, std::move(effects)});
    db.perks[perk.id] = perk;
}

CharacterSheet holding(std::vector<PerkHeld> perks) {
    CharacterSheet sheet;
    sheet.perks = std::move(perks);
    return sheet;
}

TEST(ActivePerkEffects, OnlyTheRankHeldOfALoadedPerkInSheetOrder) {
    auto db = sampleGame();
    // The chances 1, 2, 4 and 8 have a different sum for every mix of ranks. If lower ranks added
    // up, aim at rank 3 would give 7 instead of 4.
    addPerk(*db, "aim", {hit(1), hit(2), hit(4)});
    addPerk(*db, "calm", {hit(8)});
    struct Case {
        std::vector<PerkHeld> perks;
        std::int32_t hitChance;
    };
    // In the last case aim at rank 2 gives 2, calm gives 8 and zeal, which isn't loaded, gives
    // nothing: 10. An unknown perk is passed over without stopping the rest.
    const std::vector<Case> cases = {
        {{{"aim", 1}}, 1}, {{{"aim", 2}}, 2}, {{{"aim", 3}}, 4},  // ranks don't accumulate
        {{{"aim", 4}}, 0}, {{{"aim", 0}}, 0}, {{{"aim", -1}}, 0},  // outside the ranks: nothing, not the top rank
        {{{"ghost", 1}}, 0},                                      // a perk that isn't loaded
        {{{"aim", 2}, {"calm", 1}, {"zeal", 1}}, 10},
    };
    for (const Case& c : cases) {
        const CharacterSheet sheet = holding(c.perks);
        EXPECT_EQ(perkTotals(*db, sheet, "").hitChance, c.hitChance) << c.perks.front().perk << " " << c.perks.front().rank;
    }
    const auto active = activePerkEffects(*db, holding({{"aim", 3}, {"calm", 1}}));
    ASSERT_EQ(active.size(), 2u);
    // Compares addresses, not values: the results refer to the loaded content itself, at index
    // rank minus 1. They outlive the temporary sheet passed in, but not the database.
    EXPECT_EQ(&active[0].get(), &db->findPerk("aim")->ranks[2].effects);
    EXPECT_EQ(&active[1].get(), &db->findPerk("calm")->ranks[0].effects);
}

// The same sheet is asked about blades, guns and no skill. Effects without a skill count in all
// three totals, and bound ones only when their skill is the one asked about.
TEST(PerkTotals, SumsPerSkillAskedAbout) {
    auto db = sampleGame();
    PerkEffects brawler;  // bound to blades
    brawler.maxHp = 5;
    brawler.damagePercent = 10;
    brawler.damageSkill = "blades";
    brawler.apDiscount = 1;
    // The perk names a skill here, but the total holds only yes or no for the skill asked about.
    brawler.freeFirstShot = "blades";
    brawler.freeCheck = "locks";
    PerkEffects sniper;  // damage for every attack, AP only with guns
    sniper.maxAp = 1;
    sniper.damagePercent = 20;
    sniper.apDiscount = 2;
    sniper.apSkill = "guns";
    sniper.firstHitHalved = true;
    PerkEffects tough;
    tough.maxHp = 7;
    tough.hitChance = 3;
    tough.defense = 4;
    tough.xpPercent = 15;
    tough.healPercent = -10;
    tough.regen = 2;
    tough.freeCheck = "talk";
    tough.loneAp = 1;
    tough.loneHit = 6;
    PerkEffects quiet;  // an empty free check doesn't replace the one before
    quiet.defense = 1;
    addPerk(*db, "brawler", {brawler});
    addPerk(*db, "sniper", {sniper});
    addPerk(*db, "tough", {tough});
    addPerk(*db, "zz_quiet", {quiet});
    const CharacterSheet sheet = holding({{"brawler", 1}, {"sniper", 1}, {"tough", 1}, {"zz_quiet", 1}});

    // Max hp is 5 + 7 = 12, defense 4 + 1 = 5 and damage 10 + 20 = 30. The AP discount is just the
    // brawler's 1, as the sniper's 2 need guns. Of the free checks the later one, talk, replaces
    // locks.
    PerkTotals blades;
    blades.maxHp = 12;
    blades.maxAp = 1;
    blades.hitChance = 3;
    blades.defense = 5;
    blades.damagePercent = 30;
    blades.apDiscount = 1;
    blades.xpPercent = 15;
    blades.healPercent = -10;
    blades.regen = 2;
    blades.freeFirstShot = true;
    blades.freeCheck = "talk";
    blades.loneAp = 1;
    blades.loneHit = 6;
    blades.firstHitHalved = true;
    EXPECT_EQ(perkTotals(*db, sheet, "blades"), blades);

    // Asked about guns, the brawler's 10 percent drops out and leaves 20. The discounts add up to
    // 1 + 2 = 3, and the free first shot, tied to blades, is gone.
    PerkTotals guns = blades;
    guns.damagePercent = 20;
    guns.apDiscount = 3;
    guns.freeFirstShot = false;
    EXPECT_EQ(perkTotals(*db, sheet, "guns"), guns);

    PerkTotals none = guns;
    none.apDiscount = 1;
    EXPECT_EQ(perkTotals(*db, sheet, ""), none) << "an empty skill matches only ranks bound to no skill";
    EXPECT_EQ(perkTotals(*db, CharacterSheet{}, "blades"), PerkTotals{});
}

TEST(PerkBodyBonus, RanksBoundToTheBodyPlan) {
    auto db = sampleGame();
    PerkEffects a;
    a.vsBody = "machine";
    a.vsBodyPercent = 25;
    // Copied from the first perk, so it is bound to machines as well.
    PerkEffects b = a;
    b.vsBodyPercent = 10;
    b.vsBodyPierce = true;
    PerkEffects c;
    c.vsBody = "beast";
    c.vsBodyPercent = 50;
    // It has a bonus and piercing but names no body plan. It must count for none, not even when
    // the plan asked about is empty.
    PerkEffects unbound;
    unbound.vsBodyPercent = 40;
    unbound.vsBodyPierce = true;
    addPerk(*db, "a", {a});
    // Rank 1 grants nothing here and the bonus sits at rank 2, which lets the last check show that
    // holding rank 1 doesn't bring it.
    addPerk(*db, "b", {hit(0), b});
    addPerk(*db, "c", {c});
    addPerk(*db, "d", {unbound});
    const CharacterSheet sheet = holding({{"a", 1}, {"b", 2}, {"c", 1}, {"d", 1}});
    // The percents of both bound perks add up, 25 + 10 = 35, and one piercing rank is enough for
    // the whole. The beast check gets no piercing, since that rank is bound to machines.
    EXPECT_EQ(perkBodyBonus(*db, sheet, "machine"), (PerkBodyBonus{35, true}));
    EXPECT_EQ(perkBodyBonus(*db, sheet, "beast"), (PerkBodyBonus{50, false}));
    EXPECT_EQ(perkBodyBonus(*db, sheet, ""), (PerkBodyBonus{0, false}));
    EXPECT_EQ(perkBodyBonus(*db, holding({{"b", 1}}), "machine"), (PerkBodyBonus{0, false}));
}

// grit 6 on the sheet (declared 1..10, default 5), wits declared at 5; blades 10 and locks 5 declared.
struct Character {
    std::unique_ptr<ContentDB> db = sampleGame();
    CharacterSheet sheet;

    // Only grit is written on the sheet. Other values come from the declared defaults until a test
    // adds them, and the perk gives 3 to grit, 3 to blades and 2 to luck.
    Character() {
        PerkEffects strong;
        StatModifier both;  // names an attribute and a skill at once
        both.attribute = "grit";
        both.skill = "blades";
        both.amount = 3;
        StatModifier luck;
        luck.skill = "luck";
        luck.amount = 2;
        strong.statModifiers = {both, luck};
        addPerk(*db, "strong", {strong});
        sheet.attributes = {{"grit", 6}};
        sheet.perks = {{"strong", 1}};
    }
};

TEST(StatBonus, PerkModifiersByKindAndWornAndDosedEntriesByIdAlone) {
    Character c;
    c.sheet.worn = {{"grit", 2}, {"blades", 5}, {"grit", 1}};
    c.sheet.dosed = {{"grit", 10}, {"wits", -4}};
    // The perk's 3, the worn 2 and 1, and the dosed 10 make 16. Entries with the same id add up
    // and don't replace each other.
    EXPECT_EQ(statBonus(*c.db, c.sheet, "grit", StatKind::Attribute), 16);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "grit", StatKind::Skill), 13) << "worn and dosed count whatever the kind";
    EXPECT_EQ(statBonus(*c.db, c.sheet, "blades", StatKind::Skill), 8);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "blades", StatKind::Attribute), 5);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "wits", StatKind::Attribute), -4);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "luck", StatKind::Skill), 2);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "luck", StatKind::Attribute), 0);
    // The sheet's 6 plus the bonus of 16. The declared maximum of 10 doesn't hold the effective
    // value down.
    EXPECT_EQ(attributeValue(*c.db, c.sheet, "grit"), 22);
    EXPECT_EQ(attributeValue(*c.db, c.sheet, "wits"), 1) << "the declared default, lowered";
    EXPECT_EQ(attributeValue(*c.db, c.sheet, "nerve"), 0);
    EXPECT_EQ(skillValue(*c.db, c.sheet, "luck"), 2) << "known neither to the sheet nor to stats.json";
}

TEST(SkillValue, AttributesFeedSkillsAroundThePivot) {
    Character c;  // grit: 6 on the sheet + 3 from the perk
    Progression& progression = c.db->config.progression;
    progression.attributePivot = 5;
    // Each entry adds the attribute's effective value less the pivot, times the last number. An
    // attribute below the pivot lowers a skill, unless that number is negative too.
    progression.attributeSkills = {{"grit", "blades", 2}, {"wits", "blades", 4}, {"grit", "locks", -1}};
    // The 3 on the sheet takes the place of the declared 5. With 5, wits would stand at the pivot
    // and feed nothing.
    c.sheet.attributes.push_back({"wits", 3});
    c.sheet.worn = {{"grit", 1}};
    // blades: 10 + 3 (perk) + (6 + 3 + 1 - 5) x 2 + (3 - 5) x 4 = 13 + 10 - 8
    EXPECT_EQ(skillValue(*c.db, c.sheet, "blades"), 15);
    EXPECT_EQ(skillValue(*c.db, c.sheet, "locks"), 0);  // 5 - 5
    // The sheet's 95 replaces the declared 10, and the same bonuses follow: 95 + 3 + 10 - 8 = 100.
    c.sheet.skills = {{"blades", 95}};
    EXPECT_EQ(skillValue(*c.db, c.sheet, "blades"), 100) << "no cap at the declared max or skillCap";
}

TEST(EffectiveValues, ExtremeContentClampsIntoThirtyTwoBits) {
    Character c;
    c.sheet.attributes = {{"grit", INT_MAX}};
    c.sheet.worn = {{"grit", INT_MAX}, {"wits", INT_MIN}};
    c.sheet.dosed = {{"grit", INT_MAX}, {"wits", INT_MIN}};
    EXPECT_EQ(statBonus(*c.db, c.sheet, "grit", StatKind::Attribute), INT_MAX);
    EXPECT_EQ(statBonus(*c.db, c.sheet, "wits", StatKind::Attribute), INT_MIN);
    EXPECT_EQ(attributeValue(*c.db, c.sheet, "grit"), INT_MAX);
    // The total has to be clamped once, at the end. Clamping the bonus to INT_MIN first and then
    // adding the declared 5 would give INT_MIN + 5.
    EXPECT_EQ(attributeValue(*c.db, c.sheet, "wits"), INT_MIN);

    Progression& progression = c.db->config.progression;
    progression.attributePivot = INT_MIN;
    // Each of the two grit entries feeds close to 2^63, so their sum wouldn't fit even into 64
    // bits. The running total must be held in range as it grows, not just at the end.
    progression.attributeSkills = {{"grit", "blades", INT_MAX}, {"grit", "blades", INT_MAX}, {"wits", "locks", INT_MIN}};
    EXPECT_EQ(skillValue(*c.db, c.sheet, "blades"), INT_MAX);
    // With the pivot at the other end, grit shows that attributes are clamped before the pivot is
    // taken off: INT_MAX - INT_MAX is 0. An unclamped grit would still feed blades.
    progression.attributePivot = INT_MAX;
    EXPECT_EQ(skillValue(*c.db, c.sheet, "locks"), INT_MAX);  // (INT_MIN - INT_MAX) x INT_MIN, then clamped
    EXPECT_EQ(skillValue(*c.db, c.sheet, "blades"), 10 + 3) << "grit stands at the pivot: nothing fed";

    PerkEffects huge;
    huge.maxHp = INT_MAX;
    huge.damagePercent = INT_MIN;
    huge.vsBody = "machine";
    huge.vsBodyPercent = INT_MAX;
    addPerk(*c.db, "huge", {huge});
    // The same effects under a second id, so that each sum goes past its limit: twice INT_MAX for
    // hp and the body bonus, twice INT_MIN for damage.
    addPerk(*c.db, "huger", {huge});
    const CharacterSheet sheet = holding({{"huge", 1}, {"huger", 1}});
    const PerkTotals totals = perkTotals(*c.db, sheet, "");
    EXPECT_EQ(totals.maxHp, INT_MAX);
    EXPECT_EQ(totals.damagePercent, INT_MIN);
    EXPECT_EQ(perkBodyBonus(*c.db, sheet, "machine").percent, INT_MAX);
}

}  // namespace
}  // namespace bw::test
