// A dash theme from a game's content: the ui section's palette colours and words.
#pragma once

#include "engine/content/db/content_db.hpp"
#include "render/font.hpp"
#include "render/hud_theme.hpp"

namespace bw {

// font is the interface font the game loaded (may be null: the dashes then draw no text). A
// colour the palettes can't resolve comes out magenta; this never fails.
HudTheme makeHudTheme(const ContentDB& db, const FontFamily* font);

}  // namespace bw
