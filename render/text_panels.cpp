// The panel painter's text pieces: the scrolling list and the typewriter text box.
#include <algorithm>
#include <climits>
#include <string>

#include "render/colour.hpp"
#include "render/painter.hpp"
#include "render/text_layout.hpp"

namespace bw {

// Both painters lay lines downwards from the top of a rectangle, stepping lineY by the regular
// font's line height. The list draws and hit-tests its rows in one pass, so hover, click and
// highlight agree with the picture, and the scroll position it writes back is the one to pass to
// the next call. The text box wraps the text, then spends a byte budget line by line.
int Painter::drawScrollList(const HudTheme& theme, const RectF& r, std::span<const ListRow> rows,
                            const PointerState& pointer, int selected, int* scroll, int* hovered) {
    drawPanel(theme, r, theme.background);
    // Reset before the font check, so the early return also leaves a defined value.
    if (hovered) *hovered = -1;
    if (!theme.font) return -1;
    const FontFamily& family = *theme.font;
    const int lh = family.regular.lineHeight;
    const int n = static_cast<int>(std::min<std::size_t>(rows.size(), INT_MAX));
    const int visible = scrollListVisibleRows(r.h, lh);
    const int wheel = r.contains(pointer.x, pointer.y) ? pointer.wheel : 0;
    const ScrollWindow win = scrollWindow(n, visible, selected, scroll, wheel);

    int first = win.first;
    int clicked = -1;
    float lineY = r.y + 3;
    // Reads lineY by reference, so it must be called before the line advances. The lower edge is
    // excluded: adjoining lines are never both hovered.
    auto lineHovered = [&] {
        return pointer.x >= r.x + 2 && pointer.x < r.x + 2 + (r.w - 4) && pointer.y >= lineY && pointer.y < lineY + lh;
    };
    // A "more" line says how many rows are out of view and scrolls towards them when clicked.
    auto moreLine = [&](const char* arrow, int count, int target) {
        const bool hov = lineHovered();
        if (hov) fillRect(r.x + 2, lineY, r.w - 4, static_cast<float>(lh), scaleColour(theme.frame, 40));
        drawText(family, r.x + 6, lineY, arrow + std::to_string(count) + " more", hov ? theme.textBright : theme.textDim);
        // Changes only first, not win, so the rows below are still drawn from the old window.
        if (hov && pointer.clicked) first = std::clamp(target, 0, win.maxFirst);
        lineY += static_cast<float>(lh);
    };

    // Leaves an overlap: with first 10 and visible 8 the target is 5, and six rows from there end
    // at the old first row.
    if (win.overflow && win.above > 0) moreLine("^ ", win.above, win.first - visible + 3);
    for (int i = win.first; i < win.first + win.shown && i < n; ++i) {
        const ListRow& row = rows[static_cast<std::size_t>(i)];
        const bool hov = lineHovered();
        const bool chosen = i == selected;
        if (hov || chosen) fillRect(r.x + 2, lineY, r.w - 4, static_cast<float>(lh), scaleColour(theme.frame, chosen ? 60 : 40));
        const std::uint32_t colour = row.dim ? theme.textDim : hov || chosen ? theme.textBright : theme.text;
        drawText(family, r.x + 6, lineY, row.marked ? "* " + row.label : row.label, colour);
        if (!row.value.empty()) {
            drawText(family, r.x + r.w - 6 - static_cast<float>(textWidth(family.regular, row.value)), lineY, row.value, colour);
        }
        if (hov) {
            if (hovered) *hovered = i;
            if (pointer.clicked) clicked = i;
        }
        lineY += static_cast<float>(lh);
    }
    if (win.overflow && win.below > 0) moreLine("v ", win.below, win.first + win.shown - 1);

    if (scroll) *scroll = win.overflow ? first : 0;
    return clicked;
}

// Returns the height of the lines drawn, not of the whole text. Wrapping ignores the budget, so
// line breaks stay put as it grows.
float Painter::drawTypewriterText(const HudTheme& theme, const RectF& r, std::string_view text, std::uint32_t colour,
                                  std::size_t budget) {
    if (!theme.font) return 0;
    const FontFamily& family = *theme.font;
    const float lh = static_cast<float>(family.regular.lineHeight);
    const int width = truncCoord(r.w);
    float lineY = r.y;
    for (const std::string& line : wrapText(family.regular, text, width)) {
        if (lineY + lh > r.y + r.h || budget == 0) break;
        const std::size_t shown = typewriterCut(line, budget);
        drawText(family, r.x, lineY, std::string_view(line).substr(0, shown), colour);
        // A line costs its bytes plus one for the break: a budget of 8 after a 5-byte line leaves
        // 2. Comparing first keeps the unsigned subtraction from wrapping round.
        if (budget != kNoBudgetLimit) budget = budget > line.size() + 1 ? budget - (line.size() + 1) : 0;
        lineY += lh;
    }
    return lineY - r.y;
}

}  // namespace bw
