// Laying named rectangles out on atlas pages in shelves (rows), tallest first.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bw {

struct ShelfItem {
    std::string name;
    int w = 0, h = 0;
};

struct ShelfPacking {
    std::vector<std::pair<int, int>> positions;  // (x, y) of each item, in input order
    std::vector<int> pages;  // page of each item, in input order
    int pageCount = 0;
    int width = 0;  // the page width asked for
    int height = 0;  // page height used, a power of two
};

// Places items one pixel apart on shelves of maxWidth; maxHeight <= 0 means one page of
// unlimited height, otherwise a full page starts the next. None when an item cannot fit an
// empty page.
std::optional<ShelfPacking> packAtlasShelves(const std::vector<ShelfItem>& items, int maxWidth, int maxHeight);

}  // namespace bw
