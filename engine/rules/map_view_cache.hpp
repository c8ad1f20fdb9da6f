// The per-thread cache of live map views (`MapViewCache`): at most six views, each under the
// database's generation, the content map and the outcomes of the map's conditions it was built for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/map_view.hpp"

namespace bw {

// What a view was built for. The generation tells databases apart even when a new one reuses an
// old one's address; the outcomes are one byte per condition of the map (1 holds, 0 fails), then
// the tint chosen in eight bytes.
struct MapViewKey {
    std::uint64_t generation = 0;
    const MapDoc* content = nullptr;
    std::string outcomes;

    bool operator==(const MapViewKey&) const = default;
};

class MapViewCache {
public:
    static constexpr std::size_t kCapacity = 6;

    // The view of the oldest entry with an equal key, or null. A hit does not move the entry.
    const MapView* find(const MapViewKey& key) const;
    // Appends the entry, first dropping the oldest when the cache is full.
    void add(MapViewKey key, MapView view);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        MapViewKey key;
        MapView view;
    };
    std::vector<Entry> entries_;  // oldest first
};

// This thread's cache: made on the thread's first use and released, with its references, when the
// thread ends. Only its own thread may touch it.
MapViewCache& thisThreadMapViewCache();

}  // namespace bw
