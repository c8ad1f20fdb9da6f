// The named field checks other records call for the shared records they hold: the required and
// optional families, the positions that never report, and the limits of lights.
#include <gtest/gtest.h>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/content/types/light_def.hpp"
#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

using Check = std::function<void(const ValidationContext&)>;

// Runs one check against a fresh Diagnostics, so lines from one case cannot reach the next.
// Without a resolver references are not looked up, which is why the stack holding rope gives no
// line below; the syntax of ids is still checked.
std::vector<std::string> run(const Check& check, const RefResolver* refs = nullptr) {
    Diagnostics got;
    check(ValidationContext{refs, &got, kFile});
    return diagnosticLines(got);
}

// The rows' own key k does not show in the expected lines; the path is the one passed to the
// check, such as when or n.
const FieldInfo kRequired{.key = "k", .label = "K", .required = true};
const FieldInfo kOptional{.key = "k", .label = "K"};
const FieldInfo kBounded{.key = "k", .label = "K", .min = 0, .max = 10};

TEST(NamedFieldChecks, RequiredAndOptionalFamilies) {
    // Reads cleanly because the reader keeps ids as written; the capital letter is found by
    // validation.
    const Condition badVar = readClean<Condition>(readCondition, R"({"var": "Rain"})");
    const std::string badRain = "'Rain' is not a valid id (lowercase a-z, 0-9, '_' and '.')";
    struct Case {
        const char* name;
        Check check;
        std::vector<std::string> lines;
    };
    // An absent value and an empty list are worded differently when required: "required field is
    // missing" for the first, "must not be empty" for the second. Without the required flag an
    // absent value passes even where the row has limits, as with kBounded, while a present 11 is
    // over its limit of 10.
    const std::vector<Case> cases = {
        {"absent required condition",
         [](const ValidationContext& c) { checkOptionalCondition(std::nullopt, kRequired, c, "when"); },
         {errorLine("when", "required field is missing")}},
        {"absent condition not required",
         [](const ValidationContext& c) { checkOptionalCondition(std::nullopt, kOptional, c, "when"); }, {}},
        {"present condition reports under the field itself",
         [&](const ValidationContext& c) { checkOptionalCondition(badVar, kOptional, c, "when"); },
         {errorLine("when.var", badRain)}},
        {"absent required integer",
         [](const ValidationContext& c) { checkOptionalInt(std::nullopt, kRequired, c, "n"); },
         {errorLine("n", "required field is missing")}},
        {"present integer is held to the field's limits",
         [](const ValidationContext& c) { checkOptionalInt(11, kBounded, c, "n"); },
         {errorLine("n", "must be at most 10")}},
        {"absent integer not required", [](const ValidationContext& c) { checkOptionalInt({}, kBounded, c, "n"); },
         {}},
        {"empty required stack list",
         [](const ValidationContext& c) { checkKitItemList({}, kRequired, c, "contents"); },
         {errorLine("contents", "must not be empty")}},
        {"stacks reported element by element",
         [](const ValidationContext& c) {
             checkKitItemList({KitItem{"rope", 1}, KitItem{"", 0}}, kOptional, c, "contents");
         },
         {errorLine("contents[1].item", "required id is empty"), errorLine("contents[1].count", "must be at least 1")}},
        {"a position never reports",
         [](const ValidationContext& c) { checkTilePos(TilePos{-5, 2000000000}, c, "pos"); }, {}},
        {"nested conditions keep their full path",
         [](const ValidationContext& c) {
             // The empty condition at any[0] reports nothing but still counts, which puts the
             // fault at any[1].
             validateConditionFields(readClean<Condition>(readCondition,
                                                          R"({"all": [{"any": [{}, {"none": [{"perk": "P"}]}]}]})"),
                                     c, "when");
         },
         {errorLine("when.all[0].any[1].none[0].perk", "'P' is not a valid id (lowercase a-z, 0-9, '_' and '.')")}},
        {"effects entries at their element paths",
         [](const ValidationContext& c) {
             // Three faults at different depths: xp is a field of the record itself, the timer in
             // the list has no label, and travel names a map but no spawn. The timer's missing
             // days give no line.
             validateEffectsFields(
                 readClean<Effects>(readEffects, R"({"xp": -1, "startTimers": [{"id": "t"}], "travel": {"map": "m"}})"),
                 c, "fx");
         },
         {errorLine("fx.xp", "must be at least 0"), errorLine("fx.startTimers[0].label", "required field is empty"),
          errorLine("fx.travel.spawn", "required id is empty")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.check), c.lines);
    }
}

TEST(NamedFieldChecks, LightLimitsAndColours) {
    struct Case {
        const char* json;
        std::vector<std::string> lines;
    };
    // The first light sits on its limits and must pass: radius 4, strength 255, pulseMs 60000,
    // cycleMs 50. The next two go one past: radius 401 and 3, strength 256, cycleMs 49 and 60001.
    // In the last, the empty entry of colors passes, Neon fails the syntax rule and neon.gone is
    // well formed but unknown. A missing color is reported as an empty required id.
    const std::vector<Case> cases = {
        {R"({"color": "neon.pink", "radius": 4, "strength": 255, "pulseMs": 60000, "pulseDepth": 100,
             "flicker": 100, "colors": ["neon.blue"], "cycleMs": 50})",
         {}},
        {R"({"radius": 401, "cycleMs": 49})",
         {errorLine("l.color", "required id is empty"), errorLine("l.radius", "must be at most 400"),
          errorLine("l.cycleMs", "must be at least 50")}},
        {R"({"color": "neon.pink", "radius": 3, "strength": 256, "pulseMs": -1, "pulseDepth": 101, "flicker": 101,
             "cycleMs": 60001})",
         {errorLine("l.radius", "must be at least 4"), errorLine("l.strength", "must be at most 255"),
          errorLine("l.pulseMs", "must be at least 0"), errorLine("l.pulseDepth", "must be at most 100"),
          errorLine("l.flicker", "must be at most 100"), errorLine("l.cycleMs", "must be at most 60000")}},
        {R"({"color": "neon.pink", "colors": ["", "Neon", "neon.gone"]})",
         {errorLine("l.colors[1]", "'Neon' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
          errorLine("l.colors[2]", "unknown palette colour 'neon.gone'")}},
    };
    FakeResolver refs({{RefKind::PaletteColour, "neon.pink"}, {RefKind::PaletteColour, "neon.blue"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // readClean fails the test if reading gives a diagnostic, so values such as radius 401
        // must pass the reader; the limits belong to the validation step that follows.
        const auto light = readClean<LightDef>(readLightDef, c.json);
        EXPECT_EQ(run([&](const ValidationContext& ctx) { validateLightDefFields(light, ctx, "l"); }, &refs), c.lines);
    }
}

}  // namespace
}  // namespace bw::test
