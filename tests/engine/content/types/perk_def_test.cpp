// Perks and their rank effects as the reader sees them: ranks kept one per array element, the
// category read by name, a death flourish present whenever its key is not null.
#include "engine/content/types/perk_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;
using types_test::unknownKey;
using Case = types_test::ReadCase<PerkDef>;

// A perk whose only rank is a default rank changed by `change`.
std::function<void(PerkDef&)> oneRank(std::function<void(PerkRank&)> change) {
    // The callback is captured by copy because the returned function runs later, when the
    // parameter `change` no longer exists.
    return [change](PerkDef& p) {
        // A default perk has no ranks, so one has to be put in before `ranks[0]` may be touched.
        p.ranks = {PerkRank{}};
        change(p.ranks[0]);
    };
}

// Each case pairs a JSON text with the diagnostics it must give and the changes that turn a
// default perk into the expected one. Where the change is nullptr, the refused value must leave
// the perk at its defaults.
TEST(PerkDefRead, PerkEdgeCases) {
    // The order of the expected lines matters. Nested values are read before the leftover keys
    // around them are reported, so `{"rank": 1, "ranks": [{"effect": {}}]}` warns about
    // `ranks[0].effect` first and `rank` second, although `rank` stands first in the text.
    const std::vector<Case> cases = {
        {"no category is combat, no ranks is no ranks",
         R"({"id": "calm", "name": "Calm"})",
         {},
         [](PerkDef& p) {
             p.id = "calm";
             p.name = "Calm";
             // Combat is the default too, but naming it fixes the value itself, so this case fails
             // if the default ever moves to another category.
             p.category = PerkCategory::Combat;
         }},
        {"each category by its name",
         R"({"category": "exploration"})",
         {},
         [](PerkDef& p) { p.category = PerkCategory::Exploration; }},
        {"a category in the wrong case is refused with the four names in order",
         R"({"category": "Social"})",
         {error("category", "unknown value 'Social' (allowed: combat, exploration, social, identity)")},
         nullptr},
        {"a category that is no text is refused",
         R"({"category": 2})",
         {error("category", "expected a string, got number")},
         nullptr},
        {"a rank that is a number is reported and kept as a default rank",
         R"({"ranks": [{"name": "I"}, 4]})",
         {error("ranks[1]", "expected an object, got number")},
         [](PerkDef& p) {
             // The bad element still takes up index 1. Ranks are kept one per array element, so
             // dropping it would shift the number of each rank behind it.
             p.ranks = {{"I", "", {}, {}}, PerkRank{}};
         }},
        {"ranks given as an object are refused and stay empty",
         R"({"ranks": {"name": "I"}})",
         {error("ranks", "expected an array, got object")},
         nullptr},
        {"an exclusive perk that is a number becomes an empty id",
         R"({"exclusiveWith": ["wild", 7]})",
         {error("exclusiveWith[1]", "expected an id string, got number")},
         [](PerkDef& p) {
             // The refused entry keeps its place as an empty string, so code that walks this list
             // can meet an id that names no perk.
             p.exclusiveWith = {"wild", ""};
         }},
        {"a rank without requires or effects has empty ones",
         R"({"ranks": [{"name": "I"}]})",
         {},
         oneRank([](PerkRank& r) { r.name = "I"; })},
        {"unknown keys warn at the top and inside a rank",
         R"({"rank": 1, "ranks": [{"effect": {}}]})",
         {unknownKey("ranks[0].effect"), unknownKey("rank")},
         oneRank([](PerkRank&) {})},
        {"a schema version of 2 is no business of the reader's",
         R"({"schemaVersion": 2})",
         {},
         [](PerkDef& p) { p.schemaVersion = 2; }},
        {"a rank's condition reports at its own path",
         R"({"ranks": [{"requires": {"skill": 5}}]})",
         {error("ranks[0].requires.skill", "expected an id string, got number")},
         oneRank([](PerkRank&) {})},
        {"requires given as null is refused: it is not optional",
         R"({"ranks": [{"requires": null}]})",
         {error("ranks[0].requires", "expected an object, got null")},
         oneRank([](PerkRank&) {})},
    };
    types_test::expectCases<PerkDef>(readPerkDef, cases);
}

