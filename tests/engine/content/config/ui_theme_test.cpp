// The interface theme: seven ids then eight texts, each with its own mismatch wording, every field
// empty until a document sets it.
#include "tests/engine/content/config/section_testing.hpp"

namespace bw {
namespace {

// Holds the theme section to three things: a fixture that sets every key, a null in each field,
// and small documents with some quirk. Reading yields a config together with text lines for what
// went wrong, so both are compared. UiTheme is compared through its positional initialiser and the
// row checks index the same field order, so moving a field breaks both.
TEST(UiTheme, EveryKeySetReadsCleanAndIsHeld) {
    const auto read = test::readPresentationFixture();
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_EQ(read.config.ui,
              (UiTheme{"vt323", "ui.text", "ui.panel", "ui.frame", "ui.check", "ui.world", "ui.hostile", "yard",
                       "HAILING", "CH 09", "Scrip", "sc", "scrip notes", "No room here.", "LOGBOOK"}));
}

TEST(UiTheme, NullsReportInListOrderAndListsHoldTheirLengthsAndSampleRows) {
    test::expectNullsReportInListOrder<UiTheme>(&readUiTheme, "ui");
    const auto rows = fieldInfosOf<UiTheme>();
    // Stops the test here on another count, because the lines below index up to rows[13] and a
    // shorter list would be read past its end.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], test::fieldInfo({.key = "font", .label = "Font"}));
    EXPECT_EQ(rows[6],
              test::fieldInfo({.key = "hostileOutline", .label = "Hostile outline", .refKind = RefKind::PaletteColour}));
    EXPECT_EQ(rows[7], test::fieldInfo({.key = "dash",
                                        .label = "HUD layout",
                                        .help = "Empty: the hauler's dash. yard: the salvage boss's (the tool, the "
                                                "log, the books, the crew's lights)",
                                        .omitIfDefault = true}));
    EXPECT_EQ(rows[13], test::fieldInfo({.key = "decorHint",
                                         .label = "Where things can be set down",
                                         .help = "Said in the pack where nothing can be.",
                                         .omitIfDefault = true}));
    // Rows 1 to 6 are the colour ids, text to hostileOutline; font at 0 and dash at 7 lie outside
    // the loop.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(rows[i].refKind, RefKind::PaletteColour) << rows[i].key;
    EXPECT_TRUE(isKnownUiThemeKey("notesTitle"));
    EXPECT_FALSE(isKnownUiThemeKey("colour"));
}

TEST(UiTheme, EdgeCases) {
    // A case gives a name, a document, the expected messages in order, and a check on the config
    // that was still produced.
    test::runConfigCases({
        {"without ui every field is empty",
         R"({"simHz": 30})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.ui, (UiTheme{"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""})); }},
        {"ui as a string",
         R"({"ui": "dark"})",
         {"error: ui: expected an object, got string"},
         [](const GameConfig& c) { EXPECT_EQ(c.ui, UiTheme{}); }},
        {"a colour id and a text given as numbers, each in its own wording",
         R"({"ui": {"moneyName": 5, "text": 4, "font": "vt"}})",
         {"error: ui.text: expected an id string, got number", "error: ui.moneyName: expected a string, got number"},
         [](const GameConfig& c) {
             // The document names moneyName before text, but the messages follow the field list,
             // so text comes first; each refused field keeps its empty default and font is read as
             // usual.
             EXPECT_EQ(c.ui.text, "");
             EXPECT_EQ(c.ui.moneyName, "");
             EXPECT_EQ(c.ui.font, "vt");
         }},
        {"any dash word is stored",
         R"({"ui": {"dash": "hauler"}})",
         {},
         [](const GameConfig& c) { EXPECT_EQ(c.ui.dash, "hauler"); }},
        {"a colour key is a typo; the rest is read",
         R"({"ui": {"colour": "ui.red", "frame": "ui.frame", "notesTitle": "LOG"}})",
         {"warning: ui.colour: unknown key, ignored (typo?)"},
         [](const GameConfig& c) {
             EXPECT_EQ(c.ui.frame, "ui.frame");
             EXPECT_EQ(c.ui.notesTitle, "LOG");
         }},
    });
}

}  // namespace
}  // namespace bw
