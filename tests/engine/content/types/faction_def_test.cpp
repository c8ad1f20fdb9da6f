// Reading faction definitions.
#include "engine/content/types/faction_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"

namespace bw::test {
namespace {

// Reads JSON text through readFactionDef and compares the whole record and the reported lines with
// literal expectations, then does the same for the rows that describe FactionDef's fields. The
// reader checks types and 32-bit integers, while limits and references stand only in the rows. A
// new field therefore needs its place in the full sample, in the positional expected record and in
// the key list.
TEST(FactionDefRead, EveryKeyReadsIntoItsMember) {
    const auto faction = readEveryKey<FactionDef>(readFactionDef, R"({
      "schemaVersion": 2, "id": "pumpers", "name": "The Pumpers", "description": "They own the wells.",
      "color": "rig.blue", "startingReputation": -20, "whyExists": "a", "eats": "b", "money": "c",
      "whoJoins": "d", "whoHates": "e", "wantsNow": "f", "internalSplit": "g",
      "allies": ["diggers"], "rivals": ["haulers", "dust"]})");
    // The values are positional, so they follow the declaration order of FactionDef. The seven
    // answers are the distinct letters a to g, so two swapped members make the records unequal.
    const FactionDef expected{2,   "pumpers", "The Pumpers", "They own the wells.", "rig.blue", -20, "a", "b", "c",
                              "d", "e",       "f",           "g",                   {"diggers"}, {"haulers", "dust"}};
    EXPECT_TRUE(faction == expected);
    // The sample gives version 2 because 1 is the default, which a reader that skipped the key
    // would leave in place.
    EXPECT_EQ(FactionDef{}.schemaVersion, 1);
}

TEST(FactionDefRead, EdgeCases) {
    // Each case holds a name, a document, the change from a default-made faction and the lines
    // expected. An empty change means the record stays at its defaults: 3000000000 exceeds
    // 2147483647, so the reputation is refused and not wrapped or cut.
    const std::vector<ReadCase<FactionDef>> cases = {
        {"envelope and name only", R"({"schemaVersion": 1, "id": "f", "name": "F"})",
         [](FactionDef& f) {
             f.id = "f";
             f.name = "F";
         }},
        {"reputation beyond its range reads", R"({"startingReputation": 150})",
         [](FactionDef& f) { f.startingReputation = 150; }},
        {"reputation beyond 32 bits", R"({"startingReputation": 3000000000})", {},
         {errorLine("startingReputation", "number 3000000000 is out of range")}},
        {"fractional reputation", R"({"startingReputation": 12.5})", {},
         {mismatchLine("startingReputation", "an integer", "number")}},
        {"allies one string", R"({"allies": "diggers"})", {}, {mismatchLine("allies", "an array", "string")}},
        {"a number among allies keeps an empty id", R"({"allies": ["diggers", 4]})",
         [](FactionDef& f) { f.allies = {"diggers", ""}; }, {mismatchLine("allies[1]", "an id string", "number")}},
        {"itself and strangers among allies and rivals", R"({"id": "f", "allies": ["f"], "rivals": ["nobody"]})",
         [](FactionDef& f) {
             // An id that names the faction itself or an unknown faction is stored without a line,
             // as the reader has just this one document to go by.
             f.id = "f";
             f.allies = {"f"};
             f.rivals = {"nobody"};
         }},
        {"unknown key warns after every listed field", R"({"ally": ["x"], "eats": 3})", {},
         {mismatchLine("eats", "a string", "number"), warningLine("ally")}},
        {"colour is an id", R"({"color": 5})", {}, {mismatchLine("color", "an id string", "number")}},
    };
    runReadCases<FactionDef>(readFactionDef, cases, "");
}

TEST(FactionDefRows, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // This order also shows in the reports: above, the error on eats comes before the warning on
    // ally, though ally stands first in the document.
    EXPECT_EQ(listKeys<FactionDef>(),
              (std::vector<std::string>{"schemaVersion", "id", "name", "description", "color", "startingReputation",
                                        "whyExists", "eats", "money", "whoJoins", "whoHates", "wantsNow",
                                        "internalSplit", "allies", "rivals"}));
    EXPECT_EQ(listRow<FactionDef>("schemaVersion"),
              (FieldInfo{.key = "schemaVersion", .label = "Schema version", .notOverridable = true}));
    // The row carries the limits, and the reader stores 150 all the same.
    EXPECT_EQ(listRow<FactionDef>("startingReputation"),
              (FieldInfo{.key = "startingReputation", .label = "Starting reputation", .min = -100, .max = 100}));
    EXPECT_EQ(listRow<FactionDef>("money"),
              (FieldInfo{.key = "money", .label = "3. How does it make water?", .required = true}));
    EXPECT_EQ(listRow<FactionDef>("internalSplit"),
              (FieldInfo{.key = "internalSplit", .label = "7. What do members disagree about?", .required = true}));
    EXPECT_EQ(listRow<FactionDef>("rivals"), (FieldInfo{.key = "rivals",
                                                        .label = "Rivals",
                                                        .refKind = RefKind::Faction,
                                                        .help = "Lose half of every gain this faction gets",
                                                        .omitIfDefault = true}));
    EXPECT_EQ(listRow<FactionDef>("color"),
              (FieldInfo{.key = "color", .label = "Colour", .refKind = RefKind::PaletteColour}));
}

}  // namespace
}  // namespace bw::test
