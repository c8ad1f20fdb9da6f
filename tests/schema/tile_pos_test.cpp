// A grid cell read through its two-field list, as every TilePos member of the content is read.
#include <gtest/gtest.h>

#include "schema/schema_testing.hpp"
#include "schema/tile_pos.hpp"

namespace bw {
namespace {

// Positions are parsed from short JSON texts, and both the resulting cell and the exact diagnostic
// lines are compared. Each read starts from a cell that is not zero, so a coordinate that was left
// alone can be told from one that was reset. The remaining tests check the order of the two-field
// list and how an optional position is filled and emptied.
TEST(ReadTilePos, ReadsWhatIsThereAndReportsTheRest) {
    struct Case {
        const char* name;
        const char* json;
        TilePos expected;  // read into {4, 5}
        std::vector<std::string> lines;
    };
    // A refused coordinate keeps its own old value and doesn't stop the next one: with x 1.5 and y
    // 2147483648, one above the signed 32-bit maximum, both are reported and {4, 5} stays.
    const Case cases[] = {
        {"both", R"({"x": -3, "y": 100000})", {-3, 100000}, {}},
        {"only x: y keeps its value", R"({"x": 1})", {1, 5}, {}},
        {"extra key warned, position still read", R"({"x": 1, "y": 2, "z": 3})", {1, 2},
         {"warning: m.json: objects[0].pos.z: unknown key, ignored (typo?)"}},
        {"array of two numbers", "[1, 2]", {4, 5}, {"error: m.json: objects[0].pos: expected an object, got array"}},
        {"fraction and out of range", R"({"x": 1.5, "y": 2147483648})", {4, 5},
         {"error: m.json: objects[0].pos.x: expected an integer, got number",
          "error: m.json: objects[0].pos.y: number 2147483648 is out of range"}},
        {"keys are case-sensitive", R"({"X": 1})", {4, 5},
         {"warning: m.json: objects[0].pos.X: unknown key, ignored (typo?)"}},
    };
    for (const auto& c : cases) {
        Diagnostics diagnostics;
        TilePos pos{4, 5};
        readTilePos(ordered_json::parse(c.json), pos, {diagnostics, "m.json"}, "objects[0].pos");
        EXPECT_EQ(pos, c.expected) << c.name;
        EXPECT_EQ(diagnosticLines(diagnostics), c.lines) << c.name;
    }
}

TEST(ReadTilePos, ListIsXThenYAndNullsReportInListOrder) {
    // The extra parentheses around the expected list are needed because the macro would take the
    // commas inside the braces as argument separators.
    EXPECT_EQ(fieldInfosOf<TilePos>(),
              (std::vector<FieldInfo>{FieldInfo{.key = "x", .label = "X"}, FieldInfo{.key = "y", .label = "Y"}}));
    Diagnostics diagnostics;
    TilePos pos{1, 1};
    readTilePos(nullsDocument<TilePos>(), pos, {diagnostics, "m.json"}, "p");
    EXPECT_EQ(diagnosticLines(diagnostics), diagnosticLines(expectedNullDiagnostics<TilePos>("m.json", "p")));
}

// An optional position: null empties it, anything else is read into a fresh (0, 0).
TEST(ReadTilePos, OptionalPosition) {
    Diagnostics diagnostics;
    std::optional<TilePos> pos = TilePos{3, 3};
    readOptional(ordered_json::parse(R"({"y": 2})"), pos, {diagnostics, "m.json"}, "spawn");
    // The old (3, 3) doesn't show through: x is missing from the text and comes out as 0.
    // Comparing an optional with a plain value also fails when it is empty, so this checks
    // presence too.
    EXPECT_EQ(pos, (TilePos{0, 2}));
    readOptional(ordered_json::parse("null"), pos, {diagnostics, "m.json"}, "spawn");
    EXPECT_FALSE(pos.has_value());
    readOptional(ordered_json::parse("7"), pos, {diagnostics, "m.json"}, "spawn");
    // A wrong type still leaves a position present, at its defaults.
    EXPECT_EQ(pos, (TilePos{0, 0}));
    // One message for three reads: the null before it emptied the position without any report.
    EXPECT_EQ(diagnosticLines(diagnostics), std::vector<std::string>{"error: m.json: spawn: expected an object, got number"});
}

}  // namespace
}  // namespace bw
