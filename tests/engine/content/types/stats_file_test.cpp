// stats.json as its reader sees it: definitions kept in file order, spans never compared.
#include "engine/content/types/stats_file.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;
using types_test::unknownKey;

// Each row holds a description, the JSON, the diagnostics expected and a function that fills in
// the expected StatsFile. An empty diagnostics list is a check too: that text must read without a
// message.
TEST(StatsFileRead, EdgeCases) {
    const std::vector<types_test::ReadCase<StatsFile>> cases = {
        {"a definition with only id and name spans 0..100 from 0, no minigame",
         R"({"attributes": [{"id": "grit", "name": "Grit"}]})",
         {},
         [](StatsFile& f) {
             // The values are positional: id, name, description, min, max, default, minigame.
             // Reordering StatDef's members would shift them, here and in the rows below.
             f.attributes = {{"grit", "Grit", "", 0, 100, 0, ""}};
         }},
        {"min above max and a default outside both are kept as written",
         R"({"skills": [{"id": "luck", "min": 10, "max": 5, "default": 50}]})",
         {},
         [](StatsFile& f) {
             // min 10, max 5 and default 50 come through neither swapped nor clamped, and no
             // diagnostic is expected.
             f.skills = {{"luck", "", "", 10, 5, 50, ""}};
         }},
        {"a fractional min is refused and stays 0",
         R"({"attributes": [{"id": "grit", "min": 2.5}]})",
         {error("attributes[0].min", "expected an integer, got number")},
         [](StatsFile& f) {
             f.attributes = {{"grit", "", "", 0, 100, 0, ""}};
         }},
        {"a max beyond 32 bits is out of range and stays 100",
         R"({"attributes": [{"id": "grit", "max": 3000000000}]})",
         {error("attributes[0].max", "number 3000000000 is out of range")},
         [](StatsFile& f) {
             // 3000000000 lies above the 32-bit limit of 2147483647. The value is dropped, not
             // clamped, so max keeps its 100 and the definition stays in the list.
             f.attributes = {{"grit", "", "", 0, 100, 0, ""}};
         }},
        {"attributes without skills leaves the skills empty",
         R"({"schemaVersion": 1, "attributes": [{"id": "grit"}]})",
         {},
         [](StatsFile& f) {
             f.attributes = {{"grit", "", "", 0, 100, 0, ""}};
         }},
        {"a numeric minigame is refused",
         R"({"skills": [{"id": "pick", "minigame": 3}]})",
         {error("skills[0].minigame", "expected an id string, got number")},
         [](StatsFile& f) {
             f.skills = {{"pick", "", "", 0, 100, 0, ""}};
         }},
        {"skills that is a text stays empty; an unknown key in a definition warns",
         R"({"skills": "pick", "attributes": [{"id": "grit", "deflt": 3}]})",
         {unknownKey("attributes[0].deflt"), error("skills", "expected an array, got string")},
         [](StatsFile& f) {
             // The attributes message is listed before the skills one although the JSON has skills
             // first. The refused skills value does not stop the attributes from being read.
             f.attributes = {{"grit", "", "", 0, 100, 0, ""}};
         }},
    };
    types_test::expectCases<StatsFile>(readStatsFile, cases);
}

TEST(StatsFileSchema, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    // Compared as a whole vector, so an added, dropped or moved key fails here.
    EXPECT_EQ(types_test::keysOf(fieldInfosOf<StatDef>()),
              (std::vector<std::string>{"id", "name", "description", "min", "max", "default", "minigame"}));
    EXPECT_EQ(types_test::rowOf<StatDef>("minigame"),
              types_test::Row("minigame", "Lock minigame")
                  .omitIfDefault()
                  .help("Locks opened with this skill: a minigame (pick, code); empty: they just give")
                  .info);
    // A bare row: a help text, limit or flag added to this key would break the equality.
    EXPECT_EQ(types_test::rowOf<StatDef>("default"), types_test::Row("default", "Default").info);
    EXPECT_EQ(types_test::rowOf<StatsFile>("skills"), types_test::Row("skills", "Skills").info);
}

}  // namespace
}  // namespace bw
