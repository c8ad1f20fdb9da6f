// A dash theme from a game's content: the ui section's palette colours and words.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "render/font.hpp"
#include "render/hud_theme.hpp"

namespace bw {

// font is the interface font the game loaded (may be null: the dashes then draw no text). A
// colour the palettes can't resolve comes out magenta; this never fails.
HudTheme makeHudTheme(const ContentDB& db, const FontFamily* font);

// The shades a dash theme derives from its base colours: textDim is text at 55 %, frameDim frame at
// 45 %, textBright text lifted by 40 per channel (capped) and opaque.
void deriveHudShades(HudTheme& theme);

}  // namespace bw
