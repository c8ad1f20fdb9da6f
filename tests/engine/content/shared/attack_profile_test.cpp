// Reading attack profiles and checking their limits and references.
#include "engine/content/shared/attack_profile.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

// Parses short JSON texts into attack profiles and compares either the members or the diagnostic
// lines with exact expectations. Reading and checking are kept apart: a value beyond a limit still
// reads without complaint, and its error appears only once the finished profile goes through
// validationLines. Ids are checked last, against a resolver that finds neither the skill nor the
// ammo. Expected lines are compared as whole lists, so their order and number count as much as
// their wording.
TEST(AttackProfileRead, EveryKeyAndTheNullDocument) {
    const auto got = readClean<AttackProfile>(readAttackProfile, R"({
      "skill": "guns", "apCost": 5, "damageMin": 2, "damageMax": 9, "range": 12, "accuracy": -5,
      "held": "rifle", "sound": "shot_rifle", "blastRadius": 2, "thrown": true, "killStyle": "burst",
      "fx": "bullet", "crit": 7, "ammo": "shells", "pierce": 3, "stunAp": 1, "nonLethal": true})");
    // The values are positional and follow the member order of AttackProfile, so reordering its
    // members means reordering this list too.
    const AttackProfile expected{"guns", 5, 2, 9, 12, -5, "rifle", "shot_rifle", 2, true,
                                 "burst", "bullet", 7, "shells", 3, 1, true};
    EXPECT_TRUE(got == expected);
    expectNullsReadInListOrder<AttackProfile>(readAttackProfile);
}

TEST(AttackProfileRead, ItemWeapon) {
    using Weapon = std::optional<AttackProfile>;
    const std::vector<ReadCase<Weapon>> cases = {
        {"empty object: 4 AP, 1 to 4 damage, range 1", "{}",
         [](Weapon& w) {
             // The default numbers are written out here, so changing one in AttackProfile fails
             // this row. The rows with a bare emplace() would simply follow the change.
             w.emplace();
             w->apCost = 4;
             w->damageMin = 1;
             w->damageMax = 4;
             w->range = 1;
         }},
        {"null: no weapon", "null", [](Weapon& w) { w.reset(); }, {}, [](Weapon& w) { w.emplace(); }},
        {"thrown as a string stays false", R"({"thrown": "yes"})", [](Weapon& w) { w.emplace(); },
         {mismatchLine("weapon.thrown", "true or false", "string")}},
        {"limits are not applied while reading", R"({"apCost": 0, "damageMin": 9, "damageMax": 2})",
         [](Weapon& w) {
             // Reading keeps 0 AP and the reversed 9 to 2 damage as written. Validation later
             // refuses the 0 but, as the Limits test shows, accepts the reversed range.
             w.emplace();
             w->apCost = 0;
             w->damageMin = 9;
             w->damageMax = 2;
         }},
        {"a label-cased key is unknown", R"({"Accuracy": 10})", [](Weapon& w) { w.emplace(); },
         {warningLine("weapon.Accuracy")}},
    };
    runReadCases<Weapon>(readOptionalAttackProfile, cases, "weapon");
}

TEST(AttackProfileValidate, Limits) {
    struct Case {
        const char* json;
        std::vector<std::string> lines;
    };
    // Limits are inclusive. The two long rows without errors hold the ends of each range, and
    // other rows go one step past: 10 AP passes, 11 gives "must be at most 10". A profile with
    // several faults gets a line for each.
    const std::vector<Case> cases = {
        {R"({"apCost": 0})", {errorLine("w.apCost", "must be at least 1")}},
        {R"({"apCost": 11})", {errorLine("w.apCost", "must be at most 10")}},
        {R"({"apCost": 1, "accuracy": -50, "crit": -20, "range": 40, "blastRadius": 5, "pierce": 50, "stunAp": 10})",
         {}},
        {R"({"apCost": 10, "accuracy": 50, "crit": 40, "range": 1, "blastRadius": 0, "pierce": 0, "stunAp": 0})", {}},
        {R"({"accuracy": -51})", {errorLine("w.accuracy", "must be at least -50")}},
        {R"({"accuracy": 51})", {errorLine("w.accuracy", "must be at most 50")}},
        {R"({"crit": -21})", {errorLine("w.crit", "must be at least -20")}},
        {R"({"crit": 41})", {errorLine("w.crit", "must be at most 40")}},
        {R"({"range": 0})", {errorLine("w.range", "must be at least 1")}},
        {R"({"range": 41})", {errorLine("w.range", "must be at most 40")}},
        {R"({"damageMin": -1, "damageMax": -1})",
         {errorLine("w.damageMin", "must be at least 0"), errorLine("w.damageMax", "must be at least 0")}},
        {R"({"damageMin": 9, "damageMax": 2})", {}},
        {R"({"blastRadius": 6, "pierce": 51, "stunAp": 11})",
         {errorLine("w.blastRadius", "must be at most 5"), errorLine("w.pierce", "must be at most 50"),
          errorLine("w.stunAp", "must be at most 10")}},
        {R"({"blastRadius": -1, "pierce": -1, "stunAp": -1})",
         {errorLine("w.blastRadius", "must be at least 0"), errorLine("w.pierce", "must be at least 0"),
          errorLine("w.stunAp", "must be at least 0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto profile = readClean<AttackProfile>(readAttackProfile, c.json);
        EXPECT_EQ(validationLines(profile, nullptr, "w"), c.lines);
    }
}

TEST(AttackProfileValidate, OnlySkillAndAmmoAreResolvedButEveryTextIsAnId) {
    // The ids held, killStyle and fx are well formed and give no line, though nothing is loaded.
    // The sound fails on its capitals and space alone, without any lookup.
    const auto profile = readClean<AttackProfile>(readAttackProfile, R"({
      "skill": "guns", "held": "rifle", "sound": "Shot Rifle", "killStyle": "burst", "fx": "bullet",
      "ammo": "shells"})");
    FakeResolver nothingLoaded;
    const std::vector<std::string> expected = {
        errorLine("w.skill", "unknown skill 'guns'"),
        errorLine("w.sound", "'Shot Rifle' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
        errorLine("w.ammo", "unknown item 'shells'"),
    };
    EXPECT_EQ(validationLines(profile, &nothingLoaded, "w"), expected);
    // A default profile stays silent even with a resolver, so an unset skill or ammo is not
    // reported as unknown.
    EXPECT_EQ(validationLines(AttackProfile{}, &nothingLoaded, "w"), std::vector<std::string>{});
}

}  // namespace
}  // namespace bw::test
