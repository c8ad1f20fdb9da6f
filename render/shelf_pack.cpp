// Shelf packing of atlas rectangles.
#include "render/shelf_pack.hpp"

#include <algorithm>
#include <numeric>

namespace bw {

// Works on sorted indices, so positions and pages land in input order while items are placed
// tallest first. An empty list gives one page of height 1.
std::optional<ShelfPacking> packAtlasShelves(const std::vector<ShelfItem>& items, int maxWidth, int maxHeight) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal heights go by name, so differently named items pack the same whatever their input
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].name < items[b].name;
    });

    ShelfPacking out;
    out.positions.resize(items.size());
    out.pages.resize(items.size());
    // 64-bit cursors: a long run of wide items must not wrap a coordinate.
    long long x = 0, shelfY = 0, shelfH = 0, used = 0, tallest = 0;
    int page = 0;
    for (std::size_t i : order) {
        const ShelfItem& item = items[i];
        if (item.w > maxWidth || (maxHeight > 0 && item.h > maxHeight)) return std::nullopt;
        // x already includes the one-pixel gap: at maxWidth 10, widths 4 and 5 share a shelf (5 +
        // 5 = 10), but 5 and 5 don't (6 + 5 = 11).
        if (x + item.w > maxWidth) {
            shelfY += shelfH + 1;
            x = 0;
            shelfH = 0;
        }
        // Checked after the shelf break, which may have moved shelfY down.
        if (maxHeight > 0 && shelfY + item.h > maxHeight) {
            tallest = std::max(tallest, used);
            ++page;
            x = shelfY = shelfH = used = 0;
        }
        out.positions[i] = {static_cast<int>(x), static_cast<int>(shelfY)};
        out.pages[i] = page;
        shelfH = std::max<long long>(shelfH, item.h);
        used = std::max(used, shelfY + item.h);
        x += item.w + 1;
    }
    tallest = std::max(tallest, used);
    out.pageCount = page + 1;
    out.width = maxWidth;
    // One height serves every page: a tallest use of 300 gives 512.
    long long height = 1;
    while (height < tallest) height *= 2;
    out.height = static_cast<int>(height);
    return out;
}

}  // namespace bw
