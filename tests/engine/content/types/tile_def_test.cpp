// A tile file as its reader sees it: types are checked, ranges and references are not.
#include "engine/content/types/tile_def.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;

// Each row gives the JSON, the diagnostics expected and a function that changes a default TileDef
// into the expected one; nullptr stands for no change, so a refused value must leave the default.
TEST(TileDefRead, EdgeCases) {
    const std::vector<types_test::ReadCase<TileDef>> cases = {
        {"the four usual keys: walkable, cost 100, no sprite or step",
         R"({"schemaVersion": 1, "id": "grass", "name": "Grass", "color": "earth.grass"})",
         {},
         [](TileDef& t) {
             t.id = "grass";
             t.name = "Grass";
             t.color = "earth.grass";
             // These two keys are absent from the JSON. Spelling out false and 100 pins the
             // defaults, which would otherwise be compared only with themselves.
             t.blocksMovement = false;
             t.moveCost = 100;
         }},
        {"a cost below the range is stored", R"({"moveCost": 50})", {}, [](TileDef& t) { t.moveCost = 50; }},
        {"a cost above the range is stored", R"({"moveCost": 5000})", {}, [](TileDef& t) { t.moveCost = 5000; }},
        {"blocksMovement as a text is refused",
         R"({"blocksMovement": "yes"})",
         {error("blocksMovement", "expected true or false, got string")},
         nullptr},
        {"a fractional cost is refused and stays 100",
         R"({"moveCost": 1.5})",
         {error("moveCost", "expected an integer, got number")},
         nullptr},
        {"a hex colour instead of a palette reference is stored",
         R"({"color": "#336699"})",
         {},
         [](TileDef& t) { t.color = "#336699"; }},
        {"a misnamed cost warns and leaves moveCost alone",
         R"({"cost": 300, "name": "Bog"})",
         {types_test::unknownKey("cost")},
         [](TileDef& t) { t.name = "Bog"; }},
    };
    // An unknown key such as "cost" gives a warning and the read goes on, so the name after it is
    // still stored.
    types_test::expectCases<TileDef>(readTileDef, cases);
}

TEST(TileDefSchema, RowsHoldTheirLabelsLimitsReferencesAndHelp) {
    // The range 100 to 1000 is information in the row. The reader cases above store 50 and 5000
    // unchanged, so code using moveCost can't count on the limits holding after a read.
    EXPECT_EQ(types_test::rowOf<TileDef>("moveCost"),
              types_test::Row("moveCost", "Move cost (%)")
                  .range(100, 1000)
                  .help("100 = normal ground. Pathfinding prefers cheaper tiles")
                  .info);
    // The row calls the colour a required palette reference, yet the reader stores "#336699" and
    // accepts a tile with no colour, both without a message.
    EXPECT_EQ(types_test::rowOf<TileDef>("color"), types_test::Row("color", "Placeholder colour")
                                                       .required()
                                                       .ref(RefKind::PaletteColour)
                                                       .help("palette.role from palettes.json")
                                                       .info);
    // Omitted when it equals its default, the empty text, which the help explains as the default
    // step.
    EXPECT_EQ(types_test::rowOf<TileDef>("step"),
              types_test::Row("step", "Footstep sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav when walked on; empty: the default step")
                  .info);
    // No limits, help or flags are expected here, so adding one to the row breaks the equality.
    EXPECT_EQ(types_test::rowOf<TileDef>("blocksMovement"), types_test::Row("blocksMovement", "Blocks movement").info);
}

}  // namespace
}  // namespace bw
