// The dash theme made from a game's ui section: resolved colours, derived shades and words.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/scene/hud/make_hud_theme.hpp"
#include "render/colour.hpp"

namespace bw {
namespace {

// Loads the sample game with one extra palette and turns any load diagnostic into a test failure.
// The tests change config.ui only after this returns, so the diagnostics checked here cover the
// files and not the colour names the tests set.
std::unique_ptr<ContentDB> gameWithHudPalette() {
    MemorySource source = test::sampleGameInMemory();
    // Beside the sample's own palettes, which the rest of its content names.
    ordered_json palettes = ordered_json::parse(source.read("palettes.json").value());
    palettes["palettes"].push_back(ordered_json::parse(R"({"id": "hud", "name": "HUD", "colors": [
        {"role": "pale", "hex": "#F0F0F0"}, {"role": "ink", "hex": "#10203080"}, {"role": "slate", "hex": "#304050"},
        {"role": "rust", "hex": "#A04020"}, {"role": "lime", "hex": "#80FF40"}, {"role": "red", "hex": "#FF2020"}]})"));
    // The old text is already parsed into palettes, so the file can go and the enlarged one take
    // its name.
    source.remove("palettes.json");
    source.add("palettes.json", palettes.dump());
    auto db = std::make_unique<ContentDB>(source);
    for (const Diagnostic& d : db->diagnostics) ADD_FAILURE() << d.toText();
    return db;
}

TEST(MakeHudTheme, ResolvesTheUiColoursAndDerivesTheShades) {
    auto db = gameWithHudPalette();
    UiTheme& ui = db->config.ui;
    ui.text = "hud.ink";
    ui.background = "hud.slate";
    ui.frame = "hud.rust";
    ui.checkTag = "hud.lime";
    ui.worldTag = "hud.red";
    ui.talkLeft = "SAYS";
    ui.talkRight = "ASKS";
    const FontFamily font;

    const HudTheme t = makeHudTheme(*db, &font);
    EXPECT_EQ(t.font, &font);
    // The hex text is red, green, blue, alpha, while the packed value has alpha on top and red in
    // the lowest byte: #10203080 becomes 0x80302010. Six digits give alpha FF.
    EXPECT_EQ(t.text, 0x80302010u);
    EXPECT_EQ(t.background, 0xFF504030u);
    EXPECT_EQ(t.frame, 0xFF2040A0u);
    EXPECT_EQ(t.checkTag, 0xFF40FF80u);
    EXPECT_EQ(t.worldTag, 0xFF2020FFu);
    // Channels are cut to whole numbers, not rounded: 16, 32 and 48 at 55 % are 8.8, 17.6 and
    // 26.4, stored as 08, 11 and 1A.
    EXPECT_EQ(t.textDim, 0x801A1108u) << "text at 55 %, alpha kept";
    EXPECT_EQ(t.frameDim, 0xFF0E1C48u) << "frame at 45 %";
    // 16, 32 and 48 plus 40 give 56, 72 and 88, which are 38, 48 and 58 in hex.
    EXPECT_EQ(t.textBright, 0xFF584838u) << "text lifted by 40, made opaque";
    EXPECT_EQ(t.talkLeft, "SAYS");
    EXPECT_EQ(t.talkRight, "ASKS");
}

TEST(MakeHudTheme, BrightTextStopsAtWhite) {
    auto db = gameWithHudPalette();
    db->config.ui.text = "hud.pale";
    // F0 is 240, and 240 + 40 = 280 would spill into the next channel if it were not held at 255.
    EXPECT_EQ(makeHudTheme(*db, nullptr).textBright, 0xFFFFFFFFu);
}

TEST(MakeHudTheme, UnresolvedColoursAreMagentaAndEmptyWordsTakeTheirDefaults) {
    auto db = gameWithHudPalette();
    UiTheme& ui = db->config.ui;
    // The references fail in different ways: here the palette exists but the role does not,
    // "nowhere" is no palette, "hud" has no dot and "hud." has no role after it.
    ui.text = "hud.nothing";
    ui.background = "";
    ui.frame = "nowhere.rust";
    ui.checkTag = "hud";
    ui.worldTag = "hud.";

    const HudTheme t = makeHudTheme(*db, nullptr);
    EXPECT_EQ(t.font, nullptr);
    for (std::uint32_t c : {t.text, t.background, t.frame, t.checkTag, t.worldTag}) EXPECT_EQ(c, 0xFFFF00FFu);
    EXPECT_EQ(t.textDim, scaleColour(0xFFFF00FFu, 55));
    EXPECT_EQ(t.frameDim, scaleColour(0xFFFF00FFu, 45));
    EXPECT_EQ(t.moneyName, "WATER");
    EXPECT_EQ(t.moneyUnit, "L");
    EXPECT_EQ(t.talkLeft, "");
    EXPECT_EQ(t.talkRight, "");
}

TEST(MakeHudTheme, MoneyNameIsUpperCasedByteByByteAndTheUnitKeepsItsCase) {
    const struct {
        const char* name;
        const char* unit;
        const char* wantName;
        const char* wantUnit;
    } cases[] = {
        {"Credits", "cr", "CREDITS", "cr"},
        {"b\xC3\xA9ton 2x", "\xC3\xA9", "B\xC3\xA9TON 2X", "\xC3\xA9"},  // only a to z change
        {"", "", "WATER", "L"},
    };
    auto db = gameWithHudPalette();
    // The database is shared by the cases, which works because each one sets both words before the
    // theme is made.
    for (const auto& c : cases) {
        db->config.ui.moneyName = c.name;
        db->config.ui.moneyUnit = c.unit;
        const HudTheme t = makeHudTheme(*db, nullptr);
        EXPECT_EQ(t.moneyName, c.wantName) << c.name;
        EXPECT_EQ(t.moneyUnit, c.wantUnit) << c.unit;
    }
}

}  // namespace
}  // namespace bw
