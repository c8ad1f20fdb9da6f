// The per-thread cache of live map views: a short list searched from the oldest entry.
#include "engine/rules/map_view_cache.hpp"

#include <algorithm>
#include <utility>

namespace bw {

const MapView* MapViewCache::find(const MapViewKey& key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    return it == entries_.end() ? nullptr : &it->view;
}

void MapViewCache::add(MapViewKey key, MapView view) {
    if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
    entries_.push_back(Entry{std::move(key), std::move(view)});
}

MapViewCache& thisThreadMapViewCache() {
    thread_local MapViewCache cache;
    return cache;
}

}  // namespace bw
