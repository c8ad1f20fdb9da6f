// Content colours ("palette.role") as the packed colours drawing takes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"

namespace bw {

// Opaque magenta: whatever colour the content cannot give.
inline constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

// The palette colour packed 0xAABBGGRR ("#RRGGBB" opaque); magenta when the palettes lack the
// reference or its hex is malformed.
std::uint32_t paletteArgb(const ContentDB& db, std::string_view reference);

}  // namespace bw
