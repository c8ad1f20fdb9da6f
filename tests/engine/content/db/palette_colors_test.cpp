// Palette colours: hex texts, "palette.role" lookups, and the checks of palettes.json.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/types/palette_colors.hpp"
#include "schema/schema_testing.hpp"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// Turns JSON text into a PaletteFile and expects both parsing and reading to report nothing, so
// what the tests see afterwards comes from lookup or from validatePalettes, not from a fixture
// that failed to load. Bad hex texts, duplicate roles and empty ids pass this step without a
// finding; validate() then shows them as ordered lines. Because the helper returns a value it can
// use EXPECT but not ASSERT, so after a failed parse it hands back a default-made file and the
// test runs on.
PaletteFile readPalettes(std::string_view text) {
    Diagnostics diagnostics;
    PaletteFile file;
    const auto document = parseJsonText(text, diagnostics, "palettes.json");
    EXPECT_TRUE(document.has_value()) << text;
    if (document) readPaletteFile(*document, file, ReadContext{diagnostics, "palettes.json"}, "");
    EXPECT_EQ(diagnosticLines(diagnostics), Lines{}) << text;
    return file;
}

// Warnings are counted apart from the returned lines: the palette checks tested here are expected
// to give errors only.
Lines validate(const PaletteFile& file) {
    Diagnostics diagnostics;
    validatePalettes(file, diagnostics, "palettes.json");
    EXPECT_EQ(diagnostics.warningCount(), 0u);
    return diagnosticLines(diagnostics);
}

TEST(ParseHexColor, AcceptsExactlyTheTwoHashForms) {
    // Six digits get alpha 255 and eight carry their own, which lands in the top byte: "#aBcDeF"
    // is red AB, green CD, blue EF, so 0xFFEFCDAB. "#FF 800" and "#-F8000" have the right length
    // of seven characters, so they fail only if each digit is checked; a number parser that takes
    // blanks or a sign would let them through.
    const std::pair<std::string_view, std::optional<ColorValue>> cases[] = {
        {"#FF8000", 0xFF0080FFu},   // red 255, green 128, blue 0, alpha 255 (red in the low byte)
        {"#ff800080", 0x800080FFu}, // the same with alpha 128
        {"#aBcDeF", 0xFFEFCDABu},   // either case, even mixed
        {"#00000000", 0x00000000u},
        {"#FF800", std::nullopt},   // six characters
        {"FF8000", std::nullopt},   // no '#'
        {"#GG8000", std::nullopt},
        {"#FF8000F", std::nullopt}, // eight characters
        {"#FF8000FF0", std::nullopt},
        {"#FF 800", std::nullopt},
        {"#-F8000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    // Comparing optionals keeps a refused text apart from "#00000000", which is a valid colour of
    // value 0.
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseHexColor(text), expected) << text;
}

TEST(FindPaletteColor, SplitsAtTheFirstDotAndSearchesEveryPaletteOfTheId) {
    // The file breaks rules that validatePalettes enforces (repeated ids and roles, an empty role,
    // dots), because lookup must give a fixed answer for a file that was read but not validated.
    const PaletteFile file = readPalettes(R"({"schemaVersion": 1, "palettes": [
      {"id": "ui", "name": "A", "colors": [{"role": "text", "hex": "#010101"}, {"role": "text.dim", "hex": "#020202"},
                                          {"role": "", "hex": "#030303"}, {"role": "text", "hex": "#040404"}]},
      {"id": "land", "name": "B", "colors": [{"role": "sand", "hex": "#050505"}]},
      {"id": "ui", "name": "C", "colors": [{"role": "late", "hex": "#060606"}, {"role": "text", "hex": "#070707"}]},
      {"id": "a.b", "name": "D", "colors": [{"role": "c", "hex": "#080808"}]},
      {"id": "a", "name": "E", "colors": [{"role": "b.c", "hex": "#090909"}]}]})");
    // A null hex means that nothing may be found. "land.text" shows that a role is not borrowed
    // from a palette with another id, ".text" asks for an empty id, and "UI.text" shows that case
    // counts.
    const std::pair<std::string_view, const char*> cases[] = {
        {"ui.text", "#010101"},      // the first colour of the role wins
        {"ui.text.dim", "#020202"},  // the role keeps its further dots
        {"ui.", "#030303"},          // an empty role is a role
        {"ui.late", "#060606"},      // found in the second palette with the id
        {"land.sand", "#050505"},
        {"a.b.c", "#090909"},        // palette "a", role "b.c": palette "a.b" can never be named
        {"ui", nullptr},
        {"text", nullptr},
        {".text", nullptr},
        {"land.text", nullptr},
        {"UI.text", nullptr},
        {"", nullptr},
    };
    for (const auto& [reference, hex] : cases) {
        const PaletteColor* color = findPaletteColor(file, reference);
        if (hex == nullptr) {
            EXPECT_EQ(color, nullptr) << reference;
        } else {
            // ASSERT leaves the test here, since the next line would dereference a null pointer.
            ASSERT_NE(color, nullptr) << reference;
            EXPECT_EQ(color->hex, hex) << reference;
        }
    }
    EXPECT_EQ(paletteColor(file, "land.sand"), 0xFF050505u);
    EXPECT_EQ(paletteColor(file, "land.gone"), std::nullopt);
}

