// palettes.json as its reader sees it: lists that keep every entry in file order, report at indexed
// paths and judge nothing about the values.
#include "engine/content/types/palette_file.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/types/types_test_support.hpp"

namespace bw {
namespace {

using types_test::error;
using types_test::unknownKey;

TEST(PaletteFileRead, EdgeCases) {
    const std::vector<types_test::ReadCase<PaletteFile>> cases = {
        {"only a schema version: no palettes, no message", R"({"schemaVersion": 1})", {}, nullptr},
        {"palettes that is an object stays empty",
         R"({"palettes": {"id": "dusk"}})",
         {error("palettes", "expected an array, got object")},
         nullptr},
        {"a numeric hex is reported and the colour still kept with its role",
         R"({"palettes": [{"id": "dusk", "colors": [{"role": "sky", "hex": 255}, {"role": "sea"}]}]})",
         {error("palettes[0].colors[0].hex", "expected a string, got number")},
         [](PaletteFile& f) {
             // Both colours end up with an empty hex, but only the 255 is reported. A missing hex,
             // as on sea, is silent. The inner braces hold role, hex and note in that order.
             f.palettes = {{"dusk", "", {{"sky", "", ""}, {"sea", "", ""}}}};
         }},
        {"a palette that is a number keeps its place, so later ones keep their index",
         R"({"palettes": [{"id": "a"}, 7, {"id": "c", "name": 3}]})",
         {error("palettes[1]", "expected an object, got number"),
          error("palettes[2].name", "expected a string, got number")},
         [](PaletteFile& f) {
             // The {} in the middle stands for the 7. Without that default palette, c would move
             // to index 1 and no longer match the path palettes[2] in its message.
             f.palettes = {{"a", "", {}}, {}, {"c", "", {}}};
         }},
        {"an extra key in a colour is a warning and the rest reads",
         R"({"palettes": [{"id": "a", "colors": [{"role": "sky", "comment": "x", "hex": "#112233"}]}]})",
         {unknownKey("palettes[0].colors[0].comment")},
         [](PaletteFile& f) {
             f.palettes = {{"a", "", {{"sky", "#112233", ""}}}};
         }},
        {"no hex is judged and duplicates stay, in file order",
         R"({"palettes": [{"id": "a", "colors": [{"role": "x", "hex": "#12345"}, {"role": "x", "hex": "red"}]},
                              {"id": "a"}]})",
         {},
         [](PaletteFile& f) {
             // Nothing is merged by role or id: both x colours stay in the first palette, and the
             // second palette named a stays beside it. Neither "#12345" nor "red" draws a message.
             f.palettes = {{"a", "", {{"x", "#12345", ""}, {"x", "red", ""}}}, {"a", "", {}}};
         }},
    };
    types_test::expectCases<PaletteFile>(readPaletteFile, cases);
}

TEST(PaletteFileRead, ListReadersReplaceTheListAndIndexTheirPaths) {
    Diagnostics diagnostics;
    const ReadContext context{diagnostics, types_test::kFile};
    // The list starts with three entries and the JSON has two, so the expected size of two rules
    // out appending, which would give five, and overwriting in place, which would leave three.
    std::vector<Palette> palettes(3);
    // The last argument is the path the reader builds on, so the caller decides how messages
    // start: "palettes" becomes palettes[1] for the second entry.
    readPaletteList(types_test::parseOrFail(R"([{"id": "a"}, []])"), palettes, context, "palettes");
    std::vector<PaletteColor> colors(2);
    readPaletteColorList(types_test::parseOrFail(R"([{"role": false}])"), colors, context, "colors");
    EXPECT_EQ(palettes, (std::vector<Palette>{{"a", "", {}}, {}}));
    // One default colour is expected: the false role is refused, but its entry remains.
    EXPECT_EQ(colors, std::vector<PaletteColor>(1));
    // Both calls share one context, so their messages gather in the same Diagnostics in the order
    // of the calls.
    EXPECT_EQ(diagnosticLines(diagnostics),
              (std::vector<std::string>{error("palettes[1]", "expected an object, got array"),
                                        error("colors[0].role", "expected an id string, got boolean")}));
}

TEST(PaletteFileSchema, KeysInListOrderAndRowsHoldTheirLabelsLimitsAndReferences) {
    EXPECT_EQ(types_test::keysOf(fieldInfosOf<PaletteFile>()), (std::vector<std::string>{"schemaVersion", "palettes"}));
    EXPECT_EQ(types_test::rowOf<PaletteFile>("schemaVersion"),
              types_test::Row("schemaVersion", "Schema version").notOverridable().info);
    EXPECT_EQ(types_test::rowOf<Palette>("id"), types_test::Row("id", "ID").notOverridable().required().info);
    EXPECT_EQ(types_test::rowOf<Palette>("colors"), types_test::Row("colors", "Colours").required().info);
    // The format is only help text on the row; the read cases above store other text unchanged.
    EXPECT_EQ(types_test::rowOf<PaletteColor>("hex"),
              types_test::Row("hex", "Hex").required().help("#RRGGBB or #RRGGBBAA").info);
    EXPECT_EQ(types_test::rowOf<PaletteColor>("note"), types_test::Row("note", "Note").info);
}

}  // namespace
}  // namespace bw
