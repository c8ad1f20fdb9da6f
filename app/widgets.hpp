// Immediate-mode widgets of the launcher's screens: each call draws its element this frame and
// answers whether it was clicked. They read the App's mouse, click and job, and keep nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/font.hpp"
#include "render/geometry.hpp"

namespace bw::launcher {

struct App;

// The screens' colours, packed 0xAABBGGRR.
namespace colours {
inline constexpr std::uint32_t amber = 0xff5ab4f2;
inline constexpr std::uint32_t panelBlack = 0xff0d1114;
inline constexpr std::uint32_t barBlack = 0xff090c0e;
inline constexpr std::uint32_t selectionGrey = 0xff141a1e;
inline constexpr std::uint32_t teal = 0xff7a7f2f;
inline constexpr std::uint32_t cyan = 0xffe0d35f;
inline constexpr std::uint32_t rust = 0xff2a55c8;
inline constexpr std::uint32_t cream = 0xff96dcff;
// amber scaled to 55 %
std::uint32_t dimAmber();
}  // namespace colours

// The regular font of the App's family, which every widget measures with.
const Font& uiFont(const App& app);

// The sprite at (x, y), when there is an atlas and the id is in it.
void drawArt(App& app, std::string_view id, float x, float y);

// Site texts can be as long as a whole document, but no line on the canvas shows more than a few
// hundred characters: a line is measured and drawn from at most this many of its bytes (4096 bytes
// are at least 1024 characters, far wider than the canvas in the launcher's font).
inline constexpr std::size_t kMostShownBytes = 4096;

// The first kMostShownBytes bytes of the text (the last ones, for fromEnd), cut where a character
// starts; the text itself when it is shorter.
std::string_view shownPart(std::string_view text, bool fromEnd = false);

// The text when it fits in maxWidth pixels; else shortened byte by byte, at the front (dotsFirst,
// for paths) or at the end, with "..." in place of what went. One measuring pass over the text.
std::string fitText(const Font& font, std::string_view text, int maxWidth, bool dotsFirst);
std::string fitText(const App& app, std::string_view text, int maxWidth, bool dotsFirst);

bool link(App& app, float x, float y, std::string_view text, std::uint32_t colour);

// Draws up to maxLines wrapped lines; answers the y below the last line drawn.
float drawWrapped(App& app, float x, float y, int width, std::string_view text, std::uint32_t colour, int maxLines);

// The label of the progress bar: the phase's name, the percentage, and for a download the sizes.
std::string progressLabel(std::int32_t phase, std::uint64_t done, std::uint64_t total);

// The running job's progress (App::job) in the rectangle.
void drawProgress(App& app, const RectF& r);

bool button(App& app, const RectF& r, std::string_view label, bool enabled);
bool checkbox(App& app, float x, float y, std::string_view label, bool checked);

}  // namespace bw::launcher