TEST(PerkDefRead, RankEffectEdgeCases) {
    // Goes one level deeper than `oneRank`: the change receives the effects of the perk's single
    // rank. `change` is copied into the inner lambda because that lambda outlives this call.
    const auto effects = [](std::function<void(PerkEffects&)> change) {
        return oneRank([change](PerkRank& r) { change(r.effects); });
    };
    // Two limits meet on `maxHp`. The range of -50 to 200 in its row is not applied while reading,
    // so 500 is stored without a diagnostic. The 32-bit width is applied: -2147483649 is one below
    // the smallest value that fits, so it is refused and 0 stays.
    const std::vector<Case> cases = {
        {"empty effects are all zero, no modifiers, no flourish",
         R"({"ranks": [{"effects": {}}]})",
         {},
         effects([](PerkEffects&) {})},
        {"a null flourish is none",
         R"({"ranks": [{"effects": {"deathFlourish": null}}]})",
         {},
         effects([](PerkEffects&) {})},
        {"an empty flourish is chance 0 at tier 1",
         R"({"ranks": [{"effects": {"deathFlourish": {}}}]})",
         {},
         effects([](PerkEffects& e) {
             // The values are chancePercent, tier and shakeAp. An empty object is enough to make
             // the flourish exist, and its tier then starts at 1, not 0.
             e.deathFlourish = DeathFlourish{0, 1, 0};
         })},
        {"a flourish that is a number is refused but still there at tier 1",
         R"({"ranks": [{"effects": {"deathFlourish": 3}}]})",
         {error("ranks[0].effects.deathFlourish", "expected an object, got number")},
         effects([](PerkEffects& e) {
             // The flourish comes into being because the key is not null, before its content
             // proves to be no object. The result is an error together with a default flourish, so
             // presence alone does not tell that the value was well formed.
             e.deathFlourish = DeathFlourish{0, 1, 0};
         })},
        {"a flourish without tier keeps tier 1",
         R"({"ranks": [{"effects": {"deathFlourish": {"chancePercent": 30, "shakeAp": 2}}}]})",
         {},
         effects([](PerkEffects& e) {
             // The text fills the first and third value with 30 and 2, and the missing tier
             // between them keeps its 1.
             e.deathFlourish = DeathFlourish{30, 1, 2};
         })},
        {"max HP beyond its range is stored",
         R"({"ranks": [{"effects": {"maxHp": 500}}]})",
         {},
         effects([](PerkEffects& e) { e.maxHp = 500; })},
        {"a fractional max HP is refused and stays 0",
         R"({"ranks": [{"effects": {"maxHp": 2.5}}]})",
         {error("ranks[0].effects.maxHp", "expected an integer, got number")},
         effects([](PerkEffects&) {})},
        {"max HP beyond 32 bits is out of range and stays 0",
         R"({"ranks": [{"effects": {"maxHp": -2147483649}}]})",
         {error("ranks[0].effects.maxHp", "number -2147483649 is out of range")},
         effects([](PerkEffects&) {})},
        {"modifiers naming both or neither are read as they are",
         R"({"ranks": [{"effects": {"statModifiers": [{"attribute": "grit", "skill": "shoot", "amount": 2},
                                                       {"amount": 1}]}}]})",
         {},
         effects([](PerkEffects& e) {
             // The values are attribute, skill and amount. Reading does not demand that exactly
             // one of the two ids is set, so code that uses modifiers has to cope with both and
             // with neither.
             e.statModifiers = {{"grit", "shoot", 2}, {"", "", 1}};
         })},
        {"firstHitHalved as 1 is refused",
         R"({"ranks": [{"effects": {"firstHitHalved": 1}}]})",
         {error("ranks[0].effects.firstHitHalved", "expected true or false, got number")},
         effects([](PerkEffects&) {})},
        {"a modifier that is a text is reported and kept as a default modifier",
         R"({"ranks": [{"effects": {"statModifiers": ["grit"]}}]})",
         {error("ranks[0].effects.statModifiers[0]", "expected an object, got string")},
         effects([](PerkEffects& e) { e.statModifiers = {StatModifier{}}; })},
        {"an unknown key inside a modifier warns at the modifier's path",
         R"({"ranks": [{"effects": {"statModifiers": [{"skill": "shoot", "amt": 3}]}}]})",
         {unknownKey("ranks[0].effects.statModifiers[0].amt")},
         effects([](PerkEffects& e) {
             // `amt` matches no field, so its 3 goes nowhere and the amount stays 0, while the
             // correctly spelt skill is still read.
             e.statModifiers = {{"", "shoot", 0}};
         })},
    };
    types_test::expectCases<PerkDef>(readPerkDef, cases);
}

