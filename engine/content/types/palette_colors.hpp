// Turning a content colour reference ("palette.role") into a colour value through palettes.json,
// and the checks that keep palettes.json splittable, free of duplicates and in hex form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/content/types/palette_file.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Four bytes from the least significant: red, green, blue, alpha.
using ColorValue = std::uint32_t;

// Exactly "#RRGGBB" (alpha 255) or "#RRGGBBAA", hex digits of either case; anything else is none.
std::optional<ColorValue> parseHexColor(std::string_view text);

// The reference splits at its first '.': the palette id before it, the role (which may hold more
// dots) after it. Palettes are walked in file order and a palette whose id matches but lacks the
// role doesn't end the search, so a role of a later palette with the same id is still found.
// The pointer lives as long as `file`. Allocates nothing: it runs while drawing.
const PaletteColor* findPaletteColor(const PaletteFile& file, std::string_view reference);

// findPaletteColor, then parseHexColor of its hex; none when either yields none.
std::optional<ColorValue> paletteColor(const PaletteFile& file, std::string_view reference);

// The field walk of the file (no references to resolve), then for each palette in order: an id
// holding '.', a duplicate id, and for each colour a role holding '.', a role repeated within the
// palette, and a hex text parseHexColor refuses. Errors only, all under `fileName`.
void validatePalettes(const PaletteFile& file, Diagnostics& diagnostics, std::string_view fileName);

}  // namespace bw
