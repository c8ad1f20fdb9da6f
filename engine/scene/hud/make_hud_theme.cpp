// The dash theme from the ui section of a game's configuration.
#include "engine/scene/hud/make_hud_theme.hpp"

#include <algorithm>

#include "engine/scene/palette_argb.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Copies the ui section's colours and words into a theme, resolving colours through the palettes,
// then derives the dimmed and brightened shades from the result. deriveHudShades reads text and
// frame, so both must be set before it runs, and code that changes either later has to call it
// again.
std::uint32_t liftedOpaque(std::uint32_t colour, int by) {
    // The sum is an int, so it can't wrap before the cap: 230 lifted by 40 is 270 and becomes 255.
    const auto lift = [by](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(c + by, 255)); };
    return packColour(lift(redOf(colour)), lift(greenOf(colour)), lift(blueOf(colour)), 255);
}

// Only a to z: a name in another script keeps its bytes.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

HudTheme makeHudTheme(const ContentDB& db, const FontFamily* font) {
    const UiTheme& ui = db.config.ui;
    HudTheme theme;
    theme.font = font;
    theme.text = paletteArgb(db, ui.text);
    theme.background = paletteArgb(db, ui.background);
    theme.frame = paletteArgb(db, ui.frame);
    theme.checkTag = paletteArgb(db, ui.checkTag);
    theme.worldTag = paletteArgb(db, ui.worldTag);
    theme.talkLeft = ui.talkLeft;
    theme.talkRight = ui.talkRight;
    // The fallback is chosen before the capitals, so it shows as WATER; the unit below keeps its
    // case.
    theme.moneyName = upperAscii(ui.moneyName.empty() ? "Water" : ui.moneyName);
    theme.moneyUnit = ui.moneyUnit.empty() ? "L" : ui.moneyUnit;
    deriveHudShades(theme);
    return theme;
}

void deriveHudShades(HudTheme& theme) {
    theme.textDim = scaleColour(theme.text, 55);
    theme.frameDim = scaleColour(theme.frame, 45);
    theme.textBright = liftedOpaque(theme.text, 40);
}

}  // namespace bw
