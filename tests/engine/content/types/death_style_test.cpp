// Reading death styles.
#include "engine/content/types/death_style.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Pins down how a death style is read from JSON and what a style holds when the JSON says nothing.
// The full document and the table of edge cases go through the same reader, while the last two
// tests look at a default-made record and at the field list. They lean on each other: the edge
// cases expect untouched members to keep the defaults tested further down, and messages to follow
// the key order tested at the end.
TEST(DeathStyleRead, EveryKeyReadsIntoItsMember) {
    const auto style = readEveryKey<DeathStyle>(readDeathStyle, R"({
      "schemaVersion": 2, "id": "halved", "logLine": "{victim} comes apart.", "skills": ["blades"],
      "fx": ["slash"], "tier": 3, "weight": 2, "rare": true, "knockbackTiles": 1, "decal": "gore.red",
      "animation": "split", "corpse": "halves", "sound": "squelch", "weaponOnly": true, "dyingFrames": 5,
      "dyingTicks": 4})");
    // Filled by position, so the values follow the order in which the members are declared. That
    // is not the list order: weaponOnly (true) comes before sound ("squelch") here, but after it
    // in the list. Neighbouring integers such as tier 3 and weight 2, or 5 frames and 4 ticks,
    // would still compile if swapped, which is why their values differ.
    const DeathStyle expected{2,    "halved",   "{victim} comes apart.", {"blades"}, {"slash"}, 3, 2, true, 1,
                              "gore.red", "split", "halves", true, "squelch", 5, 4};
    EXPECT_TRUE(style == expected);
}

TEST(DeathStyleRead, EdgeCases) {
    // A bad value costs only its own place: ["slash", 2] still gives two entries, the second one
    // empty, and the error names fx[1]. A weight of 2.5 is refused rather than rounded, so 10
    // stays, while 0 is stored although the row's min is 1. A misspelt key brings a warning, not
    // an error, and weight keeps its default.
    const std::vector<ReadCase<DeathStyle>> cases = {
        {"envelope and log line only", R"({"schemaVersion": 1, "id": "d", "logLine": "x"})",
         [](DeathStyle& d) {
             // schemaVersion isn't set here because the 1 in the JSON equals the default.
             d.id = "d";
             d.logLine = "x";
         }},
        {"weight 0 reads", R"({"weight": 0})", [](DeathStyle& d) { d.weight = 0; }},
        {"fractional weight keeps 10", R"({"weight": 2.5})", {}, {mismatchLine("weight", "an integer", "number")}},
        {"a number among fx", R"({"fx": ["slash", 2]})", [](DeathStyle& d) { d.fx = {"slash", ""}; },
         {mismatchLine("fx[1]", "an id string", "number")}},
        {"rare a number", R"({"rare": 1})", {}, {mismatchLine("rare", "true or false", "number")}},
        {"log line a text, decal an id", R"({"decal": 1, "logLine": []})", {},
         {mismatchLine("logLine", "a string", "array"), mismatchLine("decal", "an id string", "number")}},
        {"misspelt weight", R"({"weigth": 3})", {}, {warningLine("weigth")}},
        {"sound before weaponOnly in the list", R"({"weaponOnly": "y", "sound": 2})", {},
         {mismatchLine("sound", "an id string", "number"), mismatchLine("weaponOnly", "true or false", "string")}},
    };
    runReadCases<DeathStyle>(readDeathStyle, cases, "");
}

TEST(DeathStyleRead, DefaultMadeStyleIsTierOneOfWeightTen) {
    // Const without an initialiser: this compiles only while the plain members have defaults of
    // their own, so a new number or flag without one stops the build here.
    const DeathStyle style;
    EXPECT_EQ(style.schemaVersion, 1);
    EXPECT_EQ(style.tier, 1);
    EXPECT_EQ(style.weight, 10);
    EXPECT_EQ(style.dyingFrames, 3);
    EXPECT_EQ(style.dyingTicks, 0);
    EXPECT_EQ(style.knockbackTiles, 0);
    EXPECT_FALSE(style.rare || style.weaponOnly);
}

TEST(DeathStyleRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(listKeys<DeathStyle>(),
              (std::vector<std::string>{"schemaVersion", "id", "logLine", "skills", "fx", "tier", "weight", "rare",
                                        "knockbackTiles", "decal", "animation", "corpse", "sound", "weaponOnly",
                                        "dyingFrames", "dyingTicks"}));
    // Help texts are compared word for word, so rewording one in the list means changing it here
    // too.
    EXPECT_EQ(listRow<DeathStyle>("logLine"), (FieldInfo{.key = "logLine",
                                                         .label = "Log line",
                                                         .required = true,
                                                         .help = "{victim} = the victim's name. Dry, short, no em dashes"}));
    EXPECT_EQ(listRow<DeathStyle>("skills"),
              (FieldInfo{.key = "skills", .label = "Weapon skills", .refKind = RefKind::Skill}));
    EXPECT_EQ(listRow<DeathStyle>("weight"), (FieldInfo{.key = "weight", .label = "Weight", .min = 1, .max = 1000}));
    EXPECT_EQ(listRow<DeathStyle>("decal"),
              (FieldInfo{.key = "decal", .label = "Stain colour", .refKind = RefKind::PaletteColour}));
    EXPECT_EQ(listRow<DeathStyle>("dyingFrames"), (FieldInfo{.key = "dyingFrames",
                                                             .label = "Falling frames",
                                                             .min = 1,
                                                             .max = 40,
                                                             .help = "Art <sprite>.<corpse>.dying0..n-1",
                                                             .omitIfDefault = true}));
    EXPECT_EQ(listRow<DeathStyle>("sound"), (FieldInfo{.key = "sound",
                                                       .label = "Sound",
                                                       .help = "assets/sounds/<id>.wav. Empty: config sounds.gore",
                                                       .omitIfDefault = true}));
}

}  // namespace
}  // namespace bw::test
