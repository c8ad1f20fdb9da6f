// Content colours resolved for drawing.
#include "engine/scene/palette_argb.hpp"

#include "engine/content/types/palette_colors.hpp"

namespace bw {

// paletteColor's bytes run red, green, blue, alpha from the least significant: already packed.
std::uint32_t paletteArgb(const ContentDB& db, std::string_view reference) {
    return paletteColor(db.palettes, reference).value_or(kMagenta);
}

}  // namespace bw
