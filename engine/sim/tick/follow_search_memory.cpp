// The kept map grid and the keys of failed searches.
#include "engine/sim/tick/follow_search_memory.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace bw {
namespace {

struct MapGridEntry {
    std::uint64_t generation = 0;
    const MapDoc* content = nullptr;
    std::shared_ptr<const MapDoc> live;  // held, so that its address stays its own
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
    if (kept.generation != db.generation() || kept.content != view.content || kept.live != view.live) {
        kept = MapGridEntry{db.generation(), view.content, view.live, WalkGrid{}};
        if (view.map() != nullptr) kept.grid = buildWalkGrid(db, *view.map());
    }
    return kept.grid;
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