TEST(PaletteColor, AColourWhoseHexIsBadGivesNothing) {
    const PaletteFile file = readPalettes(
        R"({"schemaVersion": 1, "palettes": [{"id": "ui", "name": "A", "colors": [{"role": "x", "hex": "red"}]}]})");
    // The entry itself is found, so the empty result below comes from the hex text "red" and not
    // from a failed lookup.
    ASSERT_NE(findPaletteColor(file, "ui.x"), nullptr);
    EXPECT_EQ(paletteColor(file, "ui.x"), std::nullopt);
}

TEST(ValidatePalettes, AGoodFileHasNoFinding) {
    // Roles need to be unique only within their palette, so both may have "text".
    EXPECT_EQ(validate(readPalettes(R"({"schemaVersion": 1, "palettes": [
      {"id": "ui", "name": "A", "colors": [{"role": "text", "hex": "#010101"}, {"role": "dim", "hex": "#02020280"}]},
      {"id": "land", "name": "B", "colors": [{"role": "text", "hex": "#050505", "note": "same role, other palette"}]}]})")),
              Lines{});
}

TEST(ValidatePalettes, FieldWalkFirstThenEachPaletteInTurn) {
    const PaletteFile file = readPalettes(R"({"schemaVersion": 1, "palettes": [
      {"id": "a.b", "name": "A", "colors": [{"role": "x", "hex": "#010101"}, {"role": "x", "hex": "#010101"},
                                           {"role": "x", "hex": ""}]},
      {"id": "Ui", "name": "", "colors": []},
      {"id": "a.b", "name": "C", "colors": [{"role": "y.z", "hex": "#GG0000"}, {"role": "", "hex": "#FF800"}]}]})");
    // One value can be reported by both passes: the empty hex is a missing field first and a
    // malformed colour later. The id "a.b" and the role "y.z" pass the field walk, where dots are
    // legal, and are refused only by the palette checks. Each repeat of 'x' is reported at its own
    // index, never at the first one.
    EXPECT_EQ(validate(file),
              (Lines{
                  // The field walk, for the whole file.
                  "error: palettes.json: palettes[0].colors[2].hex: required field is empty",
                  "error: palettes.json: palettes[1].id: 'Ui' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                  "error: palettes.json: palettes[1].name: required field is empty",
                  "error: palettes.json: palettes[1].colors: must not be empty",
                  "error: palettes.json: palettes[2].colors[1].role: required id is empty",
                  // Then the palette checks, palette by palette.
                  "error: palettes.json: palettes[0].id: palette ids cannot contain '.' (it separates palette and role)",
                  "error: palettes.json: palettes[0].colors[1].role: duplicate role 'x'",
                  "error: palettes.json: palettes[0].colors[2].role: duplicate role 'x'",
                  "error: palettes.json: palettes[0].colors[2].hex: '' is not #RRGGBB or #RRGGBBAA",
                  "error: palettes.json: palettes[2].id: palette ids cannot contain '.' (it separates palette and role)",
                  "error: palettes.json: palettes[2].id: duplicate palette id 'a.b'",
                  "error: palettes.json: palettes[2].colors[0].role: roles cannot contain '.'",
                  "error: palettes.json: palettes[2].colors[0].hex: '#GG0000' is not #RRGGBB or #RRGGBBAA",
                  "error: palettes.json: palettes[2].colors[1].hex: '#FF800' is not #RRGGBB or #RRGGBBAA",
              }));
}

TEST(ValidatePalettes, AnEmptyFileNeedsPalettes) {
    EXPECT_EQ(validate(PaletteFile{}), Lines{"error: palettes.json: palettes: must not be empty"});
}

}  // namespace
}  // namespace bw