TEST(PerkDefRead, CategoryReaderReadsByName) {
    Diagnostics diagnostics;
    // Social is neither the default nor the value about to be read, so a reader that did nothing,
    // or that reset to Combat, would be caught.
    PerkCategory category = PerkCategory::Social;
    readPerkCategory(ordered_json("identity"), category, ReadContext{diagnostics, types_test::kFile}, "category");
    EXPECT_EQ(category, PerkCategory::Identity);
    // A name that is not in the list must leave the target as the read before it set it, so
    // Identity has to survive instead of falling back to Combat.
    readPerkCategory(ordered_json("none"), category, ReadContext{diagnostics, types_test::kFile}, "category");
    EXPECT_EQ(category, PerkCategory::Identity);
    // Both reads write into the same Diagnostics, so the single expected line also shows that
    // reading "identity" reported nothing.
    EXPECT_EQ(diagnosticLines(diagnostics),
              std::vector<std::string>{
                  error("category", "unknown value 'none' (allowed: combat, exploration, social, identity)")});
}

TEST(PerkDefSchema, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(types_test::rowOf<PerkDef>("exclusiveWith"),
              types_test::Row("exclusiveWith", "Exclusive with").ref(RefKind::Perk).info);
    // Being required is a mark on the row, not something the reader enforces: the "calm" perk
    // above has no description and still reads without a diagnostic.
    EXPECT_EQ(types_test::rowOf<PerkDef>("description"), types_test::Row("description", "Description").required().info);
    EXPECT_EQ(types_test::rowOf<PerkDef>("category"), types_test::Row("category", "Category").info);
    EXPECT_EQ(types_test::rowOf<PerkRank>("requires"), types_test::Row("requires", "Requires").info);
    // The order is part of the contract, since diagnostics for several bad fields come out in list
    // order and not in the order of the text.
    EXPECT_EQ(types_test::keysOf(fieldInfosOf<PerkEffects>()),
              (std::vector<std::string>{
                  "statModifiers", "deathFlourish", "maxHp",       "maxAp",   "hitChance", "defense",
                  "damagePercent", "damageSkill",   "apDiscount",  "apSkill", "xpPercent", "healPercent",
                  "regen",         "freeFirstShot", "freeCheck",   "loneAp",  "loneHit",   "firstHitHalved",
                  "vsBody",        "vsBodyPercent", "vsBodyPierce"}));
    // These limits belong to the row alone; the case with 500 above shows the reader storing a
    // value beyond them.
    EXPECT_EQ(types_test::rowOf<PerkEffects>("maxHp"),
              types_test::Row("maxHp", "Max HP").range(-50, 200).omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<PerkEffects>("freeCheck"),
              types_test::Row("freeCheck", "One free check per talk (skill)").omitIfDefault().ref(RefKind::Skill).info);
    // The row carries no reference kind, unlike `freeCheck`, so the help text is what tells where
    // the id has to come from.
    EXPECT_EQ(types_test::rowOf<PerkEffects>("vsBody"),
              types_test::Row("vsBody", "Against body plan")
                  .omitIfDefault()
                  .help("config combat.bodyPlans id: the two fields below apply to targets with it")
                  .info);
    EXPECT_EQ(types_test::rowOf<PerkEffects>("vsBodyPierce"),
              types_test::Row("vsBodyPierce", "Ignore that body's armour").omitIfDefault().info);
    EXPECT_EQ(types_test::rowOf<StatModifier>("amount"), types_test::Row("amount", "Amount").range(-100, 100).info);
    EXPECT_EQ(types_test::rowOf<StatModifier>("attribute"),
              types_test::Row("attribute", "Attribute").ref(RefKind::Attribute).info);
    // The range starts at 1 and so agrees with the default tier; a default of 0 would lie outside
    // it.
    EXPECT_EQ(types_test::rowOf<DeathFlourish>("tier"), types_test::Row("tier", "Style tier").range(1, 3).info);
    EXPECT_EQ(types_test::rowOf<DeathFlourish>("shakeAp"),
              types_test::Row("shakeAp", "Witnesses lose AP")
                  .range(0, 3)
                  .omitIfDefault()
                  .help("Hostiles within 5 tiles of a styled kill, next turn")
                  .info);
}

}  // namespace
}  // namespace bw
