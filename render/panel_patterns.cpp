// Scroll windows and typewriter cuts (the speckle hashes are inline in the header).
#include "render/panel_patterns.hpp"

#include <algorithm>
#include <cmath>

#include "render/utf8.hpp"

namespace bw {

int truncCoord(float v) {
    if (!(v > -1e9f)) return -1000000000;
    if (v > 1e9f) return 1000000000;
    return static_cast<int>(v);
}

int scrollListVisibleRows(float height, int lineHeight) {
    // A font with a line height below 1 would divide by zero; count it as 1.
    const float rows = std::trunc((height - 5) / static_cast<float>(std::max(lineHeight, 1)));
    return rows < 1 ? 1 : rows > 1e6f ? 1000000 : static_cast<int>(rows);
}

ScrollWindow scrollWindow(int rows, int visible, int selected, const int* scroll, int wheel) {
    ScrollWindow w;
    if (visible >= rows) {
        w.shown = rows;
        return w;
    }
    w.overflow = true;
    int wanted = scroll ? *scroll : selected < visible - 1 ? 0 : selected - visible + 3;
    wanted -= 3 * wheel;
    w.maxFirst = std::max(rows - visible + 1, 0);
    w.first = std::clamp(wanted, 0, w.maxFirst);
    const int a = w.first > 0 ? 1 : 0;
    w.shown = visible - a;
    if (visible - a + w.first < rows) --w.shown;
    w.shown = std::max(w.shown, 1);
    w.above = w.first;
    w.below = std::max(rows - (w.first + w.shown), 0);
    return w;
}

std::size_t typewriterCut(std::string_view line, std::size_t budget) {
    if (budget >= line.size()) return line.size();
    std::size_t cut = budget;
    while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(line[cut]))) --cut;
    return cut;
}

}  // namespace bw
