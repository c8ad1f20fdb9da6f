// The kept map grid, the companions' grid over it, the regions that tell a walled-off companion,
// and the keys of failed searches.
#include "engine/sim/tick/follow_search_memory.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace bw {
namespace {

// The database and the map view something kept was made for.
struct ViewKey {
    std::uint64_t generation = 0;
    const MapDoc* content = nullptr;
    std::shared_ptr<const MapDoc> live;  // held, so that its address stays its own

    static ViewKey of(const ContentDB& db, const MapView& view) { return {db.generation(), view.content, view.live}; }
    bool matches(const ContentDB& db, const MapView& view) const {
        return generation == db.generation() && content == view.content && live == view.live;
    }
};

struct MapGridEntry {
    ViewKey key;
    WalkGrid grid;
};

template <class T>
void appendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void appendCell(std::string& key, TilePos cell) {
    appendBytes(key, cell.x);
    appendBytes(key, cell.y);
}

}  // namespace

const WalkGrid& cachedMapGrid(const ContentDB& db, const MapView& view) {
    thread_local MapGridEntry kept;
    if (!kept.key.matches(db, view)) {
        kept = MapGridEntry{ViewKey::of(db, view), WalkGrid{}};
        if (view.map() != nullptr) kept.grid = buildWalkGrid(db, *view.map());
    }
    return kept.grid;
}

namespace {

// The map's grid with a list of cells closed over it, kept for one view.
struct ClosedOver {
    ViewKey key;
    WalkGrid grid;
    std::vector<std::size_t> closed;  // ascending, each once
    std::int32_t leastCost = kGroundCost;  // of the map's grid's walkable cells
};

// Brings `kept` to the view's map grid with `cells` closed: copied afresh for another view, else
// only the cells opened or closed since. Whether the grid changed.
bool closeOver(ClosedOver& kept, const ContentDB& db, const MapView& view, std::vector<std::size_t>& cells) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    const bool sameView = kept.key.matches(db, view);
    if (sameView && cells == kept.closed) return false;
    const WalkGrid& base = cachedMapGrid(db, view);
    if (!sameView) {
        kept.key = ViewKey::of(db, view);
        kept.grid = base;
        std::uint16_t least = 0;
        for (const std::uint16_t cost : base.cost)
            if (cost != 0 && (least == 0 || cost < least)) least = cost;
        kept.leastCost = least != 0 ? least : kGroundCost;
    } else {
        for (const std::size_t cell : kept.closed) kept.grid.cost[cell] = base.cost[cell];
    }
    for (const std::size_t cell : cells) kept.grid.cost[cell] = 0;
    kept.closed.swap(cells);
    return true;
}

// The most a way to beside a ring cell can end from the leader: ring 2, then a cell beside it.
constexpr std::int32_t kFollowReach = 3;

}  // namespace

CompanionGrid companionGrid(const GameState& state, const ContentDB& db, const MapView& view) {
    thread_local ClosedOver kept;
    thread_local std::vector<std::size_t> cells;
    cells.clear();
    const WalkGrid& base = cachedMapGrid(db, view);
    if (view.map() != nullptr) {
        // No NPC has a companion's id (it has no placement), so the walker's own cell never opens.
        appendNpcCells(cells, base, state, 0);
        appendDoorAndExitCells(cells, base, state, db, *view.map(), std::nullopt);
    }
    closeOver(kept, db, view, cells);
    return {kept.grid, kept.leastCost};
}

bool mayReachLeader(const GameState& state, const ContentDB& db, const MapView& view, TilePos from, TilePos leader) {
    struct Lasting {
        ClosedOver grid;
        WalkRegions regions;
    };
    thread_local Lasting kept;
    thread_local std::vector<std::size_t> cells;
    cells.clear();
    const WalkGrid& base = cachedMapGrid(db, view);
    if (view.map() != nullptr) appendDoorAndExitCells(cells, base, state, db, *view.map(), std::nullopt);
    if (closeOver(kept.grid, db, view, cells)) kept.regions.rebuild(kept.grid.grid);
    const std::array<std::uint32_t, 4> starts = kept.regions.regionsFrom(from);
    for (std::int32_t dy = -kFollowReach; dy <= kFollowReach; ++dy)
        for (std::int32_t dx = -kFollowReach; dx <= kFollowReach; ++dx)
            if (holdsRegion(starts, kept.regions.regionOf({leader.x + dx, leader.y + dy}))) return true;
    return false;
}

std::string followSearchKey(const GameState& state, const ContentDB& db, const MapView& view,
                            const Entity& companion, const Entity& leader) {
    std::string key;
    appendBytes(key, db.generation());
    appendBytes(key, reinterpret_cast<std::uintptr_t>(view.content));
    appendBytes(key, reinterpret_cast<std::uintptr_t>(view.live.get()));
    appendBytes(key, companion.id);
    appendCell(key, companion.pos);
    appendCell(key, leader.pos);
    for (const Entity& other : state.entities) {
        if (other.id == companion.id) continue;
        appendBytes(key, other.id);
        appendCell(key, other.pos);
        const auto flags = static_cast<std::uint8_t>((other.instance.empty() ? 0 : 1) | (other.combat ? 2 : 0) |
                                                     (other.combat && other.combat->dead ? 4 : 0) |
                                                     (other.path.empty() ? 0 : 8));
        appendBytes(key, flags);
        if (!other.path.empty()) appendCell(key, other.path.back());
    }
    for (const ObjectState& object : state.objects) {
        if (object.map != state.map) continue;
        appendBytes(key, object.instance.size());
        key += object.instance;
        appendBytes(key, object.open);
    }
    return key;
}

bool FailedFollows::holds(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
}

void FailedFollows::add(std::string key, std::shared_ptr<const MapDoc> live) {
    if (entries_.size() == kCapacity) entries_.erase(entries_.begin());
    entries_.push_back(Entry{std::move(key), std::move(live)});
}

FailedFollows& thisThreadFailedFollows() {
    thread_local FailedFollows memory;
    return memory;
}

}  // namespace bw
