// What the companion stage keeps between ticks so that following stays cheap on a large map: the
// map's own walk grid while the map view stays the same, and the searches that found no way.
// Both are kept per thread, like the live map views, and neither changes an answer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/walk_grid.hpp"

namespace bw {

// `buildWalkGrid` of the view's map, built again only when the database or the view is another.
const WalkGrid& cachedMapGrid(const ContentDB& db, const MapView& view);

// Everything a companion's search for a way to its leader reads, as bytes: the database and the
// view, the companion and its leader's cells, every other entity's cell, kind, life and the end
// of its path (which close cells or take the cells beside the leader), and the stored open flags
// of this map's objects (doors).
std::string followSearchKey(const GameState& state, const ContentDB& db, const MapView& view,
                            const Entity& companion, const Entity& leader);

// Searches that found no way, under their keys; the oldest are forgotten first. An entry keeps its
// live view alive, so the view's address can't come back for another view while the entry stands.
class FailedFollows {
public:
    static constexpr std::size_t kCapacity = 64;

    bool holds(const std::string& key) const;
    void add(std::string key, std::shared_ptr<const MapDoc> live);

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const MapDoc> live;
    };
    std::vector<Entry> entries_;  // oldest first
};

// This thread's memory of failed searches.
FailedFollows& thisThreadFailedFollows();

}  // namespace bw
