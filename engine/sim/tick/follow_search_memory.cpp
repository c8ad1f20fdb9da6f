// The companions' grid over the kept map grid, the regions that tell a walled-off companion, and
// the keys of failed searches.
#include "engine/sim/tick/follow_search_memory.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace bw {
namespace {

// Works out where companions may walk, whether one could get near the leader at all, and a key by
// which a failed search is known again. Both grids start from the cached map grid and close doors
// and exits; companionGrid closes NPC cells too. The grids, cell lists and failures are
// thread_local, so each thread has its own and they need no lock.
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

// The most a way to beside a ring cell can end from the leader: ring 2, then a cell beside it.
constexpr std::int32_t kFollowReach = 3;

}  // namespace

CompanionGrid companionGrid(const GameState& state, const ContentDB& db, const MapView& view) {
    thread_local ClosedGrid kept;
    thread_local std::vector<std::size_t> cells;
    // The list is reused between calls, so without this the cells closed last time would stay
    // closed.
    cells.clear();
    const WalkGrid& base = cachedMapGrid(db, view);
    if (view.map() != nullptr) {
        // No NPC has a companion's id (it has no placement), so the walker's own cell never opens.
        appendNpcCells(cells, base, state, 0);
        appendDoorAndExitCells(cells, base, state, db, *view.map(), std::nullopt);
    }
    kept.update(db, view, cells);
    return {kept.grid(), kept.leastCost(), kept.version(), kept.mapGridMade()};
}

// Leaves NPC cells out, since NPCs can move away: false means that lasting barriers cut the
// companion off, while true does not promise that a way is free now.
bool mayReachLeader(const GameState& state, const ContentDB& db, const MapView& view, TilePos from, TilePos leader) {
    struct Lasting {
        ClosedGrid grid;
        WalkRegions regions;
    };
    thread_local Lasting kept;
    thread_local std::vector<std::size_t> cells;
    cells.clear();
    const WalkGrid& base = cachedMapGrid(db, view);
    if (view.map() != nullptr) appendDoorAndExitCells(cells, base, state, db, *view.map(), std::nullopt);
    // The regions are rebuilt only when the grid reports a change; otherwise the ones from the
    // last call still fit.
    if (kept.grid.update(db, view, cells)) kept.regions.rebuild(kept.grid.grid());
    const std::array<std::uint32_t, 4> starts = kept.regions.regionsFrom(from);
    // Looks at the 7 by 7 cells around the leader; one region in common with the start is enough.
    for (std::int32_t dy = -kFollowReach; dy <= kFollowReach; ++dy)
        for (std::int32_t dx = -kFollowReach; dx <= kFollowReach; ++dx)
            if (holdsRegion(starts, kept.regions.regionOf({leader.x + dx, leader.y + dy}))) return true;
    return false;
}

// Packs what it reads as raw bytes, addresses included, so a key means something only within the
// running process. Another entity's move, a door opening or new content gives a different key, and
// the search is tried again.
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
        // One bit for each fact: a living entity with an instance, a combat state and a path gives
        // 1 + 2 + 8 = 11.
        const auto flags = static_cast<std::uint8_t>((other.instance.empty() ? 0 : 1) | (other.combat ? 2 : 0) |
                                                     (other.combat && other.combat->dead ? 4 : 0) |
                                                     (other.path.empty() ? 0 : 8));
        appendBytes(key, flags);
        if (!other.path.empty()) appendCell(key, other.path.back());
    }
    for (const ObjectState& object : state.objects) {
        if (object.map != state.map) continue;
        // The length goes before the text, so where one name ends is never in doubt.
        appendBytes(key, object.instance.size());
        key += object.instance;
        appendBytes(key, object.open);
    }
    return key;
}

bool FailedFollows::holds(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
}

// Holding live keeps that map document in memory as long as the entry, so its address, which is
// part of the key, can't be taken by another document meanwhile. A full list drops its oldest
// entry first.
void FailedFollows::add(std::string key, std::shared_ptr<const MapDoc> live) {
    if (entries_.size() == kCapacity) entries_.erase(entries_.begin());
    entries_.push_back(Entry{std::move(key), std::move(live)});
}

FailedFollows& thisThreadFailedFollows() {
    thread_local FailedFollows memory;
    return memory;
}

}  // namespace bw
