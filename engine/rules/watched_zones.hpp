// Watched zones: map areas a faction guards. Which zone a walker is in without leave, who of that
// faction sees it best, and the chance that they notice.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct WatchCheck {
    std::string zone;       // empty: the walker is in no watched zone without leave
    std::string watchedBy;  // the zone's faction
    std::uint32_t watcher = 0;  // 0: nobody of the faction sees the walker
    std::int32_t chance = -1;   // percent, 0..100 once a watcher is found
};

// On the current map's live view: the first watched zone holding the walker's cell whose
// `allowedWhen` does not hold for the walker, and the standing NPC of its faction within the
// watch range, in clear sight, with the best wits (a tie goes to the strictly nearer, else the
// earlier in the entity list). Empty off any known map and on the survey map.
WatchCheck checkWatchedZone(const GameState& state, const ContentDB& db, const Entity& walker);

}  // namespace bw
