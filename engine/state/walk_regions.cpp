// Labelling a grid's regions a row at a time, and the regions kept per thread for the searches.
#include "engine/state/walk_regions.hpp"

#include <algorithm>
#include <cstring>

namespace bw {
namespace {

// The root of a provisional label; every label's parent is no larger than itself.
std::uint32_t rootOf(std::vector<std::uint32_t>& parent, std::uint32_t label) {
    while (parent[label] != label) {
        parent[label] = parent[parent[label]];
        label = parent[label];
    }
    return label;
}

void join(std::vector<std::uint32_t>& parent, std::uint32_t a, std::uint32_t b) {
    a = rootOf(parent, a);
    b = rootOf(parent, b);
    if (a < b) parent[b] = a;
    if (b < a) parent[a] = b;
}

}  // namespace

// One pass gives each run of walkable cells in a row a label and joins it to the runs above it
// that share a column; a second pass puts each cell under its region's number, counted from 1 in
// reading order of the regions' first cells.
void WalkRegions::rebuild(const WalkGrid& grid) {
    if (!grid.searchable()) {
        width_ = height_ = 0;
        labels_.clear();
        return;
    }
    width_ = grid.width;
    height_ = grid.height;
    const auto width = static_cast<std::size_t>(width_);
    labels_.assign(grid.cellCount(), 0);
    parent_.assign(1, 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        const std::uint16_t* row = grid.cost.data() + y * width;
        const std::uint16_t* above = y > 0 ? row - width : nullptr;
        std::uint32_t* labels = labels_.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            const bool left = x > 0 && row[x - 1] != 0;
            if (left) {
                labels[x] = labels[x - 1];
            } else {
                labels[x] = static_cast<std::uint32_t>(parent_.size());
                parent_.push_back(labels[x]);
            }
            // Joined once where a stretch of walkable cells above begins over this run.
            if (above != nullptr && above[x] != 0 && !(left && above[x - 1] != 0))
                join(parent_, labels[x], (labels - width)[x]);
        }
    }
    // Roots are the labels that are their own parent; a root's number is given when met first.
    std::vector<std::uint32_t>& number = parent_;
    std::uint32_t regions = 0;
    for (std::size_t label = 1; label < number.size(); ++label)
        number[label] = number[label] == label ? ++regions : number[number[label]];
    for (std::uint32_t& label : labels_) label = number[label];
}

std::array<std::uint32_t, 4> WalkRegions::regionsFrom(TilePos start) const {
    std::array<std::uint32_t, 4> regions{};
    if (!contains(start)) return regions;
    if (const std::uint32_t own = regionOf(start); own != 0) {
        regions[0] = own;
        return regions;
    }
    const TilePos beside[4] = {{start.x + 1, start.y}, {start.x, start.y + 1}, {start.x - 1, start.y},
                               {start.x, start.y - 1}};
    for (std::size_t i = 0; i < 4; ++i) regions[i] = regionOf(beside[i]);
    return regions;
}

bool WalkRegions::connected(TilePos start, TilePos goal) const {
    return holdsRegion(regionsFrom(start), regionOf(goal));
}

namespace {

struct KeptRegions {
    WalkGrid grid;
    WalkRegions regions;
};

bool sameGrid(const WalkGrid& a, const WalkGrid& b) {
    return a.width == b.width && a.height == b.height && a.cost.size() == b.cost.size() &&
           std::memcmp(a.cost.data(), b.cost.data(), a.cost.size() * sizeof(std::uint16_t)) == 0;
}

// Four grids: a walker's search and the few grids of those around it while they take turns.
constexpr std::size_t kKept = 4;
thread_local std::array<KeptRegions, kKept> kept;
thread_local std::size_t next = 0;  // the oldest, which a grid not kept replaces

}  // namespace

const WalkRegions* keptRegionsOf(const WalkGrid& grid) {
    for (const KeptRegions& entry : kept)
        if (sameGrid(entry.grid, grid)) return &entry.regions;
    return nullptr;
}

const WalkRegions& regionsOf(const WalkGrid& grid) {
    if (const WalkRegions* found = keptRegionsOf(grid)) return *found;
    KeptRegions& entry = kept[next];
    next = (next + 1) % kKept;
    // The entry matches no grid until its regions and its copy of the grid are both whole, so a
    // failed allocation can't leave labels of another grid behind a matching copy.
    entry.grid.width = 0;
    entry.grid.height = 0;
    entry.grid.cost.clear();
    entry.regions.rebuild(grid);
    entry.grid.cost.assign(grid.cost.begin(), grid.cost.end());
    entry.grid.width = grid.width;
    entry.grid.height = grid.height;
    return entry.regions;
}

}  // namespace bw
