// Shortening dash texts to a width byte by byte. A cut may fall inside a UTF-8 character; text
// drawing shows such a stray byte as '?'.
#pragma once

#include <string>
#include <string_view>

#include "render/hud_theme.hpp"

namespace bw {

// The text with its last bytes dropped while it is wider than maxWidth and has at least 2
// bytes: a 1-byte text stays whatever its width. Unchanged without a font.
std::string trimToWidth(const HudTheme& theme, std::string_view text, float maxWidth);

// The text when it fits (or there is no font); else bytes dropped from its end while it has at
// least 4 and it followed by ".." is wider than maxWidth, then ".." appended. A too-wide text of
// 3 bytes or fewer just gets the dots.
std::string fitWithEllipsis(const HudTheme& theme, std::string_view text, float maxWidth);

}  // namespace bw
